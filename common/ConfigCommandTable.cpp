#include "ConfigCommandTable.h"

#include "SetwrightRecordIds.h"

namespace configtable {

// Notes on routes that are more than one plain call:
//  8: the read gathers service 1001 (324 bytes) and service 2 (1680 bytes).
// 10: device command 229 with the 1680 bytes from offset 324.
// 12: read the network record, write through service 19.
// 36, 40: the write is a disk control and a restore of defaults.
// 41/42/43/63: the core library also reads the general record and code-stream values.
// 42: the overlay record embeds a general record at 1367824 that the device
//     leaves empty; the read fills it with the device's current one, so the
//     overlay page shows the device's clock in its date and time formats.
// 52, 53, 60, 61, 343, 346: handled by the core library; 60 and 61 delete the
//     user or group their record names.
// 188: serial transparent transmission, read and written whole as the
//      device's own configuration item 188, past the configuration module.
// 345: the parking-lot record of every channel, read and written whole with
//      device command 328.
// 65: 72000 bytes for a local search; with a search protocol flag the read is
//     SDK_NetDevList (143364 bytes) instead.
// 68: automatic maintenance, then the upgrade record from offset 96.
// 308, 309: no route; a read answers 0, a write is not supported.
const std::vector<ConfigCommand> &configCommands()
{
    static const std::vector<ConfigCommand> table = {
        {0, 208, true, false, {{RouteKind::Record, SW_SDK_SystemFunction, 0, 208, nullptr}}, {}, exactly(208)},
        {1, 1076, true, false, {{RouteKind::Record, SW_SYSTEM_VIRSION_INFO, 0, 1076, nullptr}}, {}, exactly(1076)},
        {2, 3024, true, true, {{RouteKind::Record, SW_NET_CONFIG_INFO, 0, 3024, nullptr}}, {RouteKind::Record, SW_NET_CONFIG_INFO, 0, 3024, nullptr}, exactly(3024)},
        {3, 264, true, true, {{RouteKind::NetService, 22, 0, 264, nullptr}}, {RouteKind::NetService, 22, 0, 264, nullptr}, exactly(264)},
        {4, 84, true, true, {{RouteKind::NetService, 25, 0, 84, nullptr}}, {RouteKind::NetService, 25, 0, 84, nullptr}, exactly(84)},
        {5, 716, true, true, {{RouteKind::NetService, 3, 0, 716, nullptr}}, {RouteKind::NetService, 3, 0, 716, nullptr}, exactly(716)},
        {6, 716, false, true, {}, {RouteKind::NetService, 1006, 0, 716, nullptr}, writeOnly()},
        {7, 472, true, true, {{RouteKind::NetService, 12, 0, 472, nullptr}}, {RouteKind::NetService, 12, 0, 472, nullptr}, exactly(472)},
        {8, 2048, true, true, {{RouteKind::NetService, 1001, 0, 324, nullptr}, {RouteKind::NetService, 2, 324, 1680, nullptr}}, {RouteKind::NetService, 2, 324, 1680, nullptr}, exactly(2048)},
        {9, 44, true, false, {{RouteKind::DeviceCommand, 266, 0, 44, nullptr}}, {}, anyLength(ReplyRoute::DdnsStatus)},
        {10, 2048, false, true, {}, {RouteKind::DeviceCommand, 229, 324, 1680, nullptr}, writeOnly()},
        {11, 212, true, true, {{RouteKind::NetService, 6, 0, 212, nullptr}}, {RouteKind::NetService, 6, 0, 212, nullptr}, exactly(212)},
        {12, 3024, true, true, {{RouteKind::Record, SW_NET_CONFIG_INFO, 0, 3024, nullptr}}, {RouteKind::NetService, 19, 0, 3024, nullptr}, exactly(3024)},
        {13, 516, true, true, {{RouteKind::NetService, 0, 0, 516, nullptr}}, {RouteKind::NetService, 0, 0, 516, nullptr}, exactly(516)},
        {16, 216, true, true, {{RouteKind::NetService, 5, 0, 216, nullptr}}, {RouteKind::NetService, 5, 0, 216, nullptr}, exactly(216)},
        {17, 1720, true, true, {{RouteKind::NetService, 8, 0, 1720, nullptr}}, {RouteKind::NetService, 8, 0, 1720, nullptr}, exactly(1720)},
        {18, 464, true, true, {{RouteKind::NetService, 9, 0, 464, nullptr}}, {RouteKind::NetService, 9, 0, 464, nullptr}, exactly(464)},
        {19, 208, true, true, {{RouteKind::NetService, 10, 0, 208, nullptr}}, {RouteKind::NetService, 10, 0, 208, nullptr}, exactly(208)},
        {20, 16, true, true, {{RouteKind::NetService, 11, 0, 16, nullptr}}, {RouteKind::NetService, 11, 0, 16, nullptr}, exactly(16)},
        {21, 452, true, true, {{RouteKind::NetService, 13, 0, 452, nullptr}}, {RouteKind::NetService, 13, 0, 452, nullptr}, exactly(452)},
        {22, 4484, true, false, {{RouteKind::Record, SW_SDK_NetWifiDeviceAll, 0, 4484, nullptr}}, {}, exactly(4484, ReplyRoute::WifiDevices)},
        {23, 1380, true, true, {{RouteKind::NetService, 14, 0, 1380, nullptr}}, {RouteKind::NetService, 14, 0, 1380, nullptr}, exactly(1380)},
        {24, 232, true, true, {{RouteKind::NetService, 29, 0, 232, nullptr}}, {RouteKind::NetService, 29, 0, 232, nullptr}, exactly(232)},
        {25, 4, false, true, {}, {RouteKind::NetService, 1005, 0, 4, nullptr}, writeOnly()},
        {26, 56, true, true, {{RouteKind::NetService, 20, 0, 56, nullptr}}, {RouteKind::NetService, 20, 0, 56, nullptr}, exactly(56)},
        {27, 140, true, true, {{RouteKind::NetService, 21, 0, 140, nullptr}}, {RouteKind::NetService, 21, 0, 140, nullptr}, exactly(140)},
        {28, 228, true, true, {{RouteKind::NetService, 32, 0, 228, nullptr}}, {RouteKind::NetService, 32, 0, 228, nullptr}, exactly(228)},
        {29, 140, true, true, {{RouteKind::NetService, 24, 0, 140, nullptr}}, {RouteKind::NetService, 24, 0, 140, nullptr}, exactly(140)},
        {30, 2104, true, true, {{RouteKind::NetService, -1004, 0, 2104, nullptr}}, {RouteKind::NetService, -1004, 0, 2104, nullptr}, exactly(2104)},
        {31, 144, true, true, {{RouteKind::NetService, 23, 0, 144, nullptr}}, {RouteKind::NetService, 23, 0, 144, nullptr}, exactly(144)},
        {32, 9064, true, true, {{RouteKind::NetService, 28, 0, 9064, nullptr}}, {RouteKind::NetService, 28, 0, 9064, nullptr}, exactly(9064)},
        {33, 212, true, true, {{RouteKind::NetService, 26, 0, 212, nullptr}}, {RouteKind::NetService, 26, 0, 212, nullptr}, exactly(212)},
        {34, 168, true, true, {{RouteKind::NetService, 45, 0, 168, nullptr}}, {RouteKind::NetService, 45, 0, 168, nullptr}, exactly(168)},
        {35, 392, true, true, {{RouteKind::NetService, 35, 0, 392, nullptr}}, {RouteKind::NetService, 35, 0, 392, nullptr}, anyLength()},
        {36, 5224, true, true, {{RouteKind::Record, SW_STORAGEDEVICEINFO_CONFIG, 0, 5224, nullptr}}, {RouteKind::Record, SW_STORAGEDEVICEINFO_CONFIG, 0, 5224, nullptr}, exactly(5224)},
        {37, 1372, true, true, {{RouteKind::Record, SW_RECORDSETTING_CONFIG, 0, 1372, nullptr}}, {RouteKind::Record, SW_RECORDSETTING_CONFIG, 0, 1372, nullptr}, exactly(1372)},
        {38, 1356, true, true, {{RouteKind::Record, SW_SDK_SnapshotConfig, 0, 1356, nullptr}}, {RouteKind::Record, SW_SDK_SnapshotConfig, 0, 1356, nullptr}, exactly(1356)},
        {39, 8812, true, true, {{RouteKind::Record, SW_GENERAL_CONFIG_INFO, 0, 8812, nullptr}}, {RouteKind::Record, SW_GENERAL_CONFIG_INFO, 0, 8812, nullptr}, exactly(8812)},
        {40, 14, true, true, {{RouteKind::Record, SW_RESUME_DEFAULT_INFO, 0, 14, nullptr}}, {RouteKind::Record, SW_RESUME_DEFAULT_INFO, 0, 14, nullptr}, exactly(14)},
        {41, 3917152, true, true, {{RouteKind::Record, SW_ENCODE_CONFIG_INFO, 0, 3917152, nullptr}}, {RouteKind::Record, SW_ENCODE_CONFIG_INFO, 0, 3917152, nullptr}, exactly(3917152)},
        {42, 1376640, true, true, {{RouteKind::Record, SW_OUTPUT_MODE_CONFIG_INFO, 0, 1376640, nullptr}, {RouteKind::Record, SW_GENERAL_CONFIG_INFO, 1367824, 8812, nullptr}}, {RouteKind::Record, SW_OUTPUT_MODE_CONFIG_INFO, 0, 1376640, nullptr}, exactly(1376640)},
        {43, 3917152, true, true, {{RouteKind::Record, SW_ENCODE_CONFIG_INFO, 0, 3917152, nullptr}}, {RouteKind::Record, SW_ENCODE_CONFIG_INFO, 0, 3917152, nullptr}, exactly(3917152)},
        {44, 17172, true, true, {{RouteKind::Record, SW_PTZ_CONFIG_INFO, 0, 17172, nullptr}}, {RouteKind::Record, SW_PTZ_CONFIG_INFO, 0, 17172, nullptr}, exactly(17172)},
        {45, 90872, true, true, {{RouteKind::Record, SW_CAMERA_PARAM_INFO, 0, 90872, nullptr}}, {RouteKind::Record, SW_CAMERA_PARAM_INFO, 0, 90872, nullptr}, exactly(90872)},
        {46, 12848, true, true, {{RouteKind::Record, SW_ABNORMAL_ALARM_CONFIG_INFO, 0, 12848, nullptr}}, {RouteKind::Record, SW_ABNORMAL_ALARM_CONFIG_INFO, 0, 12848, nullptr}, exactly(12848)},
        {47, 88220, true, true, {{RouteKind::Record, SW_MOTION_ALARM_CONFIG_INFO, 0, 88220, nullptr}}, {RouteKind::Record, SW_MOTION_ALARM_CONFIG_INFO, 0, 88220, nullptr}, exactly(88220)},
        {48, 2584, true, true, {{RouteKind::Record, SW_SHELTER_ALARM_CONFIG_INFO, 0, 2584, nullptr}}, {RouteKind::Record, SW_SHELTER_ALARM_CONFIG_INFO, 0, 2584, nullptr}, exactly(2584)},
        {49, 2580, true, true, {{RouteKind::Record, SW_VIDEO_LOSS_ALARM_CONFIG_INFO, 0, 2580, nullptr}}, {RouteKind::Record, SW_VIDEO_LOSS_ALARM_CONFIG_INFO, 0, 2580, nullptr}, exactly(2580)},
        {50, 166692, true, true, {{RouteKind::Record, SW_ALARM_IN_CONFIG_INFO, 0, 166692, nullptr}}, {RouteKind::Record, SW_ALARM_IN_CONFIG_INFO, 0, 166692, nullptr}, exactly(166692, ReplyRoute::UpdateConfig, true)},
        {51, 528, true, true, {{RouteKind::Record, SW_ALARM_OUT_CONFIG_INFO, 0, 528, nullptr}}, {RouteKind::Record, SW_ALARM_OUT_CONFIG_INFO, 0, 528, nullptr}, exactly(528)},
        {52, 0, true, false, {{RouteKind::Core, 0, 0, 0, nullptr}}, {}, anyLength(ReplyRoute::BitRateValue)},
        {53, 0, true, false, {{RouteKind::Core, 0, 0, 0, nullptr}}, {}, anyLength(ReplyRoute::BitRateValue)},
        {54, 721972, true, false, {{RouteKind::Record, SW_USER_MANAGE_INFO, 0, 721972, nullptr}}, {}, exactly(721972)},
        {55, 6536, false, true, {}, {RouteKind::Record, SW_USER_INFO, 0, 6536, nullptr}, writeOnly()},
        {56, 6468, false, true, {}, {RouteKind::Record, SW_USER_GROUP_INFO, 0, 6468, nullptr}, writeOnly()},
        {57, 6568, false, true, {}, {RouteKind::Record, SW_CONF_MODIFYUSER, 0, 6568, nullptr}, writeOnly()},
        {58, 6500, false, true, {}, {RouteKind::Record, SW_CONF_MODIFYGROUP, 0, 6500, nullptr}, writeOnly()},
        {59, 96, false, true, {}, {RouteKind::Record, SW_CONF_MODIFY_PSW, 0, 96, nullptr}, writeOnly()},
        {60, 6536, false, true, {}, {RouteKind::Core, 0, 0, 0, nullptr}, writeOnly()},
        {61, 6468, false, true, {}, {RouteKind::Core, 0, 0, 0, nullptr}, writeOnly()},
        {62, 721972, true, false, {{RouteKind::Record, SW_USER_MANAGE_INFO, 0, 721972, nullptr}}, {}, exactly(721972, ReplyRoute::UserManagerInfo)},
        {63, 1239336, true, true, {{RouteKind::Record, SW_DIGIT_CHANNEL_CONFIG_INFO, 0, 1239336, nullptr}}, {RouteKind::Record, SW_DIGIT_CHANNEL_CONFIG_INFO, 0, 1239336, nullptr}, exactly(1239336)},
        {64, 216, true, false, {{RouteKind::Record, SW_DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO, 0, 216, nullptr}}, {}, exactly(216, ReplyRoute::RemoteChannelConfig)},
        {65, 72000, true, false, {{RouteKind::Record, SW_SDK_CONFIG_NET_COMMON, 0, 72000, nullptr}}, {}, anyLength(ReplyRoute::RemoteChannelSearch)},
        {66, 220, false, true, {}, {RouteKind::Record, SW_SDK_IPSetCfg, 0, 220, nullptr}, writeOnly()},
        {67, 3308, true, true, {{RouteKind::Record, SW_UART_CONFIG_INFO, 0, 3308, nullptr}}, {RouteKind::Record, SW_UART_CONFIG_INFO, 0, 3308, nullptr}, exactly(3308)},
        {68, 3084, true, true, {{RouteKind::Record, SW_AUTOMAINTAIN_CONFIG, 0, 96, nullptr}, {RouteKind::Record, SW_UPGRADE_CONFIG, 96, 2988, nullptr}}, {RouteKind::Record, SW_AUTOMAINTAIN_CONFIG, 0, 96, nullptr}, exactly(3084)},
        {69, 65604, true, true, {{RouteKind::Record, SW_DEVICEIMPORTANDEXPORT_CONFIG, 0, 65604, nullptr}}, {RouteKind::Record, SW_DEVICEIMPORTANDEXPORT_CONFIG, 0, 65604, nullptr}, exactly(65604, ReplyRoute::ExportConfig)},
        {70, 13696, true, false, {{RouteKind::Record, SW_SDK_NetDecorderChnStatusAll, 0, 13696, nullptr}}, {}, exactly(13696)},
        {71, 4696, true, true, {{RouteKind::Record, SW_CHANNEL_MODE_CONFIG, 0, 4696, nullptr}}, {RouteKind::Record, SW_CHANNEL_MODE_CONFIG, 0, 4696, nullptr}, anyLength()},
        {72, 2736, true, true, {{RouteKind::Record, SW_PLATE_CHECK_ALARM_CONFIG_INFO, 0, 2736, nullptr}}, {RouteKind::Record, SW_PLATE_CHECK_ALARM_CONFIG_INFO, 0, 2736, nullptr}, exactly(2736)},
        {73, 2588, true, true, {{RouteKind::Record, SW_BLUR_CHECK_ALARM_CONFIG_INFO, 0, 2588, nullptr}}, {RouteKind::Record, SW_BLUR_CHECK_ALARM_CONFIG_INFO, 0, 2588, nullptr}, exactly(2588)},
        {74, 2596, true, true, {{RouteKind::Record, SW_FACE_CHECK_ALARM_CONFIG_INFO, 0, 2596, nullptr}}, {RouteKind::Record, SW_FACE_CHECK_ALARM_CONFIG_INFO, 0, 2596, nullptr}, exactly(2596)},
        {75, 4016, true, true, {{RouteKind::Record, SW_SAFE_QUESTION_INFO, 0, 4016, nullptr}}, {RouteKind::Record, SW_SAFE_QUESTION_INFO, 0, 4016, nullptr}, anyLength()},
        {76, 14176, true, true, {{RouteKind::Record, SW_VIDEO_ANALYSE_ALARM_CONFIG_INFO, 0, 14176, nullptr}}, {RouteKind::Record, SW_VIDEO_ANALYSE_ALARM_CONFIG_INFO, 0, 14176, nullptr}, exactly(14176)},
        {93, 0, false, true, {}, {RouteKind::DeviceCommand, 93, 0, 0, nullptr}, writeOnly()},
        {188, 84, true, true, {{RouteKind::DeviceCommand, 188, 0, 84, nullptr}}, {RouteKind::DeviceCommand, 188, 0, 84, nullptr}, anyLength()},
        {252, 591112, true, true, {{RouteKind::Record, SW_SNAPSCHDULE_CONFIG, 0, 591112, nullptr}}, {RouteKind::Record, SW_SNAPSCHDULE_CONFIG, 0, 591112, nullptr}, exactly(591112)},
        {308, 516, true, true, {{RouteKind::None, 0, 0, 0, nullptr}}, {RouteKind::None, 0, 0, 0, nullptr}, anyLength()},
        {309, 168, true, false, {{RouteKind::None, 0, 0, 0, nullptr}}, {}, anyLength()},
        {340, 2, true, true, {{RouteKind::DeviceCommand, 340, 0, 2, nullptr}}, {RouteKind::DeviceCommand, 340, 0, 2, nullptr}, anyLength()},
        {343, 528, false, true, {}, {RouteKind::Core, 0, 0, 0, nullptr}, writeOnly()},
        {344, 2596, true, true, {{RouteKind::Record, SW_FACEMOTION_CHECK_ALARM_CONFIG_INFO, 0, 2596, nullptr}}, {RouteKind::Record, SW_FACEMOTION_CHECK_ALARM_CONFIG_INFO, 0, 2596, nullptr}, anyLength()},
        {345, 9216, true, true, {{RouteKind::DeviceCommand, 328, 0, 9216, nullptr}}, {RouteKind::DeviceCommand, 328, 0, 9216, nullptr}, anyLength()},
        {346, 0, false, true, {}, {RouteKind::Core, 0, 0, 0, nullptr}, writeOnly()},
        {500, 88220, true, false, {{RouteKind::Record, SW_MOTION_ALARM_CONFIG_INFO, 0, 88220, nullptr}}, {}, anyLength()},
        {501, 88220, true, false, {{RouteKind::Record, SW_MOTION_ALARM_CONFIG_INFO, 0, 88220, nullptr}}, {}, anyLength()},
        {502, 88220, true, false, {{RouteKind::Record, SW_MOTION_ALARM_CONFIG_INFO, 0, 88220, nullptr}}, {}, anyLength()},
        {503, 88220, true, false, {{RouteKind::Record, SW_MOTION_ALARM_CONFIG_INFO, 0, 88220, nullptr}}, {}, anyLength()},
        {504, 2564, true, true, {{RouteKind::Json, 0, 0, 2564, "fVideo.Volume"}}, {RouteKind::Json, 0, 0, 2564, "fVideo.Volume"}, anyLength()},
        {505, 2564, true, true, {{RouteKind::Json, 0, 0, 2564, "fVideo.Volume"}}, {RouteKind::Json, 0, 0, 2564, "fVideo.Volume"}, anyLength()},
        {506, 2564, true, true, {{RouteKind::Json, 0, 0, 2564, "fVideo.Volume"}}, {RouteKind::Json, 0, 0, 2564, "fVideo.Volume"}, anyLength()},
        {507, 2564, true, true, {{RouteKind::Json, 0, 0, 2564, "fVideo.Volume"}}, {RouteKind::Json, 0, 0, 2564, "fVideo.Volume"}, anyLength()},
    };
    return table;
}

const ConfigCommand *findConfigCommand(int id)
{
    for (const ConfigCommand &command : configCommands())
        if (command.id == id)
            return &command;
    return nullptr;
}

const ConfigCommand *findConfigCommand(int id, int form)
{
    static const ConfigCommand extendedSearch = {
        DeviceSearchCommand, 143364, true, false,
        {{RouteKind::Record, SW_SDK_NetDevList, 0, 143364, nullptr}}, {}, anyLength(ReplyRoute::RemoteChannelSearch)};
    if (id == DeviceSearchCommand && form != -1)
        return &extendedSearch;
    return findConfigCommand(id);
}

int routeSize(RouteKind kind, int number)
{
    for (const ConfigCommand &command : configCommands()) {
        for (const RoutePart &part : command.read)
            if (part.kind == kind && part.number == number && part.length > 0)
                return part.length;
        if (command.write.kind == kind && command.write.number == number && command.write.length > 0)
            return command.write.length;
    }
    return 0;
}

} // namespace configtable
