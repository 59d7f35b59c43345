#include "CSocketEventRelay.h"

namespace tavrin {

void CSocketEventRelay::attach(ISocketEventSink *sink)
{
    QMutexLocker lock(&m_mutex);
    m_sink = sink;
}

void CSocketEventRelay::detach(ISocketEventSink *sink)
{
    QMutexLocker lock(&m_mutex);
    if (m_sink == sink)
        m_sink = nullptr;
}

void CSocketEventRelay::detachAll()
{
    QMutexLocker lock(&m_mutex);
    m_sink = nullptr;
}

void CSocketEventRelay::disconnected(long login)
{
    QMutexLocker lock(&m_mutex);
    if (m_sink)
        m_sink->onDisconnect(m_owner, login);
}

void CSocketEventRelay::alarm(long login, int alarmType, const int record[3], const QDateTime &when)
{
    QMutexLocker lock(&m_mutex);
    if (m_sink)
        m_sink->onAlarm(m_owner, login, alarmType, record, when);
}

void CSocketEventRelay::streamRefused(long login, long stream, int resultCode)
{
    QMutexLocker lock(&m_mutex);
    if (m_sink)
        m_sink->onStreamRefused(m_owner, login, stream, resultCode);
}

} // namespace tavrin
