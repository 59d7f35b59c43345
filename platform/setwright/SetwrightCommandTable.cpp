#include "SetwrightCommandTable.h"

#include "SetwrightRecords.h"

namespace setwright {

// Notes on routes that are more than one plain call:
//  8: the read gathers service 1001 (324 bytes) and service 2 (1680 bytes).
// 10: device command 229 with the 1680 bytes from offset 324.
// 12: read the network record, write through service 19.
// 36, 40: the write is a disk control and a restore of defaults.
// 41/42/43/63: the core library also reads the general record and code-stream values.
// 52, 53, 60, 61, 188 and 345 (writes), 343, 346: handled by the core library.
// 65: 72000 bytes for a local search; with a search protocol flag the read is
//     SDK_NetDevList (143364 bytes) instead.
// 68: automatic maintenance, then the upgrade record from offset 96.
// 308, 309: no route; a read answers 0, a write is not supported.
const std::vector<ConfigCommand> &configCommands()
{
    static const std::vector<ConfigCommand> table = {
        {0, 208, true, false, {{RouteKind::Record, SW_SDK_SystemFunction, 0, 208, nullptr}}, {}},
        {1, 1076, true, false, {{RouteKind::Record, SW_SYSTEM_VIRSION_INFO, 0, 1076, nullptr}}, {}},
        {2, 3024, true, true, {{RouteKind::Record, SW_NET_CONFIG_INFO, 0, 3024, nullptr}}, {RouteKind::Record, SW_NET_CONFIG_INFO, 0, 3024, nullptr}},
        {3, 264, true, true, {{RouteKind::NetService, 22, 0, 264, nullptr}}, {RouteKind::NetService, 22, 0, 264, nullptr}},
        {4, 84, true, true, {{RouteKind::NetService, 25, 0, 84, nullptr}}, {RouteKind::NetService, 25, 0, 84, nullptr}},
        {5, 716, true, true, {{RouteKind::NetService, 3, 0, 716, nullptr}}, {RouteKind::NetService, 3, 0, 716, nullptr}},
        {6, 716, false, true, {}, {RouteKind::NetService, 1006, 0, 716, nullptr}},
        {7, 472, true, true, {{RouteKind::NetService, 12, 0, 472, nullptr}}, {RouteKind::NetService, 12, 0, 472, nullptr}},
        {8, 2048, true, true, {{RouteKind::NetService, 1001, 0, 324, nullptr}, {RouteKind::NetService, 2, 324, 1680, nullptr}}, {RouteKind::NetService, 2, 324, 1680, nullptr}},
        {9, 44, true, false, {{RouteKind::DeviceCommand, 266, 0, 44, nullptr}}, {}},
        {10, 2048, false, true, {}, {RouteKind::DeviceCommand, 229, 324, 1680, nullptr}},
        {11, 212, true, true, {{RouteKind::NetService, 6, 0, 212, nullptr}}, {RouteKind::NetService, 6, 0, 212, nullptr}},
        {12, 3024, true, true, {{RouteKind::Record, SW_NET_CONFIG_INFO, 0, 3024, nullptr}}, {RouteKind::NetService, 19, 0, 3024, nullptr}},
        {13, 516, true, true, {{RouteKind::NetService, 0, 0, 516, nullptr}}, {RouteKind::NetService, 0, 0, 516, nullptr}},
        {16, 216, true, true, {{RouteKind::NetService, 5, 0, 216, nullptr}}, {RouteKind::NetService, 5, 0, 216, nullptr}},
        {17, 1720, true, true, {{RouteKind::NetService, 8, 0, 1720, nullptr}}, {RouteKind::NetService, 8, 0, 1720, nullptr}},
        {18, 464, true, true, {{RouteKind::NetService, 9, 0, 464, nullptr}}, {RouteKind::NetService, 9, 0, 464, nullptr}},
        {19, 208, true, true, {{RouteKind::NetService, 10, 0, 208, nullptr}}, {RouteKind::NetService, 10, 0, 208, nullptr}},
        {20, 16, true, true, {{RouteKind::NetService, 11, 0, 16, nullptr}}, {RouteKind::NetService, 11, 0, 16, nullptr}},
        {21, 452, true, true, {{RouteKind::NetService, 13, 0, 452, nullptr}}, {RouteKind::NetService, 13, 0, 452, nullptr}},
        {22, 4484, true, false, {{RouteKind::Record, SW_SDK_NetWifiDeviceAll, 0, 4484, nullptr}}, {}},
        {23, 1380, true, true, {{RouteKind::NetService, 14, 0, 1380, nullptr}}, {RouteKind::NetService, 14, 0, 1380, nullptr}},
        {24, 232, true, true, {{RouteKind::NetService, 29, 0, 232, nullptr}}, {RouteKind::NetService, 29, 0, 232, nullptr}},
        {25, 4, false, true, {}, {RouteKind::NetService, 1005, 0, 4, nullptr}},
        {26, 56, true, true, {{RouteKind::NetService, 20, 0, 56, nullptr}}, {RouteKind::NetService, 20, 0, 56, nullptr}},
        {27, 140, true, true, {{RouteKind::NetService, 21, 0, 140, nullptr}}, {RouteKind::NetService, 21, 0, 140, nullptr}},
        {28, 228, true, true, {{RouteKind::NetService, 32, 0, 228, nullptr}}, {RouteKind::NetService, 32, 0, 228, nullptr}},
        {29, 140, true, true, {{RouteKind::NetService, 24, 0, 140, nullptr}}, {RouteKind::NetService, 24, 0, 140, nullptr}},
        {30, 2104, true, true, {{RouteKind::NetService, -1004, 0, 2104, nullptr}}, {RouteKind::NetService, -1004, 0, 2104, nullptr}},
        {31, 144, true, true, {{RouteKind::NetService, 23, 0, 144, nullptr}}, {RouteKind::NetService, 23, 0, 144, nullptr}},
        {32, 9064, true, true, {{RouteKind::NetService, 28, 0, 9064, nullptr}}, {RouteKind::NetService, 28, 0, 9064, nullptr}},
        {33, 212, true, true, {{RouteKind::NetService, 26, 0, 212, nullptr}}, {RouteKind::NetService, 26, 0, 212, nullptr}},
        {34, 168, true, true, {{RouteKind::NetService, 45, 0, 168, nullptr}}, {RouteKind::NetService, 45, 0, 168, nullptr}},
        {35, 392, true, true, {{RouteKind::NetService, 35, 0, 392, nullptr}}, {RouteKind::NetService, 35, 0, 392, nullptr}},
        {36, 5224, true, true, {{RouteKind::Record, SW_STORAGEDEVICEINFO_CONFIG, 0, 5224, nullptr}}, {RouteKind::Record, SW_STORAGEDEVICEINFO_CONFIG, 0, 5224, nullptr}},
        {37, 1372, true, true, {{RouteKind::Record, SW_RECORDSETTING_CONFIG, 0, 1372, nullptr}}, {RouteKind::Record, SW_RECORDSETTING_CONFIG, 0, 1372, nullptr}},
        {38, 1356, true, true, {{RouteKind::Record, SW_SDK_SnapshotConfig, 0, 1356, nullptr}}, {RouteKind::Record, SW_SDK_SnapshotConfig, 0, 1356, nullptr}},
        {39, 8812, true, true, {{RouteKind::Record, SW_GENERAL_CONFIG_INFO, 0, 8812, nullptr}}, {RouteKind::Record, SW_GENERAL_CONFIG_INFO, 0, 8812, nullptr}},
        {40, 14, true, true, {{RouteKind::Record, SW_RESUME_DEFAULT_INFO, 0, 14, nullptr}}, {RouteKind::Record, SW_RESUME_DEFAULT_INFO, 0, 14, nullptr}},
        {41, 3917152, true, true, {{RouteKind::Record, SW_ENCODE_CONFIG_INFO, 0, 3917152, nullptr}}, {RouteKind::Record, SW_ENCODE_CONFIG_INFO, 0, 3917152, nullptr}},
        {42, 1376640, true, true, {{RouteKind::Record, SW_OUTPUT_MODE_CONFIG_INFO, 0, 1376640, nullptr}}, {RouteKind::Record, SW_OUTPUT_MODE_CONFIG_INFO, 0, 1376640, nullptr}},
        {43, 3917152, true, true, {{RouteKind::Record, SW_ENCODE_CONFIG_INFO, 0, 3917152, nullptr}}, {RouteKind::Record, SW_ENCODE_CONFIG_INFO, 0, 3917152, nullptr}},
        {44, 17172, true, true, {{RouteKind::Record, SW_PTZ_CONFIG_INFO, 0, 17172, nullptr}}, {RouteKind::Record, SW_PTZ_CONFIG_INFO, 0, 17172, nullptr}},
        {45, 90872, true, true, {{RouteKind::Record, SW_CAMERA_PARAM_INFO, 0, 90872, nullptr}}, {RouteKind::Record, SW_CAMERA_PARAM_INFO, 0, 90872, nullptr}},
        {46, 12848, true, true, {{RouteKind::Record, SW_ABNORMAL_ALARM_CONFIG_INFO, 0, 12848, nullptr}}, {RouteKind::Record, SW_ABNORMAL_ALARM_CONFIG_INFO, 0, 12848, nullptr}},
        {47, 88220, true, true, {{RouteKind::Record, SW_MOTION_ALARM_CONFIG_INFO, 0, 88220, nullptr}}, {RouteKind::Record, SW_MOTION_ALARM_CONFIG_INFO, 0, 88220, nullptr}},
        {48, 2584, true, true, {{RouteKind::Record, SW_SHELTER_ALARM_CONFIG_INFO, 0, 2584, nullptr}}, {RouteKind::Record, SW_SHELTER_ALARM_CONFIG_INFO, 0, 2584, nullptr}},
        {49, 2580, true, true, {{RouteKind::Record, SW_VIDEO_LOSS_ALARM_CONFIG_INFO, 0, 2580, nullptr}}, {RouteKind::Record, SW_VIDEO_LOSS_ALARM_CONFIG_INFO, 0, 2580, nullptr}},
        {50, 166692, true, true, {{RouteKind::Record, SW_ALARM_IN_CONFIG_INFO, 0, 166692, nullptr}}, {RouteKind::Record, SW_ALARM_IN_CONFIG_INFO, 0, 166692, nullptr}},
        {51, 528, true, true, {{RouteKind::Record, SW_ALARM_OUT_CONFIG_INFO, 0, 528, nullptr}}, {RouteKind::Record, SW_ALARM_OUT_CONFIG_INFO, 0, 528, nullptr}},
        {52, 0, true, false, {{RouteKind::Core, 0, 0, 0, nullptr}}, {}},
        {53, 0, true, false, {{RouteKind::Core, 0, 0, 0, nullptr}}, {}},
        {54, 721972, true, false, {{RouteKind::Record, SW_USER_MANAGE_INFO, 0, 721972, nullptr}}, {}},
        {55, 6536, false, true, {}, {RouteKind::Record, SW_USER_INFO, 0, 6536, nullptr}},
        {56, 6468, false, true, {}, {RouteKind::Record, SW_USER_GROUP_INFO, 0, 6468, nullptr}},
        {57, 6536, false, true, {}, {RouteKind::Record, SW_CONF_MODIFYUSER, 0, 6536, nullptr}},
        {58, 6500, false, true, {}, {RouteKind::Record, SW_CONF_MODIFYGROUP, 0, 6500, nullptr}},
        {59, 96, false, true, {}, {RouteKind::Record, SW_CONF_MODIFY_PSW, 0, 96, nullptr}},
        {60, 6536, false, true, {}, {RouteKind::Core, 0, 0, 0, nullptr}},
        {61, 6468, false, true, {}, {RouteKind::Core, 0, 0, 0, nullptr}},
        {62, 721972, true, false, {{RouteKind::Record, SW_USER_MANAGE_INFO, 0, 721972, nullptr}}, {}},
        {63, 1239336, true, true, {{RouteKind::Record, SW_DIGIT_CHANNEL_CONFIG_INFO, 0, 1239336, nullptr}}, {RouteKind::Record, SW_DIGIT_CHANNEL_CONFIG_INFO, 0, 1239336, nullptr}},
        {64, 216, true, false, {{RouteKind::Record, SW_DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO, 0, 216, nullptr}}, {}},
        {65, 72000, true, false, {{RouteKind::Record, SW_SDK_CONFIG_NET_COMMON, 0, 72000, nullptr}}, {}},
        {66, 220, false, true, {}, {RouteKind::Record, SW_SDK_IPSetCfg, 0, 220, nullptr}},
        {67, 3308, true, true, {{RouteKind::Record, SW_UART_CONFIG_INFO, 0, 3308, nullptr}}, {RouteKind::Record, SW_UART_CONFIG_INFO, 0, 3308, nullptr}},
        {68, 3084, true, true, {{RouteKind::Record, SW_AUTOMAINTAIN_CONFIG, 0, 96, nullptr}, {RouteKind::Record, SW_UPGRADE_CONFIG, 96, 2988, nullptr}}, {RouteKind::Record, SW_AUTOMAINTAIN_CONFIG, 0, 96, nullptr}},
        {69, 65604, true, true, {{RouteKind::Record, SW_DEVICEIMPORTANDEXPORT_CONFIG, 0, 65604, nullptr}}, {RouteKind::Record, SW_DEVICEIMPORTANDEXPORT_CONFIG, 0, 65604, nullptr}},
        {70, 13696, true, false, {{RouteKind::Record, SW_SDK_NetDecorderChnStatusAll, 0, 13696, nullptr}}, {}},
        {71, 4696, true, true, {{RouteKind::Record, SW_CHANNEL_MODE_CONFIG, 0, 4696, nullptr}}, {RouteKind::Record, SW_CHANNEL_MODE_CONFIG, 0, 4696, nullptr}},
        {72, 2736, true, true, {{RouteKind::Record, SW_PLATE_CHECK_ALARM_CONFIG_INFO, 0, 2736, nullptr}}, {RouteKind::Record, SW_PLATE_CHECK_ALARM_CONFIG_INFO, 0, 2736, nullptr}},
        {73, 2588, true, true, {{RouteKind::Record, SW_BLUR_CHECK_ALARM_CONFIG_INFO, 0, 2588, nullptr}}, {RouteKind::Record, SW_BLUR_CHECK_ALARM_CONFIG_INFO, 0, 2588, nullptr}},
        {74, 2596, true, true, {{RouteKind::Record, SW_FACE_CHECK_ALARM_CONFIG_INFO, 0, 2596, nullptr}}, {RouteKind::Record, SW_FACE_CHECK_ALARM_CONFIG_INFO, 0, 2596, nullptr}},
        {75, 4016, true, true, {{RouteKind::Record, SW_SAFE_QUESTION_INFO, 0, 4016, nullptr}}, {RouteKind::Record, SW_SAFE_QUESTION_INFO, 0, 4016, nullptr}},
        {76, 14176, true, true, {{RouteKind::Record, SW_VIDEO_ANALYSE_ALARM_CONFIG_INFO, 0, 14176, nullptr}}, {RouteKind::Record, SW_VIDEO_ANALYSE_ALARM_CONFIG_INFO, 0, 14176, nullptr}},
        {93, 0, false, true, {}, {RouteKind::DeviceCommand, 93, 0, 0, nullptr}},
        {188, 84, true, true, {{RouteKind::DeviceCommand, 188, 0, 84, nullptr}}, {RouteKind::Core, 0, 0, 0, nullptr}},
        {252, 591112, true, true, {{RouteKind::Record, SW_SNAPSCHDULE_CONFIG, 0, 591112, nullptr}}, {RouteKind::Record, SW_SNAPSCHDULE_CONFIG, 0, 591112, nullptr}},
        {308, 516, true, true, {{RouteKind::None, 0, 0, 0, nullptr}}, {RouteKind::None, 0, 0, 0, nullptr}},
        {309, 168, true, false, {{RouteKind::None, 0, 0, 0, nullptr}}, {}},
        {340, 2, true, true, {{RouteKind::DeviceCommand, 340, 0, 2, nullptr}}, {RouteKind::DeviceCommand, 340, 0, 2, nullptr}},
        {343, 528, false, true, {}, {RouteKind::Core, 0, 0, 0, nullptr}},
        {344, 2596, true, true, {{RouteKind::Record, SW_FACEMOTION_CHECK_ALARM_CONFIG_INFO, 0, 2596, nullptr}}, {RouteKind::Record, SW_FACEMOTION_CHECK_ALARM_CONFIG_INFO, 0, 2596, nullptr}},
        {345, 9216, true, true, {{RouteKind::DeviceCommand, 328, 0, 9216, nullptr}}, {RouteKind::Core, 0, 0, 0, nullptr}},
        {346, 0, false, true, {}, {RouteKind::Core, 0, 0, 0, nullptr}},
        {500, 88220, true, false, {{RouteKind::Record, SW_MOTION_ALARM_CONFIG_INFO, 0, 88220, nullptr}}, {}},
        {501, 88220, true, false, {{RouteKind::Record, SW_MOTION_ALARM_CONFIG_INFO, 0, 88220, nullptr}}, {}},
        {502, 88220, true, false, {{RouteKind::Record, SW_MOTION_ALARM_CONFIG_INFO, 0, 88220, nullptr}}, {}},
        {503, 88220, true, false, {{RouteKind::Record, SW_MOTION_ALARM_CONFIG_INFO, 0, 88220, nullptr}}, {}},
        {504, 2564, true, true, {{RouteKind::Json, 0, 0, 2564, "fVideo.Volume"}}, {RouteKind::Json, 0, 0, 2564, "fVideo.Volume"}},
        {505, 2564, true, true, {{RouteKind::Json, 0, 0, 2564, "fVideo.Volume"}}, {RouteKind::Json, 0, 0, 2564, "fVideo.Volume"}},
        {506, 2564, true, true, {{RouteKind::Json, 0, 0, 2564, "fVideo.Volume"}}, {RouteKind::Json, 0, 0, 2564, "fVideo.Volume"}},
        {507, 2564, true, true, {{RouteKind::Json, 0, 0, 2564, "fVideo.Volume"}}, {RouteKind::Json, 0, 0, 2564, "fVideo.Volume"}},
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

} // namespace setwright
