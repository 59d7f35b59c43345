#include "CConfigTabs.h"

#include "CConfigPageBase.h"

#include <QTabWidget>
#include <QToolButton>

CConfigTabs::CConfigTabs(QTabWidget *tabs, QToolButton *apply, QToolButton *ok)
    : QObject(tabs), m_tabs(tabs), m_apply(apply), m_ok(ok)
{
    connect(m_tabs, &QTabWidget::currentChanged, this, &CConfigTabs::updateButtons);
    updateButtons();
}

void CConfigTabs::addTab(QWidget *page, const QString &label)
{
    if (auto *configPage = qobject_cast<CConfigPageBase *>(page)) {
        configPage->setFunctionCaption(label);
        connect(configPage, &CConfigPageBase::readStateChanged, this, &CConfigTabs::updateButtons,
                Qt::UniqueConnection);
    }
    m_tabs->addTab(page, label);
}

// QTabWidget::clear() takes tab 0 again and again, and each time makes the
// next tab current, which shows its page (and makes it read) while the
// container is still visible. The current tab goes last instead, when no
// page is left to show.
void CConfigTabs::clear()
{
    const int current = m_tabs->currentIndex();
    for (int i = m_tabs->count() - 1; i >= 0; --i)
        if (i != current)
            m_tabs->removeTab(i);
    m_tabs->clear();
}

CConfigPageBase *CConfigTabs::currentPage() const
{
    return qobject_cast<CConfigPageBase *>(m_tabs->currentWidget());
}

void CConfigTabs::apply()
{
    if (CConfigPageBase *page = currentPage())
        page->onApply();
}

void CConfigTabs::updateButtons()
{
    CConfigPageBase *page = currentPage();
    const bool holdsRead = page && page->holdsRead();
    for (QToolButton *button : {m_apply.data(), m_ok.data()})
        if (button)
            button->setEnabled(holdsRead);
}
