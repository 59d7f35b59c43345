#include "CDevControlHandle.h"

#include "CAppThread.h"
#include "CDevControlMdl.h"
#include "CPlayWindowManager.h"

namespace tavrin {

void CDevControlHandle::registerWith(CAppThread *app)
{
    for (int code : {CDevControlMdl::CodeStartTalk, CDevControlMdl::CodeStopTalk, CDevControlMdl::CodeReboot,
                     CDevControlMdl::CodeClearLog, CDevControlMdl::CodeModifyIp})
        app->setReplyHandler(code, &CDevControlHandle::OnReply);
    app->setEventHandler(CDevControlMdl::EventUpgradeStep, &CDevControlHandle::OnUpgradeStep);
}

int CDevControlHandle::post(int code, int deviceId, const QByteArray &text, int64_t pointer)
{
    CAppThread *app = CAppThread::instance();
    if (!app)
        return 0;
    ClientMessage request = makeMessage(code, KindRequest);
    request.setParam(7, deviceId);
    request.setParam(4, pointer);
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
    default:
        break;
    }
}

void CDevControlHandle::OnUpgradeStep(const ClientMessage &event)
{
    CPlayWindowManager::Instance()->notifyHost(4, 10, event.paramInt(7), event.paramInt(1), event.paramInt(2),
                                               event.paramInt(3), event.paramInt(4), event.param(5));
}

} // namespace tavrin
