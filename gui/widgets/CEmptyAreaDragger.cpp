#include "CEmptyAreaDragger.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

CEmptyAreaDragger::CEmptyAreaDragger(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

bool CEmptyAreaDragger::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || !m_enabled)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || m_window->childAt(mouse->position().toPoint()))
            return false;
        QWindow *handle = m_window->windowHandle();
        if (handle && handle->startSystemMove())
            return true;
        m_dragging = true;
        m_mouseAtPress = mouse->globalPosition().toPoint();
        m_windowAtPress = m_window->pos();
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            m_window->move(m_windowAtPress + mouse->globalPosition().toPoint() - m_mouseAtPress);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (m_dragging) {
            m_dragging = false;
            return true;
        }
        return false;
    default:
        return false;
    }
}
