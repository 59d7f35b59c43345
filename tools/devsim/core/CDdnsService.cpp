#include "CDdnsService.h"

#include "DdnsRegistration.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace devsim {

namespace {

// A DDNS entry of the record: the switch at 0, the domain at 66.
constexpr size_t EntryEnabled = 0;
constexpr size_t EntryDomain = 66;
constexpr size_t DomainWidth = 64;
constexpr size_t MinDomain = 3, MaxDomain = 16;

std::string textAt(const std::string &bytes, size_t offset, size_t width)
{
    if (offset >= bytes.size())
        return {};
    const std::string field = bytes.substr(offset, std::min(width, bytes.size() - offset));
    return field.substr(0, field.find('\0'));
}

} // namespace

bool CDdnsService::validDomain(const std::string &domain)
{
    return domain.size() >= MinDomain && domain.size() <= MaxDomain
        && std::all_of(domain.begin(), domain.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

int CDdnsService::registerDomain(const std::string &device, const std::string &entries)
{
    using namespace DdnsRegistration;
    const bool enabled = entries.size() > EntryEnabled && entries[EntryEnabled] != 0;
    const std::string domain = textAt(entries, EntryDomain, DomainWidth);
    std::lock_guard<std::mutex> lock(m_lock);
    const auto held = m_domainOf.find(device);
    if (!enabled) {
        if (held == m_domainOf.end())
            return kNoRecord;
        m_domainOf.erase(held);
        return kRemoved;
    }
    if (!validDomain(domain))
        return kInvalidDomain;
    for (const auto &[other, taken] : m_domainOf)
        if (taken == domain && other != device)
            return kDomainInUse;
    if (held == m_domainOf.end()) {
        m_domainOf[device] = domain;
        return kCreated;
    }
    if (held->second == domain)
        return kUpdated;
    held->second = domain;
    return kReplaced;
}

std::string CDdnsService::status(const std::string &device, const std::string &address) const
{
    using namespace DdnsRegistration;
    std::string answer(size_t(kStatusSize), '\0');
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_domainOf.count(device) == 0)
        return answer;
    answer.replace(0, std::min(address.size(), size_t(kStatusTextWidth - 1)), address, 0, kStatusTextWidth - 1);
    const int32_t connected = 1;
    std::memcpy(&answer[size_t(kStatusState)], &connected, sizeof connected);
    return answer;
}

} // namespace devsim
