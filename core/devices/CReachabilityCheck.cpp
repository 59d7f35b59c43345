#include "CReachabilityCheck.h"

#include "CDeviceWorker.h"
#include "CErrorLog.h"
#include "CHostNetwork.h"

#include <QHostInfo>
#include <mutex>

namespace tavrin {

namespace {
std::mutex g_reachabilityMutex;
CDeviceWorker *g_worker = nullptr;
} // namespace

void CReachabilityCheck::start(int deviceId, const QString &address, int port)
{
    std::lock_guard lock(g_reachabilityMutex);
    if (!g_worker)
        g_worker = new CDeviceWorker;
    g_worker->add([deviceId, address, port](const std::atomic<bool> &stopping) {
        if (stopping || reachable(address, port))
            return;
        CErrorLog::Instance()->write(QStringLiteral("device %1: %2 port %3 did not answer after adding; "
                                                    "the login module keeps trying")
                                         .arg(deviceId)
                                         .arg(address)
                                         .arg(port));
    });
}

void CReachabilityCheck::stopAll()
{
    CDeviceWorker *worker = nullptr;
    {
        std::lock_guard lock(g_reachabilityMutex);
        std::swap(worker, g_worker);
    }
    delete worker;
}

bool CReachabilityCheck::reachable(const QString &address, int port)
{
    QHostAddress host(address);
    if (host.isNull()) {
        const QList<QHostAddress> found = QHostInfo::fromName(address).addresses();
        if (found.isEmpty())
            return false;
        host = found.first();
    }
    return CHostNetwork::answers(host, TimeoutMs, quint16(port));
}

} // namespace tavrin
