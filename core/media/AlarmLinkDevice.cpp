#include "AlarmLinkDevice.h"

namespace tavrin {

AlarmLinkDevice::AlarmLinkDevice(int32_t deviceId, int16_t channel, int16_t channelType)
    : m_deviceId(deviceId), m_channel(channel), m_channelType(channelType)
{
}

void AlarmLinkDevice::setIdentity(int32_t deviceId, int16_t channel, int16_t channelType)
{
    m_deviceId = deviceId;
    m_channel = channel;
    m_channelType = channelType;
}

AlarmLinkSettings *AlarmLinkDevice::addSettings(int16_t kind)
{
    auto &slot = m_settings[kind];
    slot = std::make_unique<AlarmLinkSettings>(kind);
    return slot.get();
}

AlarmLinkSettings *AlarmLinkDevice::getSettings(int16_t kind) const
{
    const auto it = m_settings.find(kind);
    return it == m_settings.end() ? nullptr : it->second.get();
}

int AlarmLinkDevice::removeSettings(int16_t kind)
{
    return m_settings.erase(kind) ? 0 : -1;
}

std::unique_ptr<AlarmLinkDevice> AlarmLinkDevice::clone() const
{
    auto copy = std::make_unique<AlarmLinkDevice>(m_deviceId, m_channel, m_channelType);
    for (const auto &[kind, settings] : m_settings)
        copy->m_settings[kind] = settings->clone();
    return copy;
}

} // namespace tavrin
