#include "Setwright.h"

#include "Hexalon.h"

#include <algorithm>

namespace {

struct RecordInfo
{
    const char *name;
    int size;
};

const RecordInfo Records[SW_RECORD_COUNT] = {
    {"", 0},
    {"SDK_SystemFunction", int(sizeof(SDK_SystemFunction))},
    {"SYSTEM_VIRSION_INFO", int(sizeof(SYSTEM_VIRSION_INFO))},
    {"NET_CONFIG_INFO", int(sizeof(NET_CONFIG_INFO))},
    {"SDK_NetWifiDeviceAll", int(sizeof(SDK_NetWifiDeviceAll))},
    {"STORAGEDEVICEINFO_CONFIG", int(sizeof(STORAGEDEVICEINFO_CONFIG))},
    {"RECORDSETTING_CONFIG", int(sizeof(RECORDSETTING_CONFIG))},
    {"SDK_SnapshotConfig", int(sizeof(SDK_SnapshotConfig))},
    {"GENERAL_CONFIG_INFO", int(sizeof(GENERAL_CONFIG_INFO))},
    {"RESUME_DEFAULT_INFO", int(sizeof(RESUME_DEFAULT_INFO))},
    {"ENCODE_CONFIG_INFO", int(sizeof(ENCODE_CONFIG_INFO))},
    {"OUTPUT_MODE_CONFIG_INFO", int(sizeof(OUTPUT_MODE_CONFIG_INFO))},
    {"PTZ_CONFIG_INFO", int(sizeof(PTZ_CONFIG_INFO))},
    {"CAMERA_PARAM_INFO", int(sizeof(CAMERA_PARAM_INFO))},
    {"ABNORMAL_ALARM_CONFIG_INFO", int(sizeof(ABNORMAL_ALARM_CONFIG_INFO))},
    {"MOTION_ALARM_CONFIG_INFO", int(sizeof(MOTION_ALARM_CONFIG_INFO))},
    {"SHELTER_ALARM_CONFIG_INFO", int(sizeof(SHELTER_ALARM_CONFIG_INFO))},
    {"VIDEO_LOSS_ALARM_CONFIG_INFO", int(sizeof(VIDEO_LOSS_ALARM_CONFIG_INFO))},
    {"ALARM_IN_CONFIG_INFO", int(sizeof(ALARM_IN_CONFIG_INFO))},
    {"ALARM_OUT_CONFIG_INFO", int(sizeof(ALARM_OUT_CONFIG_INFO))},
    {"_USER_MANAGE_INFO", int(sizeof(_USER_MANAGE_INFO))},
    {"_USER_INFO", int(sizeof(_USER_INFO))},
    {"_USER_GROUP_INFO", int(sizeof(_USER_GROUP_INFO))},
    {"_CONF_MODIFYUSER", int(sizeof(_CONF_MODIFYUSER))},
    {"_CONF_MODIFYGROUP", int(sizeof(_CONF_MODIFYGROUP))},
    {"_CONF_MODIFY_PSW", int(sizeof(_CONF_MODIFY_PSW))},
    {"DIGIT_CHANNEL_CONFIG_INFO", int(sizeof(DIGIT_CHANNEL_CONFIG_INFO))},
    {"DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO", int(sizeof(DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO))},
    {"SDK_CONFIG_NET_COMMON", int(sizeof(SDK_CONFIG_NET_COMMON))},
    {"SDK_NetDevList", int(sizeof(SDK_NetDevList))},
    {"SDK_IPSetCfg", int(sizeof(SDK_IPSetCfg))},
    {"UART_CONFIG_INFO", int(sizeof(UART_CONFIG_INFO))},
    {"AUTOMAINTAIN_CONFIG", int(sizeof(AUTOMAINTAIN_CONFIG))},
    {"UPGRADE_CONFIG", int(sizeof(UPGRADE_CONFIG))},
    {"DEVICEIMPORTANDEXPORT_CONFIG", int(sizeof(DEVICEIMPORTANDEXPORT_CONFIG))},
    {"SDK_NetDecorderChnStatusAll", int(sizeof(SDK_NetDecorderChnStatusAll))},
    {"CHANNEL_MODE_CONFIG", int(sizeof(CHANNEL_MODE_CONFIG))},
    {"PLATE_CHECK_ALARM_CONFIG_INFO", int(sizeof(PLATE_CHECK_ALARM_CONFIG_INFO))},
    {"BLUR_CHECK_ALARM_CONFIG_INFO", int(sizeof(BLUR_CHECK_ALARM_CONFIG_INFO))},
    {"FACE_CHECK_ALARM_CONFIG_INFO", int(sizeof(FACE_CHECK_ALARM_CONFIG_INFO))},
    {"SAFE_QUESTION_INFO", int(sizeof(SAFE_QUESTION_INFO))},
    {"VIDEO_ANALYSE_ALARM_CONFIG_INFO", int(sizeof(VIDEO_ANALYSE_ALARM_CONFIG_INFO))},
    {"SNAPSCHDULE_CONFIG", int(sizeof(SNAPSCHDULE_CONFIG))},
    {"FACEMOTION_CHECK_ALARM_CONFIG_INFO", int(sizeof(FACEMOTION_CHECK_ALARM_CONFIG_INFO))},
};

// Pixels per frame of each resolution code.
const int ResolutionPixels[32] = {405504, 202752, 202752, 101376, 25344, 307200, 76800, 230400,
                                  20480, 46080, 534528, 921600, 1228800, 1920000, 2073600, 2304000,
                                  2635776, 3145728, 5271552, 1019520, 3939840, 6291456, 7990272, 12000000,
                                  8847360, 460800, 589824, 230400, 1572864, 1969920, 2635776, 4423680};
constexpr int CompressionH265 = 8;
constexpr int RateStep = 16;

int roundToStep(long long kbps)
{
    const long long rounded = (kbps + RateStep / 2) / RateStep * RateStep;
    return int(std::clamp<long long>(rounded, RateStep, 64 * 1024));
}

bool usable(const SDK_VIDEO_FORMAT *format)
{
    return format && format->resolution >= 0 && format->resolution < 32 && format->frameRate > 0
           && format->frameRate <= 120;
}

} // namespace

