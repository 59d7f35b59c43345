#pragma once

#include <QString>

namespace tavrin {

// The check that a newly added device answers. It runs on a thread of its
// own so that adding returns at once; a device that does not answer is
// still added and logged in by the login module, whose relogin passes keep
// trying. The outcome goes to the error log.
class CReachabilityCheck
{
public:
    // Bounds one check; a host name is resolved before that.
    static constexpr int TimeoutMs = 1500;

    static void start(int deviceId, const QString &address, int port);
    // Drops the checks still queued and waits for the one running.
    static void stopAll();

    // An ICMP echo where this process may send one (IPv4); otherwise a TCP
    // connection to the device's port, accepted or refused.
    static bool reachable(const QString &address, int port);
};

} // namespace tavrin
