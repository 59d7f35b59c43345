#pragma once

#include <cstdint>

// One live window showing a device channel.
struct WindowBinding
{
    int32_t deviceId = 0;
    int32_t channel = 0;
    int32_t window = 0;
    int32_t stream = 0;         // 0 main, 1 sub
    uint8_t record = 0;
    uint8_t audio = 0;
};
