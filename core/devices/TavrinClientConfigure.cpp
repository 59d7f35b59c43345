// Device configuration, PTZ and device-log exports of the core library.
#include "CConfigureHandle.h"
#include "CConfigureMdl.h"
#include "CDataCenter.h"
#include "CMonitorHandle.h"
#include "CEncodeRecordLayout.h"
#include "CPlayWindow.h"
#include "CPlayWindowManager.h"
#include "TavrinClient.h"
#include "TextField.h"

#include <cstring>

using namespace tavrin;

namespace {

int postPtz(int deviceId, int channel, int command, int speed, int value)
{
    const int code = CConfigureHandle::ptzRequestCode(command);
    if (code != 0)
        CConfigureHandle::Instance()->postPtz(code, deviceId, channel, command, speed, value);
    return 1;
}

} // namespace

TAVRIN_API int Tavrin_Client_GetDeviceConfig(long deviceId, int channel, int command, char *, int length, int form)
{
    CConfigureHandle::Instance()->GetDeviceConfig(int(deviceId), channel, command, length, form);
    return 1;
}

TAVRIN_API int Tavrin_Client_SetDeviceConfig(long deviceId, int channel, int command, const char *data, int length)
{
    CConfigureHandle::Instance()->SetDeviceConfig(int(deviceId), channel, command, data, length);
    return 1;
}

TAVRIN_API int Tavrin_Client_SendPTZCommand(int window, int command, int speed, int value)
{
    CMonitorHandle::Instance()->SendPTZCommand(window, command, speed, value);
    return 1;
}

TAVRIN_API int Tavrin_Client_SendPTZCtrl(long deviceId, int channel, int command, int value, int)
{
    return postPtz(int(deviceId), channel, command, 0, value);
}

TAVRIN_API int Tavrin_Client_QueryDeviceLogInfo(QString name, int, int type, int64_t begin, int64_t end,
                                                int pageRequest)
{
    Tavrin_DeviceInfo device;
    const bool found = CDataCenter::Instance()->findDevice(
        [&](const Tavrin_DeviceInfo &d) { return fieldText(d.Name) == name; }, &device);
    if (!found)
        return 0;
    if (!isMakerProtocolVendor(device.Vendor))
        return -1;
    return CConfigureHandle::Instance()->QueryDeviceLog(device.ID, type, begin, end, pageRequest);
}

TAVRIN_API int Tavrin_Client_GetDeviceConfig_V2(long deviceId, int channel, int command, void *record, int length,
                                                int form)
{
    Tavrin_DeviceInfo device;
    if (!record || length <= 0)
        return TAVRIN_ERR_BAD_ARGUMENT;
    if (!CDataCenter::Instance()->copyDevice(int(deviceId), &device) || device.LoginHandle <= 0)
        return TAVRIN_ERR_OFFLINE;
    int read = 0;
    return CConfigureMdl::readConfig(device, channel, command, static_cast<char *>(record), length, &read, form);
}

TAVRIN_API int Tavrin_Client_SetDeviceConfig_V2(long deviceId, int channel, int command, const void *record,
                                                int length)
{
    Tavrin_DeviceInfo device;
    if (!record || length <= 0)
        return TAVRIN_ERR_BAD_ARGUMENT;
    if (!CDataCenter::Instance()->copyDevice(int(deviceId), &device) || device.LoginHandle <= 0)
        return TAVRIN_ERR_OFFLINE;
    return CConfigureMdl::writeConfig(device, channel, command, static_cast<const char *>(record), length);
}

TAVRIN_API int Tavrin_Client_SearchWifiDevices(long deviceId, int channel, char *)
{
    constexpr int WifiSearchCommand = 22;
    constexpr int WifiSearchBytes = 4484;
    CConfigureHandle::Instance()->GetDeviceConfig(int(deviceId), channel, WifiSearchCommand, WifiSearchBytes);
    return 1;
}

// Bit-rate queries. The stream's format and the caller's 128-byte request
// block are copied now, so both may change or go as soon as this returns.
TAVRIN_API int Tavrin_Client_GetDeviceEncodeConfigBitRateValue(long deviceId, int, char *record, int channel,
                                                              int stream, int *block)
{
    const int format = CEncodeRecordLayout::streamFormatOffset(record, channel, stream);
    if (format < 0)
        return TAVRIN_ERR_BAD_ARGUMENT;
    CConfigureHandle::Instance()->GetBitRateValue(int(deviceId), channel, stream, record + format, nullptr, block);
    return 1;
}

TAVRIN_API int Tavrin_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(long deviceId, int, char *record,
                                                                            int channel, char *reference,
                                                                            int stream, int *block)
{
    const int format = CEncodeRecordLayout::streamFormatOffset(record, channel, stream);
    if (format < 0 || !reference)
        return TAVRIN_ERR_BAD_ARGUMENT;
    CConfigureHandle::Instance()->GetBitRateValue(int(deviceId), channel, stream, record + format, reference, block);
    return 1;
}

TAVRIN_API int Tavrin_Client_GetDeviceConfigByFunction(long deviceId, int channel, int function, void *record,
                                                      int subCommand, int count, const char *text)
{
    CConfigureHandle::Instance()->ConfigByFunction(false, int(deviceId), channel, function, record, subCommand,
                                                   count, text);
    return 1;
}

TAVRIN_API int Tavrin_Client_SetDeviceConfigByFunction(long deviceId, int channel, int function, void *record,
                                                      int subCommand, int count, const char *text)
{
    const int result = CConfigureHandle::Instance()->ConfigByFunction(true, int(deviceId), channel, function,
                                                                      record, subCommand, count, text);
    return result < 0 ? result : 1;
}
