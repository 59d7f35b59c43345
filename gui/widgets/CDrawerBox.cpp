#include "CDrawerBox.h"

#include "CDrawerBoxItem.h"

#include <QVBoxLayout>

CDrawerBox::CDrawerBox(QWidget *parent) : QFrame(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setAlignment(Qt::AlignTop);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setObjectName("CDrawerBox");
}

CDrawerBoxItem *CDrawerBox::addItem(const QString &text, QWidget *content)
{
    auto *item = new CDrawerBoxItem(text, content);
    insertItem(item, content);
    return item;
}

void CDrawerBox::addItem(CDrawerBoxItem *item)
{
    if (item)
        insertItem(item, item->partner());
}

void CDrawerBox::insertItem(CDrawerBoxItem *item, QWidget *content)
{
    item->setTextAlignment(m_itemAlignment);
    m_layout->addWidget(item, 0);
    m_items.append(item);
    m_contents.append(content);
    if (content) {
        m_layout->addWidget(content);
        content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        content->hide();
    }
    connect(item, &CDrawerBoxItem::pressed, this, qOverload<CDrawerBoxItem *>(&CDrawerBox::setCurrentItem));
}

void CDrawerBox::removeItem(CDrawerBoxItem *item)
{
    const int index = int(m_items.indexOf(item));
    if (!item || index < 0)
        return;
    QWidget *content = m_contents.at(index);
    m_layout->removeWidget(item);
    if (content)
        m_layout->removeWidget(content);
    m_items.removeAt(index);
    m_contents.removeAt(index);
    if (item == m_currentItem) {
        m_currentItem = nullptr;
        m_currentContent = nullptr;
    }
    delete item;
}

int CDrawerBox::currentIndex() const
{
    return m_currentItem ? int(m_items.indexOf(m_currentItem)) : -1;
}

void CDrawerBox::setLayoutAlignment(Qt::Alignment alignment)
{
    m_layout->setAlignment(alignment);
}

void CDrawerBox::setSizeConstraint(QLayout::SizeConstraint constraint)
{
    m_layout->setSizeConstraint(constraint);
}

QSize CDrawerBox::sizeHint() const
{
    return QSize(200, 200);
}

void CDrawerBox::setCurrentItem(int index)
{
    if (index >= 0) {
        if (index < m_items.size())
            setCurrentItem(m_items.at(index));
        return;
    }
    if (!m_multiOpen && m_currentItem)
        m_currentItem->setChecked(false);
}

void CDrawerBox::setCurrentItem(CDrawerBoxItem *item)
{
    if (m_multiOpen) {
        if (item)
            item->setChecked(!item->isChecked());
        return;
    }
    emit currentItemChanging(m_currentItem);
    emit currentItemChanging(currentIndex());
    if (m_currentItem)
        m_currentItem->setChecked(false);
    if (m_currentContent)
        m_currentContent->hide();
    m_currentItem = item;
    const int index = int(m_items.indexOf(item));
    m_currentContent = index >= 0 ? m_contents.at(index) : nullptr;
    if (m_currentItem)
        m_currentItem->setChecked(true);
    if (m_currentContent)
        m_currentContent->show();
    emit currentItemChanged(m_currentItem);
    emit currentItemChanged(currentIndex());
}
