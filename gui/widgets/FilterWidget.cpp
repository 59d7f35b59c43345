#include "FilterWidget.h"

#include "HintLineEdit.h"
#include "IconButton.h"
#include "PanelStyle.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QStyle>

FilterWidget::FilterWidget(QWidget *parent, int layoutMode)
    : QWidget(parent), m_editor(new HintLineEdit(this)), m_button(new IconButton(m_editor))
{
    setObjectName("FileterWidget");
    m_editor->setPlaceholderText(tr("Filter"));

    QSize room(22, 18);
    if (style()->inherits("OxygenStyle"))
        room.setWidth(24);
    QMargins margins = m_editor->textMargins();
    if (layoutDirection() == Qt::LeftToRight)
        margins.setRight(room.width());
    else
        margins.setLeft(room.width());
    m_editor->setTextMargins(margins);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (layoutMode == 0)
        layout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(m_editor, 0);

    QIcon icon = QIcon::fromTheme(layoutDirection() == Qt::LeftToRight ? "edit-clear-locationbar-rtl"
                                                                         : "edit-clear-locationbar-ltr");
    if (icon.isNull())
        icon = QIcon::fromTheme("edit-clear");
    if (icon.isNull())
        icon = loadResourceIcon("cleartext.png");
    m_button->setIcon(icon);
    m_button->setToolTip(tr("Clear text"));

    connect(m_button, &QToolButton::clicked, this, &FilterWidget::reset);
    connect(m_editor, &QLineEdit::textChanged, this, &FilterWidget::checkButton);
    connect(m_editor, &QLineEdit::textEdited, this, &FilterWidget::filterChanged);
}

void FilterWidget::setFilterHeight(int height)
{
    setFixedHeight(height);
    m_editor->setFixedHeight(height);
}

QString FilterWidget::filterText() const
{
    return m_editor->text();
}

void FilterWidget::setFilterText(const QString &text)
{
    m_editor->setText(text);
}

bool FilterWidget::focusRefusal() const
{
    return m_editor->focusRefusal();
}

void FilterWidget::setFocusRefusal(bool refuse)
{
    m_editor->setFocusRefusal(refuse);
}

void FilterWidget::reset()
{
    if (m_editor->text().isEmpty())
        return;
    m_editor->clear();
    emit filterChanged(QString());
}

void FilterWidget::checkButton(const QString &text)
{
    if (m_oldText.isEmpty() || text.isEmpty())
        m_button->fadeTo(!m_editor->text().isEmpty());
    m_oldText = text;
}

void FilterWidget::resizeEvent(QResizeEvent *)
{
    QRect strip = m_editor->rect();
    const QMargins margins = m_editor->textMargins();
    if (layoutDirection() == Qt::LeftToRight)
        strip.setLeft(m_editor->width() - (margins.right() + 4));
    else
        strip.setRight(margins.left() + 4);
    m_button->setGeometry(strip);
}

void FilterWidget::showEvent(QShowEvent *)
{
    emit filterChanged(m_editor->text());
}
