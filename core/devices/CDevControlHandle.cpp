#include "CDevControlHandle.h"

#include "CAppThread.h"
#include "CDevControlMdl.h"
#include "TavrinTypes.h"
#include "CPlayWindowManager.h"

#include <QHash>
#include <QMutex>
#include <memory>

namespace tavrin {

namespace {
QMutex g_bufferMutex;
QHash<int, QByteArray> g_buffers; // by ticket (parameter 10)
int g_nextTicket = 0;

QByteArray takeBuffer(const ClientMessage &request)
{
    QMutexLocker lock(&g_bufferMutex);
    return g_buffers.take(request.paramInt(10));
}
} // namespace

void CDevControlHandle::registerWith(CAppThread *app)
{
    for (int code : {CDevControlMdl::CodeStartTalk, CDevControlMdl::CodeStopTalk, CDevControlMdl::CodeReboot,
                     CDevControlMdl::CodeClearLog, CDevControlMdl::CodeModifyIp, CDevControlMdl::CodeChannelNames,
                     CDevControlMdl::CodeDecoderStatus, CDevControlMdl::CodeOemStatus,
                     CDevControlMdl::CodeBatchUpgrade, CDevControlMdl::CodeAutoAddress})
        app->setReplyHandler(code, &CDevControlHandle::OnReply);
    app->setEventHandler(CDevControlMdl::EventUpgradeStep, &CDevControlHandle::OnUpgradeStep);
    app->setEventHandler(CDevControlMdl::EventAutoAddress, &CDevControlHandle::OnAutoAddress);
}

int CDevControlHandle::postWithBuffer(int code, int deviceId, int size)
{
    CAppThread *app = CAppThread::instance();
    if (!app)
        return 0;
    ClientMessage request = makeMessage(code, KindRequest);
    request.setParam(7, deviceId);
    request.setParam(3, size);
    {
        QMutexLocker lock(&g_bufferMutex);
        const int ticket = ++g_nextTicket;
        auto it = g_buffers.insert(ticket, QByteArray(size, '\0'));
        request.setParam(4, reinterpret_cast<intptr_t>(it->data()));
        request.setParam(10, ticket);
    }
    app->post(request);
    return 1;
}

int CDevControlHandle::post(int code, int deviceId, const QByteArray &text, int64_t pointer, int value)
{
    CAppThread *app = CAppThread::instance();
    if (!app)
        return 0;
    ClientMessage request = makeMessage(code, KindRequest);
    request.setParam(7, deviceId);
    request.setParam(4, pointer);
    request.setParam(3, value);
    request.setText(text);
    app->post(request);
    return 1;
}

void CDevControlHandle::OnReply(const ClientMessage &request, const ClientMessage &reply)
{
    auto *host = CPlayWindowManager::Instance();
    const int device = request.paramInt(7);
    switch (request.code) {
    case CDevControlMdl::CodeStartTalk:
        if (reply.result <= 0)
            host->setTalkDevice(0);
        host->notifyHost(1, 5, device, reply.result, 0);
        break;
    case CDevControlMdl::CodeStopTalk:
        host->notifyHost(1, 6, device, reply.result, 0);
        break;
    case CDevControlMdl::CodeReboot:
        host->notifyHost(1, 7, device, 0, reply.result);
        break;
    case CDevControlMdl::CodeClearLog:
        host->notifyHost(1, 17, device, 0, reply.result);
        break;
    case CDevControlMdl::CodeModifyIp:
        host->notifyHost(1, 16, device, 0, reply.result);
        break;
    case CDevControlMdl::CodeChannelNames:
    case CDevControlMdl::CodeDecoderStatus: {
        // value3: the buffer's length on success (below 1: nothing came).
        const QByteArray buffer = takeBuffer(request);
        const int subtype = request.code == CDevControlMdl::CodeChannelNames ? 4 : 5;
        host->notifyHost(4, subtype, device, 0, reply.result > 0 ? int(buffer.size()) : reply.result,
                         reinterpret_cast<intptr_t>(buffer.constData()), 0, 0);
        break;
    }
    case CDevControlMdl::CodeOemStatus:
        host->notifyHost(4, 7, device, 0, reply.result);
        break;
    case CDevControlMdl::CodeBatchUpgrade:
        if (reply.result <= 0)
            host->notifyHost(4, 10, -1, 2, 0, CDevControlMdl::StepFailed, reply.result, 0);
        break;
    case CDevControlMdl::CodeAutoAddress:
        if (reply.result <= 0)
            host->notifyHost(1, 15, device, 0, -1);
        break;
    default:
        break;
    }
}

// value3 the result, value4 the library's copy of the proposed entry.
void CDevControlHandle::OnAutoAddress(const ClientMessage &event)
{
    std::unique_ptr<Tavrin_LanDeviceInfo> entry(reinterpret_cast<Tavrin_LanDeviceInfo *>(event.param(4)));
    CPlayWindowManager::Instance()->notifyHost(1, 15, event.paramInt(7), 0, event.paramInt(3),
                                               reinterpret_cast<intptr_t>(entry.get()), 0, 0);
}

void CDevControlHandle::OnUpgradeStep(const ClientMessage &event)
{
    CPlayWindowManager::Instance()->notifyHost(4, 10, event.paramInt(7), event.paramInt(1), event.paramInt(2),
                                               event.paramInt(3), event.paramInt(4), event.param(5));
}

} // namespace tavrin