int Setwright_GetBitRateOptions(const SDK_VIDEO_FORMAT *format, const SDK_VIDEO_FORMAT *reference, int rates[6],
                                int *value)
{
    if (!usable(format) || !rates || !value)
        return HX_ERR_INVALID_PARAM;
    // About one kilobit per second for every ten thousand pixels a second; H.265 needs half.
    long long base = (long long)ResolutionPixels[format->resolution] * format->frameRate / 10000;
    if (format->compression == CompressionH265)
        base /= 2;
    const int quarters[6] = {1, 2, 3, 4, 6, 8};
    for (int i = 0; i < 6; ++i)
        rates[i] = std::max(roundToStep(base * quarters[i] / 4), i > 0 ? rates[i - 1] + RateStep : 0);
    if (reference && reference->frameRate > 0 && reference->bitRate > 0)
        *value = roundToStep((long long)reference->bitRate * format->frameRate / reference->frameRate);
    else
        *value = format->bitRate > 0 ? format->bitRate : rates[3];
    return HX_SUCCESS;
}

int Setwright_RecordSize(int recordId)
{
    return recordId > 0 && recordId < SW_RECORD_COUNT ? Records[recordId].size : 0;
}

const char *Setwright_RecordName(int recordId)
{
    return recordId > 0 && recordId < SW_RECORD_COUNT ? Records[recordId].name : "";
}

int Setwright_GetRecord(long login, int recordId, int channel, void *buffer, int size, int *outLength,
                        int timeoutMs)
{
    const int recordSize = Setwright_RecordSize(recordId);
    if (recordSize == 0 || !buffer)
        return HX_ERR_INVALID_PARAM;
    if (size < recordSize)
        return HX_ERR_BUFFER_TOO_SMALL;
    return Hexalon_ConfigTransfer(login, HX_ROUTE_RECORD, recordId, channel, buffer, recordSize, outLength, 0,
                                  timeoutMs);
}

int Setwright_SaveRecord(long login, int recordId, int channel, const void *buffer, int length, int timeoutMs)
{
    const int recordSize = Setwright_RecordSize(recordId);
    if (recordSize == 0 || !buffer || length != recordSize)
        return HX_ERR_INVALID_PARAM;
    int written = 0;
    return Hexalon_ConfigTransfer(login, HX_ROUTE_RECORD, recordId, channel, const_cast<void *>(buffer), length,
                                  &written, 1, timeoutMs);
}

int Setwright_DeleteAccount(long login, int recordId, int channel, const void *buffer, int length, int timeoutMs)
{
    const bool account = recordId == SW_USER_INFO || recordId == SW_USER_GROUP_INFO;
    if (!account || !buffer || length != Setwright_RecordSize(recordId))
        return HX_ERR_INVALID_PARAM;
    int written = 0;
    return Hexalon_ConfigTransfer(login, HX_ROUTE_ACCOUNT_DELETE, recordId, channel, const_cast<void *>(buffer),
                                  length, &written, 1, timeoutMs);
}

int Setwright_GetNetService(long login, int service, int channel, void *buffer, int size, int *outLength,
                            int timeoutMs)
{
    if (!buffer || size <= 0)
        return HX_ERR_INVALID_PARAM;
    return Hexalon_ConfigTransfer(login, HX_ROUTE_NET_SERVICE, service, channel, buffer, size, outLength, 0,
                                  timeoutMs);
}

int Setwright_SaveNetService(long login, int service, int channel, const void *buffer, int length, int timeoutMs)
{
    if (!buffer || length <= 0)
        return HX_ERR_INVALID_PARAM;
    int written = 0;
    return Hexalon_ConfigTransfer(login, HX_ROUTE_NET_SERVICE, service, channel, const_cast<void *>(buffer),
                                  length, &written, 1, timeoutMs);
}
