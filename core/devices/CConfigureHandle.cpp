#include "CConfigureHandle.h"

#include "CAppThread.h"
#include "CConfigureMdl.h"
#include "CPlayWindowManager.h"
#include "TavrinTypes.h"

namespace tavrin {

namespace {
QMutex g_instanceMutex;
CConfigureHandle *g_instance = nullptr;
}

CConfigureHandle *CConfigureHandle::Instance()
{
    QMutexLocker lock(&g_instanceMutex);
    if (!g_instance)
        g_instance = new CConfigureHandle;
    return g_instance;
}

void CConfigureHandle::UnInstance()
{
    QMutexLocker lock(&g_instanceMutex);
    delete g_instance;
    g_instance = nullptr;
}

int CConfigureHandle::postWithBuffer(int code, int deviceId, int channel, int command, QByteArray buffer)
{
    CAppThread *app = CAppThread::instance();
    if (!app)
        return 0;
    ClientMessage request = makeMessage(code, KindRequest);
    request.setParam(7, deviceId);
    request.setParam(1, channel);
    request.setParam(2, command);
    request.setParam(3, buffer.size());
    {
        QMutexLocker lock(&m_mutex);
        const int ticket = ++m_nextTicket;
        auto it = m_buffers.insert(ticket, buffer);
        it->detach();
        request.setParam(4, reinterpret_cast<intptr_t>(it->data()));
        request.setParam(10, ticket);
    }
    ++m_outstanding;
    app->post(request);
    return 1;
}

int CConfigureHandle::GetDeviceConfig(int deviceId, int channel, int command, int length)
{
    if (length <= 0 || length > MaxConfigBytes)
        return TAVRIN_ERR_BAD_ARGUMENT;
    return postWithBuffer(CConfigureMdl::CodeGetConfig, deviceId, channel, command, QByteArray(length, '\0'));
}

int CConfigureHandle::SetDeviceConfig(int deviceId, int channel, int command, const void *data, int length)
{
    if (length < 0 || length > MaxConfigBytes || (!data && length > 0))
        return TAVRIN_ERR_BAD_ARGUMENT;
    return postWithBuffer(CConfigureMdl::CodeSetConfig, deviceId, channel, command,
                          QByteArray(static_cast<const char *>(data), length));
}

int CConfigureHandle::ptzRequestCode(int command)
{
    if (command >= 0 && command <= 7)
        return 260;
    if (command >= 8 && command <= 13)
        return 261;
    switch (command) {
    case 17: return 253;
    case 18: return 254;
    case 19: return 255;
    case 26: return 257;
    case 27: return 258;
    case 28:
    case 29: return 262;
    case 30: return 259;
    default: return 0;
    }
}

int CConfigureHandle::postPtz(int code, int deviceId, int channel, int command, int speed, int value)
{
    CAppThread *app = CAppThread::instance();
    if (!app)
        return 0;
    ClientMessage request = makeMessage(code, KindRequest);
    request.setParam(7, deviceId);
    request.setParam(1, channel);
    request.setParam(2, command);
    switch (code) {
    case 260:
    case 261:
        request.setParam(3, speed);
        request.setParam(9, value);
        break;
    case 253:
    case 254:
    case 255:
        request.setParam(8, value);
        break;
    case 257:
    case 258:
        request.setParam(3, value & 0xff);
        request.setParam(4, (value >> 8) & 0xff);
        request.setParam(8, value >> 16);
        break;
    case 259:
        request.setParam(3, value & 0xff);
        break;
    default:
        request.setParam(3, value);
        break;
    }
    app->post(request);
    return 1;
}

int CConfigureHandle::QueryDeviceLog(int deviceId, int type, qint64 begin, qint64 end, int pageRequest)
{
    CAppThread *app = CAppThread::instance();
    if (!app)
        return 0;
    ClientMessage request = makeMessage(CConfigureMdl::CodeQueryDeviceLog, KindRequest);
    request.setParam(7, deviceId);
    request.setParam(1, type);
    request.setParam(2, pageRequest);
    request.setParam(8, begin);
    request.setParam(9, end);
    app->post(request);
    return 1;
}

void CConfigureHandle::OnReply(const ClientMessage &request, const ClientMessage &reply)
{
    QByteArray buffer;
    {
        QMutexLocker lock(&m_mutex);
        buffer = m_buffers.take(request.paramInt(10));
    }
    --m_outstanding;
    auto *host = CPlayWindowManager::Instance();
    const int device = request.paramInt(7);
    const int channel = request.paramInt(1);
    const int command = request.paramInt(2);
    if (request.code == CConfigureMdl::CodeGetConfig)
        host->notifyHost(4, 0, device, channel, command, reinterpret_cast<intptr_t>(buffer.constData()),
                         buffer.size(), reply.result);
    else
        host->notifyHost(4, 1, device, channel, command, reply.result, 0, 0);
}

} // namespace tavrin
