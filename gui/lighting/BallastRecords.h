#pragma once

// The lighting controller's records, exchanged whole as byte buffers through
// the recorder's device configuration commands: the core library passes them
// on unchanged, so their sizes and offsets are fixed here and checked below.
// Integers are 32-bit little-endian; temperatures are degrees Celsius.
#include <cstddef>
#include <cstdint>
#include <type_traits>

// Device configuration commands of the controller; both use channel -1.
constexpr int kBallastConfigCommand = 308; // Tavrin_EBM_CfgAll, read and write
constexpr int kBallastStatusCommand = 309; // Tavrin_EBMSensorInfo, read
constexpr int kBallastAllChannels = -1;
constexpr int kBallastChannelCount = 4;
// A sensor value that the controller could not read.
constexpr int32_t kBallastNoReading = -1000;

// One control channel.
struct Tavrin_EBM_Cfg
{
    char name[32] = {};        // GBK, NUL-terminated; empty keeps the default title
    int8_t onHour = 0;         // switch-on time
    int8_t onMinute = 0;
    uint8_t reserved34[2] = {};
    int8_t offHour = 0;        // switch-off time
    int8_t offMinute = 0;
    uint8_t reserved38[2] = {};
    int32_t statusCode = 0;    // 224 or 225: the control value is in alarm
    int32_t mode = 0;          // mode word (BallastMode)
    int32_t tempSetpoint = 0;  // protect temperature
    int32_t illumSetpoint = 0; // lux
    int32_t gearA = 0;         // power gears, percent
    int32_t gearB = 0;
    int32_t gearC = 0;
    int32_t gearD = 0;
    int32_t power = 0;         // hundredths of a percent; 0 or 255 off
    int32_t tempModel = 0;     // index of the dialog's model list
    int32_t illumModel = 0;
    uint8_t reserved84[12] = {};
};

// The whole controller configuration.
struct Tavrin_EBM_CfgAll
{
    int32_t clockYear = 0; // controller clock, year - 2000
    int32_t clockMonth = 0;
    int32_t clockDay = 0;
    int32_t clockHour = 0;
    int32_t clockMinute = 0;
    uint8_t reserved20[44] = {};
    char version[3] = {};    // firmware version, three characters
    uint8_t reserved67[29] = {};
    int32_t channelIndex = 0; // channel 0-3 a read or write concerns, -1 all
    uint8_t requestFlag = 0;  // 1 reads and power changes, 0 full settings
    uint8_t reserved101[3] = {};
    Tavrin_EBM_Cfg channels[kBallastChannelCount];
    uint8_t reserved488[28] = {};
};

// The controller's status: sensors, and per channel what it runs.
struct Tavrin_EBMSensorInfo
{
    int32_t illum1 = 0; // lux
    int32_t illum2 = 0;
    int32_t temp1 = 0;
    int32_t temp2 = 0;
    int32_t humidity = 0; // percent
    uint8_t rs485Ok = 0;  // nonzero: the RS-485 bus works
    uint8_t reserved21[3] = {};
    int32_t mode[kBallastChannelCount] = {};
    int32_t power[kBallastChannelCount] = {};
    int32_t statusCode[kBallastChannelCount] = {};
    int32_t onTime[kBallastChannelCount] = {};  // hour * 100 + minute
    int32_t offTime[kBallastChannelCount] = {};
    int32_t tempSetpoint[kBallastChannelCount] = {};
    int32_t illumSetpoint[kBallastChannelCount] = {};
    int32_t clockYear = 0; // controller clock, year - 2000
    int32_t clockMonth = 0;
    int32_t clockDay = 0;
    int32_t clockHour = 0;
    int32_t clockMinute = 0;
    uint8_t reserved156[12] = {};
};

