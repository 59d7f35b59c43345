#pragma once

#include "CProcessBase.h"
#include "ISocketInterFace.h"

#include <QHash>
#include <vector>

namespace setwright {
struct RoutePart;
struct ConfigCommand;
}

namespace tavrin {

// The configuration module: PTZ, device configuration read and written by
// command ID along the routes of the command table, and device-log pages.
class CConfigureMdl : public CProcessBase
{
public:
    static constexpr int CodePtzFirst = 253;
    static constexpr int CodePtzLast = 262;
    static constexpr int CodeGetConfig = 263;
    static constexpr int CodeSetConfig = 264;
    static constexpr int CodeQueryDeviceLog = 276;
    static constexpr int LogPageSize = 128;
    static constexpr int CodeBitRate = 265;
    static constexpr int CodeBitRateByFrame = 266;
    static constexpr int CodeGetByFunction = 270;
    static constexpr int CodeSetByFunction = 271;
    // The DDNS registration, whose write returns only after the service has
    // had time to apply it (DdnsRegistration::pauseAfterMs).
    static constexpr int CommandDdnsRegistration = 10;

    // Bit-rate queries: the format at the start of the payload, the
    // reference format at ReferenceOffset; a 128-byte answer.
    static constexpr int VideoFormatBytes = 28;
    static constexpr int ReferenceOffset = 32;
    static constexpr int BitRateAnswerBytes = 128;

    // Functions of the read and write by function number.
    static constexpr int FunctionListFile = 7;
    static constexpr int FunctionPlateDetect = 12;
    static constexpr int FunctionDecoderSplit = 13;
    // Bytes of the record a function moves (0: none).
    static int functionRecordSize(int function);

    explicit CConfigureMdl(IMessageRouter *router);

    // The result of a read whose device answer had another length than the
    // command's record ("Unknow Error"); nothing of such an answer is used.
    static constexpr int WrongLengthResult = TAVRIN_ERR_UNKNOWN;

    // Reads command for channel into buffer (size bytes; a shorter buffer
    // gets the record's first bytes). Above 0: *length bytes were copied.
    // Otherwise nothing is written; *length is the number of bytes the
    // device sent when its answer had the wrong length, else 0. Any thread.
    // form: -1 for the plain read; the device search (65) reads its extended
    // answer (SDK_NetDevList) for any other value.
    static int readConfig(const Tavrin_DeviceInfo &device, int channel, int command, char *buffer, int size,
                          int *length, int form = -1);
    // Writes a record of exactly the command's size (the commands the core
    // handles itself check their own data); any other length is refused with
    // TAVRIN_ERR_BAD_ARGUMENT and nothing is written.
    static int writeConfig(const Tavrin_DeviceInfo &device, int channel, int command, const char *data, int length);

protected:
    int onRequest(const ModuleMessage &message) override;

private:
    struct LogSearch
    {
        std::vector<Tavrin_LogInfo> entries;
        int page = 0;
    };

    int ptz(const ClientMessage &m);
    // *length: the bytes read, the bytes the device sent when they were the
    // wrong number, or the request's length when no bytes came.
    int getConfig(const ClientMessage &m, int *length);
    int setConfig(const ClientMessage &m);
    int queryDeviceLog(const ClientMessage &m);
    int bitRate(const ClientMessage &m, int *value);
    int configByFunction(const ClientMessage &m);
    void deliverLogPage(int deviceId, LogSearch &search, int requestedPage, bool newSearch);
    void answer(const ModuleMessage &request, int result, int64_t value = 0);

    QHash<int, LogSearch> m_logSearches; // module thread only
};

} // namespace tavrin
