#pragma once

#include "ClientMessage.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <atomic>

namespace tavrin {

// The host-side front of the configuration module: posts configuration
// requests with a buffer of the library's own and hands each answer, with
// that buffer, to the host (class 4 subtypes 0 and 1).
class CConfigureHandle
{
public:
    // Larger than any configuration record; a bigger length is refused.
    static constexpr int MaxConfigBytes = 8 * 1024 * 1024;

    static CConfigureHandle *Instance();
    static void UnInstance();

    // form: how the read is asked for, -1 the plain read; the device search
    // (65) takes its extended form's mode here.
    int GetDeviceConfig(int deviceId, int channel, int command, int length, int form = -1);
    // Copies data now: the caller may free it as soon as this returns.
    int SetDeviceConfig(int deviceId, int channel, int command, const void *data, int length);
    int postPtz(int code, int deviceId, int channel, int command, int speed, int value);
    // The request code of a PTZ command; 0 for commands that post nothing.
    static int ptzRequestCode(int command);
    // Bit-rate queries: the stream's format (and for a frame-rate change the
    // format before it) travel in the request; the answer is the caller's
    // 128-byte request block (zeros without one) with the offered rates
    // filled in, so that its flag word comes back with it.
    int GetBitRateValue(int deviceId, int channel, int stream, const void *format, const void *reference,
                        const int *block);
    // Read or write by function number; a write copies the record now.
    int ConfigByFunction(bool write, int deviceId, int channel, int function, const void *record, int subCommand,
                         int count, const char *text);
    int QueryDeviceLog(int deviceId, int type, qint64 begin, qint64 end, int pageRequest);

    // Dispatch thread.
    void OnReply(const ClientMessage &request, const ClientMessage &reply);
    // A PTZ request's outcome goes to the host as class 4 subtype 11 (value3
    // the request code, value4 the PTZ command, value6 the result): a subtype
    // of its own, so that no page takes it for a configuration save.
    static void OnPtzReply(const ClientMessage &request, const ClientMessage &reply);
    static constexpr int PtzResultSubtype = 11;
    bool isIdle() const { return m_outstanding.load() == 0; }

private:
    static constexpr int EncodeCommand = 41;

    CConfigureHandle() = default;
    static void notifyQualifiedRates(int device, int channel, const QByteArray &record);
    ClientMessage bufferRequest(int code, int deviceId, int channel, int command, QByteArray buffer);
    int postWithBuffer(int code, int deviceId, int channel, int command, QByteArray buffer);
    int postRequest(const ClientMessage &request);

    QMutex m_mutex;
    QHash<int, QByteArray> m_buffers; // by ticket (parameter 10)
    int m_nextTicket = 0;
    std::atomic<int> m_outstanding{0};
};

} // namespace tavrin