// Layout checks: every size and stated offset.
#define BALLAST_RECORD(T, size)                                                   \
    static_assert(sizeof(T) == (size), #T " size");                              \
    static_assert(std::is_trivially_copyable_v<T>, #T " is copied with memcpy"); \
    static_assert(std::has_unique_object_representations_v<T>, #T " padding")
#define BALLAST_AT(T, field, offset) static_assert(offsetof(T, field) == (offset), #T "::" #field)

BALLAST_RECORD(Tavrin_EBM_Cfg, 96);
BALLAST_AT(Tavrin_EBM_Cfg, name, 0);
BALLAST_AT(Tavrin_EBM_Cfg, onHour, 32);
BALLAST_AT(Tavrin_EBM_Cfg, onMinute, 33);
BALLAST_AT(Tavrin_EBM_Cfg, offHour, 36);
BALLAST_AT(Tavrin_EBM_Cfg, offMinute, 37);
BALLAST_AT(Tavrin_EBM_Cfg, statusCode, 40);
BALLAST_AT(Tavrin_EBM_Cfg, mode, 44);
BALLAST_AT(Tavrin_EBM_Cfg, tempSetpoint, 48);
BALLAST_AT(Tavrin_EBM_Cfg, illumSetpoint, 52);
BALLAST_AT(Tavrin_EBM_Cfg, gearA, 56);
BALLAST_AT(Tavrin_EBM_Cfg, gearB, 60);
BALLAST_AT(Tavrin_EBM_Cfg, gearC, 64);
BALLAST_AT(Tavrin_EBM_Cfg, gearD, 68);
BALLAST_AT(Tavrin_EBM_Cfg, power, 72);
BALLAST_AT(Tavrin_EBM_Cfg, tempModel, 76);
BALLAST_AT(Tavrin_EBM_Cfg, illumModel, 80);
BALLAST_AT(Tavrin_EBM_Cfg, reserved84, 84);

BALLAST_RECORD(Tavrin_EBM_CfgAll, 516);
BALLAST_AT(Tavrin_EBM_CfgAll, clockYear, 0);
BALLAST_AT(Tavrin_EBM_CfgAll, clockMonth, 4);
BALLAST_AT(Tavrin_EBM_CfgAll, clockDay, 8);
BALLAST_AT(Tavrin_EBM_CfgAll, clockHour, 12);
BALLAST_AT(Tavrin_EBM_CfgAll, clockMinute, 16);
BALLAST_AT(Tavrin_EBM_CfgAll, version, 64);
BALLAST_AT(Tavrin_EBM_CfgAll, channelIndex, 96);
BALLAST_AT(Tavrin_EBM_CfgAll, requestFlag, 100);
BALLAST_AT(Tavrin_EBM_CfgAll, channels, 104);
BALLAST_AT(Tavrin_EBM_CfgAll, reserved488, 488);

BALLAST_RECORD(Tavrin_EBMSensorInfo, 168);
BALLAST_AT(Tavrin_EBMSensorInfo, illum1, 0);
BALLAST_AT(Tavrin_EBMSensorInfo, illum2, 4);
BALLAST_AT(Tavrin_EBMSensorInfo, temp1, 8);
BALLAST_AT(Tavrin_EBMSensorInfo, temp2, 12);
BALLAST_AT(Tavrin_EBMSensorInfo, humidity, 16);
BALLAST_AT(Tavrin_EBMSensorInfo, rs485Ok, 20);
BALLAST_AT(Tavrin_EBMSensorInfo, mode, 24);
BALLAST_AT(Tavrin_EBMSensorInfo, power, 40);
BALLAST_AT(Tavrin_EBMSensorInfo, statusCode, 56);
BALLAST_AT(Tavrin_EBMSensorInfo, onTime, 72);
BALLAST_AT(Tavrin_EBMSensorInfo, offTime, 88);
BALLAST_AT(Tavrin_EBMSensorInfo, tempSetpoint, 104);
BALLAST_AT(Tavrin_EBMSensorInfo, illumSetpoint, 120);
BALLAST_AT(Tavrin_EBMSensorInfo, clockYear, 136);
BALLAST_AT(Tavrin_EBMSensorInfo, clockMinute, 152);
BALLAST_AT(Tavrin_EBMSensorInfo, reserved156, 156);

#undef BALLAST_RECORD
#undef BALLAST_AT
