#pragma once

// The device and channel being configured. The function panel is its only
// writer (when a device and channel are bound); every configuration page
// reads it to accept the replies of its own binding.
struct ConfigDeviceContext
{
    long deviceId = 0;            // 0: none bound
    char serialNumber[64] = {};   // cloud serial; not terminated when it fills all 64 bytes
    int deviceType = 0;           // 2: IP camera
    int channel = 0;              // -1: the device itself
    int analogChannels = 0;
    int digitalChannels = 0;
    int alarmInputs = 0;
    int alarmOutputs = 0;
    // The panel's 208-byte ability block (SDK_SystemFunction), one byte per
    // function; set once by the panel's constructor, refreshed by every read.
    char *abilities = nullptr;
};

extern ConfigDeviceContext g_configDeviceContext;

constexpr int kAbilityBlockSize = 208;

// Ability byte `index` of the bound device; 0 before the panel exists.
inline bool hasAbility(int index)
{
    return g_configDeviceContext.abilities && index >= 0 && index < kAbilityBlockSize
        && g_configDeviceContext.abilities[index] != 0;
}
