#include "CToolButtonPainter.h"

#include <QAction>
#include <QEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

namespace {
CToolButtonPainter *g_painter = nullptr;

Qt::ToolButtonStyle effectiveStyle(const QToolButton *button, const QStyleOptionToolButton &option)
{
    Qt::ToolButtonStyle style = button->toolButtonStyle();
    if (style == Qt::ToolButtonFollowStyle)
        style = Qt::ToolButtonStyle(button->style()->styleHint(QStyle::SH_ToolButtonStyle, &option, button));
    if (style == Qt::ToolButtonTextBesideIcon && button->defaultAction()
        && button->defaultAction()->priority() < QAction::NormalPriority)
        style = Qt::ToolButtonIconOnly;
    if (option.icon.isNull() && option.arrowType == Qt::NoArrow) {
        if (!option.text.isEmpty())
            style = Qt::ToolButtonTextOnly;
        else if (style != Qt::ToolButtonTextOnly)
            style = Qt::ToolButtonIconOnly;
    }
    return style;
}
} // namespace

CToolButtonPainter *CToolButtonPainter::Instance()
{
    if (!g_painter)
        g_painter = new CToolButtonPainter;
    return g_painter;
}

void CToolButtonPainter::UnInstance()
{
    delete g_painter;
    g_painter = nullptr;
}

void CToolButtonPainter::fillOption(const QToolButton *button, QStyleOptionToolButton &option)
{
    option.initFrom(button);
    option.iconSize = button->iconSize();
    option.text = button->text();
    option.icon = button->icon();
    option.arrowType = button->arrowType();
    option.font = button->font();
    option.pos = button->pos();
    option.subControls = QStyle::SC_ToolButton;
    option.activeSubControls = QStyle::SC_None;
    option.features = QStyleOptionToolButton::None;
    const bool down = button->isDown();
    const bool checked = button->isChecked();
    if (down)
        option.state |= QStyle::State_Sunken | QStyle::State_AutoRaise;
    if (checked)
        option.state |= QStyle::State_On | QStyle::State_Selected;
    if (button->autoRaise())
        option.state |= QStyle::State_AutoRaise;
    if (!checked && !down)
        option.state |= QStyle::State_Raised;
    if (button->popupMode() == QToolButton::MenuButtonPopup) {
        option.subControls |= QStyle::SC_ToolButtonMenu;
        option.features |= QStyleOptionToolButton::MenuButtonPopup;
    }
    if (!down) {
        option.state |= QStyle::State_Sunken;
        option.activeSubControls |= QStyle::SC_ToolButton;
    }
    if (option.arrowType != Qt::NoArrow)
        option.features |= QStyleOptionToolButton::Arrow;
    if (button->popupMode() == QToolButton::DelayedPopup)
        option.features |= QStyleOptionToolButton::PopupDelay;
    option.toolButtonStyle = effectiveStyle(button, option);
}

bool CToolButtonPainter::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QToolButton *>(watched);
    if (!button || event->type() != QEvent::Paint)
        return QObject::eventFilter(watched, event);
    QStylePainter painter(button);
    QStyleOptionToolButton option;
    fillOption(button, option);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    return true;
}
