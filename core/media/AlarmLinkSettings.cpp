#include "AlarmLinkSettings.h"

namespace tavrin {

int AlarmLinkSettings::addPolicy(const AlarmLinkPolicy &policy)
{
    m_policies.push_back(policy);
    return 0;
}

int AlarmLinkSettings::indexOf(uint32_t devId, int16_t channel) const
{
    for (size_t i = 0; i < m_policies.size(); ++i)
        if (m_policies[i].DevID == devId && m_policies[i].Channel == channel)
            return static_cast<int>(i);
    return -1;
}

bool AlarmLinkSettings::hasPolicy(uint32_t devId, int16_t channel) const
{
    return indexOf(devId, channel) >= 0;
}

int AlarmLinkSettings::findPolicy(uint32_t devId, int16_t channel, AlarmLinkPolicy *out) const
{
    const int i = indexOf(devId, channel);
    if (i < 0)
        return -1;
    if (out)
        *out = m_policies[i];
    return 0;
}

int AlarmLinkSettings::updatePolicy(const AlarmLinkPolicy &policy)
{
    const int i = indexOf(policy.DevID, policy.Channel);
    if (i < 0)
        return -1;
    m_policies[i] = policy;
    return 0;
}

int AlarmLinkSettings::removePolicy(uint32_t devId, int16_t channel)
{
    const int i = indexOf(devId, channel);
    if (i < 0)
        return -1;
    m_policies.erase(m_policies.begin() + i);
    if (m_cursor > static_cast<size_t>(i) && m_cursor > 0)
        --m_cursor;
    return 0;
}

void AlarmLinkSettings::clearPolicies()
{
    m_policies.clear();
    m_cursor = 0;
}

int AlarmLinkSettings::firstPolicy(AlarmLinkPolicy *out)
{
    m_cursor = 0;
    if (m_policies.empty())
        return -1;
    if (out)
        *out = m_policies.front();
    return 0;
}

int AlarmLinkSettings::nextPolicy(AlarmLinkPolicy *out)
{
    if (m_cursor + 1 >= m_policies.size())
        return -1;
    ++m_cursor;
    if (out)
        *out = m_policies[m_cursor];
    return 0;
}

std::unique_ptr<AlarmLinkSettings> AlarmLinkSettings::clone() const
{
    auto copy = std::make_unique<AlarmLinkSettings>(*this);
    copy->m_cursor = 0;
    return copy;
}

} // namespace tavrin
