#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tavrin {

// One linked channel to show when the alarm rises; a cleared policy is all zero.
struct AlarmLinkPolicy
{
    uint32_t DevID = 0;
    int16_t Channel = 0;
    int16_t Prepoint = 0;
    int16_t window = 0;
    int32_t stayTime = 0;
    uint32_t Decoder = 0;
    int16_t DecoderChanner = 0;
};

// What one alarm kind of a device channel sets off, with the linked channels
// in the order they were added.
class AlarmLinkSettings
{
public:
    static constexpr int16_t DefaultTimeBefore = 10;
    static constexpr int16_t DefaultTimeAfter = 60;

    explicit AlarmLinkSettings(int16_t kind = 0) : kind(kind) {}

    int16_t kind = 0;
    int16_t Emap = 0;
    int16_t Capture = 0;
    int16_t Sound = 0;
    int16_t AlarmRecord = 0;
    int16_t TimeBefore = DefaultTimeBefore;
    int16_t TimeAfter = DefaultTimeAfter;

    int addPolicy(const AlarmLinkPolicy &policy);
    bool hasPolicy(uint32_t devId, int16_t channel) const;
    // 0 and a copy of the first policy with both values; -1 when none.
    int findPolicy(uint32_t devId, int16_t channel, AlarmLinkPolicy *out) const;
    // Overwrites the first policy with the same DevID and Channel; -1 when none.
    int updatePolicy(const AlarmLinkPolicy &policy);
    int removePolicy(uint32_t devId, int16_t channel);
    void clearPolicies();
    // The first policy (cursor restarted there) / the one after the cursor
    // (cursor advanced); -1 when there is none.
    int firstPolicy(AlarmLinkPolicy *out);
    int nextPolicy(AlarmLinkPolicy *out);
    bool isEmpty() const { return m_policies.empty(); }
    const std::vector<AlarmLinkPolicy> &policies() const { return m_policies; }

    std::unique_ptr<AlarmLinkSettings> clone() const;

private:
    int indexOf(uint32_t devId, int16_t channel) const;

    std::vector<AlarmLinkPolicy> m_policies;
    size_t m_cursor = 0;
};

} // namespace tavrin
