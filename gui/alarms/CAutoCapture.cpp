#include "CAutoCapture.h"

#include <QTimerEvent>

void CAutoCapture::onAutoCapture(bool on, int seconds)
{
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = 0;
    if (on && seconds > 0)
        m_timerId = startTimer(seconds * 1000);
}

void CAutoCapture::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId)
        QObject::timerEvent(event);
}
