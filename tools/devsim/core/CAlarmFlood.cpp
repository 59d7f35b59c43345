#include "CAlarmFlood.h"

#include <algorithm>
#include <chrono>

namespace devsim {

CAlarmFlood::~CAlarmFlood()
{
    stop();
}

void CAlarmFlood::start(int count, int perSecond, SendOne send)
{
    stop();
    if (count <= 0)
        return;
    m_stop = false;
    m_sent = 0;
    m_running = true;
    m_thread = std::thread([this, count, perSecond, send = std::move(send)] { run(count, perSecond, send); });
}

void CAlarmFlood::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_running = false;
}

// Paced in batches of a millisecond's worth: a sleep per alarm would cost
// more than the alarm at the rates a flood has. Each batch is followed by a
// short pause also when the flood is behind (a client that reads slowly):
// the device's answers share the connection, and a sender that never lets
// go of it would hold them until the flood ends.
void CAlarmFlood::run(int count, int perSecond, const SendOne &send)
{
    using namespace std::chrono;
    const int rate = std::max(1, perSecond);
    const int batch = std::max(1, rate / 1000);
    const auto begin = steady_clock::now();
    for (int i = 0; i < count && !m_stop; ++i) {
        if (i % batch == 0)
            std::this_thread::sleep_until(
                std::max(begin + microseconds(int64_t(i) * 1000000 / rate), steady_clock::now() + microseconds(50)));
        send(i);
        ++m_sent;
    }
    m_running = false;
}

} // namespace devsim
