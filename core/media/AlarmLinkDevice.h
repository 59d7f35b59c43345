#pragma once

#include "AlarmLinkSettings.h"

#include <cstdint>
#include <map>
#include <memory>

namespace tavrin {

// The alarm linkage of one device channel: link settings per alarm kind.
class AlarmLinkDevice
{
public:
    AlarmLinkDevice() = default;
    AlarmLinkDevice(int32_t deviceId, int16_t channel, int16_t channelType);

    int32_t deviceId() const { return m_deviceId; }
    int16_t channel() const { return m_channel; }
    int16_t channelType() const { return m_channelType; }
    void setIdentity(int32_t deviceId, int16_t channel, int16_t channelType);

    // New settings with defaults under kind, replacing what was held there.
    AlarmLinkSettings *addSettings(int16_t kind);
    AlarmLinkSettings *getSettings(int16_t kind) const;
    bool hasSettings(int16_t kind) const { return getSettings(kind) != nullptr; }
    int removeSettings(int16_t kind);
    void clearSettings() { m_settings.clear(); }

    std::unique_ptr<AlarmLinkDevice> clone() const;

private:
    int32_t m_deviceId = 0;
    int16_t m_channel = 0;
    int16_t m_channelType = 0;
    std::map<int16_t, std::unique_ptr<AlarmLinkSettings>> m_settings;
};

} // namespace tavrin
