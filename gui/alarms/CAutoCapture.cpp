#include "CAutoCapture.h"

#include <QTimerEvent>

CAutoCapture *CAutoCapture::s_instance = nullptr;

CAutoCapture *CAutoCapture::instance()
{
    if (!s_instance)
        s_instance = new CAutoCapture();
    return s_instance;
}

void CAutoCapture::unInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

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
