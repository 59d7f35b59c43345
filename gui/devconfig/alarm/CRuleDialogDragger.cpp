#include "CRuleDialogDragger.h"

#include <QMouseEvent>
#include <QWidget>

CRuleDialogDragger::CRuleDialogDragger(QWidget *dialog, QWidget *label)
    : QObject(dialog), m_dialog(dialog), m_label(label)
{
    dialog->installEventFilter(this);
}

bool CRuleDialogDragger::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_dialog)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || m_label->geometry().contains(mouse->position().toPoint()))
            return false;
        m_dragging = true;
        m_grabOffset = mouse->globalPosition().toPoint() - m_dialog->pos();
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_dragging)
            return false;
        // Over the label the window stays where it is; it follows again
        // once the pointer is outside.
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_label->geometry().contains(mouse->position().toPoint()))
            m_dialog->move(mouse->globalPosition().toPoint() - m_grabOffset);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!m_dragging)
            return false;
        m_dragging = false;
        return true;
    default: return false;
    }
}
