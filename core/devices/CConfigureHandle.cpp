#include "CConfigureHandle.h"

#include "CAppThread.h"
#include "CConfigureMdl.h"
#include "CEncodeRecordLayout.h"
#include "Setwright.h"
#include "CPlayWindowManager.h"
#include "TavrinTypes.h"

#include <algorithm>
#include <cstring>

namespace tavrin {

namespace {
QMutex g_configureHandleMutex;
CConfigureHandle *g_configureHandle = nullptr;
}

CConfigureHandle *CConfigureHandle::Instance()
{
    QMutexLocker lock(&g_configureHandleMutex);
    if (!g_configureHandle)
        g_configureHandle = new CConfigureHandle;
    return g_configureHandle;
}

void CConfigureHandle::UnInstance()
{
    QMutexLocker lock(&g_configureHandleMutex);
    delete g_configureHandle;
    g_configureHandle = nullptr;
}

ClientMessage CConfigureHandle::bufferRequest(int code, int deviceId, int channel, int command, QByteArray buffer)
{
    ClientMessage request = makeMessage(code, KindRequest);
    request.setParam(7, deviceId);
    request.setParam(1, channel);
    request.setParam(2, command);
    request.setParam(3, buffer.size());
    QMutexLocker lock(&m_mutex);
    const int ticket = ++m_nextTicket;
    auto it = m_buffers.insert(ticket, buffer);
    it->detach();
    request.setParam(4, reinterpret_cast<intptr_t>(it->data()));
    request.setParam(10, ticket);
    return request;
}

int CConfigureHandle::postRequest(const ClientMessage &request)
{
    CAppThread *app = CAppThread::instance();
    if (!app) {
        QMutexLocker lock(&m_mutex);
        m_buffers.remove(request.paramInt(10));
        return 0;
    }
    ++m_outstanding;
    app->post(request);
    return 1;
}

int CConfigureHandle::postWithBuffer(int code, int deviceId, int channel, int command, QByteArray buffer)
{
    return postRequest(bufferRequest(code, deviceId, channel, command, std::move(buffer)));
}

int CConfigureHandle::GetBitRateValue(int deviceId, int channel, int stream, const void *format,
                                      const void *reference, const int *block)
{
    const int code = reference ? CConfigureMdl::CodeBitRateByFrame : CConfigureMdl::CodeBitRate;
    QByteArray answer(CConfigureMdl::BitRateAnswerBytes, '\0');
    if (block)
        std::memcpy(answer.data(), block, size_t(answer.size()));
    ClientMessage request = bufferRequest(code, deviceId, channel, stream, answer);
    std::memcpy(request.payload, format, CConfigureMdl::VideoFormatBytes);
    if (reference)
        std::memcpy(request.payload + CConfigureMdl::ReferenceOffset, reference, CConfigureMdl::VideoFormatBytes);
    return postRequest(request);
}

int CConfigureHandle::ConfigByFunction(bool write, int deviceId, int channel, int function, const void *record,
                                       int subCommand, int count, const char *text)
{
    const int size = CConfigureMdl::functionRecordSize(function);
    QByteArray buffer(size, '\0');
    if (write && size > 0) {
        if (!record)
            return TAVRIN_ERR_BAD_ARGUMENT;
        std::memcpy(buffer.data(), record, size_t(size));
    }
    const int code = write ? CConfigureMdl::CodeSetByFunction : CConfigureMdl::CodeGetByFunction;
    ClientMessage request = bufferRequest(code, deviceId, channel, function, buffer);
    request.setParam(8, subCommand);
    request.setParam(9, count);
    // The text fills the whole payload, at most 515 bytes and the terminating zero.
    if (text)
        std::memcpy(request.payload, text, std::min(std::strlen(text), size_t(ClientMessage::PayloadSize - 1)));
    return postRequest(request);
}

int CConfigureHandle::GetDeviceConfig(int deviceId, int channel, int command, int length, int form)
{
    if (length <= 0 || length > MaxConfigBytes)
        return TAVRIN_ERR_BAD_ARGUMENT;
    ClientMessage request = bufferRequest(CConfigureMdl::CodeGetConfig, deviceId, channel, command,
                                          QByteArray(length, '\0'));
    request.setParam(8, form);
    return postRequest(request);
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

// After an encode record, the offered bit rates of each of the channel's two
// streams (class 4 subtype 2: device, channel, 0, answer, its length, stream).
void CConfigureHandle::notifyQualifiedRates(int device, int channel, const QByteArray &record)
{
    if (record.size() < CEncodeRecordLayout::RecordBytes)
        return;
    for (int stream = 0; stream < 2; ++stream) {
        const int offset = CEncodeRecordLayout::streamFormatOffset(record.constData(), channel, stream);
        if (offset < 0)
            return;
        SDK_VIDEO_FORMAT format;
        std::memcpy(&format, record.constData() + offset, sizeof format);
        int rates[6] = {};
        int value = 0;
        if (Setwright_GetBitRateOptions(&format, nullptr, rates, &value) < 1)
            continue;
        char answer[CConfigureMdl::BitRateAnswerBytes] = {};
        std::memcpy(answer, rates, sizeof rates);
        const int32_t filled = 1;
        std::memcpy(answer + 24, &filled, 4);
        CPlayWindowManager::Instance()->notifyHost(4, 2, device, channel, 0, reinterpret_cast<intptr_t>(answer),
                                                   sizeof answer, stream);
    }
}

void CConfigureHandle::OnPtzReply(const ClientMessage &request, const ClientMessage &reply)
{
    CPlayWindowManager::Instance()->notifyHost(4, PtzResultSubtype, request.paramInt(7), request.paramInt(1),
                                               request.code, request.paramInt(2), 0, reply.result);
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
    const intptr_t bytes = reinterpret_cast<intptr_t>(buffer.constData());
    switch (request.code) {
    case CConfigureMdl::CodeGetConfig:
        // A failed read carries no record; its length still tells how many
        // bytes a device sent when they were the wrong number.
        host->notifyHost(4, 0, device, channel, command, reply.result > 0 ? bytes : 0, reply.param(6), reply.result);
        if (command == EncodeCommand && reply.result > 0)
            notifyQualifiedRates(device, channel, buffer);
        break;
    case CConfigureMdl::CodeBitRate:
    case CConfigureMdl::CodeBitRateByFrame:
        // Parameter 2 is the stream; the reply's parameter 6 the value to select.
        host->notifyHost(4, 3, device, channel, command, reply.result > 0 ? bytes : 0,
                         reply.result > 0 ? buffer.size() : 0, reply.result > 0 ? reply.param(6) : reply.result);
        break;
    case CConfigureMdl::CodeGetByFunction: {
        const int function = command;
        const int second = function == CConfigureMdl::FunctionListFile ? request.paramInt(8) : channel;
        host->notifyHost(4, 8, device, second, function, reply.result > 0 ? bytes : 0,
                         reply.result > 0 ? buffer.size() : 0, reply.result);
        break;
    }
    case CConfigureMdl::CodeSetByFunction:
        host->notifyHost(4, 9, device, channel, command, 0, 0, reply.result);
        break;
    default:
        host->notifyHost(4, 1, device, channel, command, reply.result, 0, 0);
        break;
    }
}

} // namespace tavrin
