#pragma once

#include <cstdint>

// The device tree's record of one device, registered by device ID.
struct DeviceItemInfo
{
    void *treeItem = nullptr;   // the device's item in the tree
    int32_t deviceId = 0;
    int32_t talking = 0;        // non-zero while the device is in two-way talk
};
