#pragma once

#include "ISocketInterFace.h"

#include <QMutex>

namespace tavrin {

// Where a connector's SDK callbacks (lost logins, alarms, refused streams) go: the sink set
// at init, until it is detached, named as coming from the owning connector.
// Detaching waits for a callback in progress.
class CSocketEventRelay
{
public:
    explicit CSocketEventRelay(ISocketInterFace *owner) : m_owner(owner) {}

    void attach(ISocketEventSink *sink);
    // Detaches sink when it is the current one.
    void detach(ISocketEventSink *sink);
    void detachAll();
    void disconnected(long login);
    void alarm(long login, int alarmType, const int record[3], const QDateTime &when);
    void streamRefused(long login, long stream, int resultCode);

private:
    ISocketInterFace *const m_owner;
    QMutex m_mutex;
    ISocketEventSink *m_sink = nullptr;
};

} // namespace tavrin
