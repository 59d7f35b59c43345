#include "CCallHolds.h"

#include <algorithm>
#include <chrono>

namespace devsim {

namespace {
constexpr auto LongestHold = std::chrono::seconds(30);
} // namespace

void CCallHolds::holdNext(const std::string &call, int route, int number)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_holds.push_back({call, route, number});
}

void CCallHolds::releaseAll()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_holds.clear();
        ++m_releases;
    }
    m_released.notify_all();
}

bool CCallHolds::takeHold(const simwire::Message &request)
{
    const int route = request.json.get("route", -1).asInt();
    const int number = request.json.get("number", -1).asInt();
    const auto meets = [&](const Hold &hold) {
        return hold.call == request.op() && (hold.route < 0 || hold.route == route)
            && (hold.number < 0 || hold.number == number);
    };
    const auto it = std::find_if(m_holds.begin(), m_holds.end(), meets);
    if (it == m_holds.end())
        return false;
    m_holds.erase(it);
    return true;
}

void CCallHolds::waitIfHeld(const simwire::Message &request)
{
    std::unique_lock<std::mutex> lock(m_lock);
    if (!takeHold(request))
        return;
    ++m_waiting;
    const unsigned releases = m_releases;
    m_released.wait_for(lock, LongestHold, [&] { return m_releases != releases; });
    --m_waiting;
}

int CCallHolds::waiting() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_waiting;
}

} // namespace devsim
