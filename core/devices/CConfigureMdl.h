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

    explicit CConfigureMdl(IMessageRouter *router);

    // Reads command for channel into buffer (size bytes): the result, and the
    // number of bytes read in *length. Any thread.
    static int readConfig(const Tavrin_DeviceInfo &device, int channel, int command, char *buffer, int size,
                          int *length);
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
    int getConfig(const ClientMessage &m);
    int setConfig(const ClientMessage &m);
    int queryDeviceLog(const ClientMessage &m);
    void deliverLogPage(int deviceId, LogSearch &search, int requestedPage, bool newSearch);
    void answer(const ModuleMessage &request, int result);

    QHash<int, LogSearch> m_logSearches; // module thread only
};

} // namespace tavrin
