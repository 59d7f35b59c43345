#include "CRendalaRunQueue.h"

#include <algorithm>

namespace rendala {

// The heap keeps the turn that is not later than any other in front.
bool CRendalaRunQueue::later(const Turn &a, const Turn &b)
{
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}

void CRendalaRunQueue::push(Clock::time_point due, int port)
{
    m_turns.push_back(Turn {due, m_queued++, port});
    std::push_heap(m_turns.begin(), m_turns.end(), later);
}

int CRendalaRunQueue::popEarliest()
{
    std::pop_heap(m_turns.begin(), m_turns.end(), later);
    const int port = m_turns.back().port;
    m_turns.pop_back();
    return port;
}

bool CRendalaRunQueue::remove(int port)
{
    const auto queued = std::find_if(m_turns.begin(), m_turns.end(), [port](const Turn &t) { return t.port == port; });
    if (queued == m_turns.end())
        return false;
    m_turns.erase(queued);
    std::make_heap(m_turns.begin(), m_turns.end(), later);
    return true;
}

} // namespace rendala
