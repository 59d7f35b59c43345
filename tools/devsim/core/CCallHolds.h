#pragma once

#include "SimMessage.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace devsim {

// Calls a test holds back ("hold-next"): the next call of a kind (for the
// configuration calls, optionally of one route part) waits unanswered until
// "release", as on a device that is slow to answer. What comes after it on
// the same connection waits behind it, as it does on the wire. A held call
// is answered after 30 s at the latest, so that a test that never releases
// leaves no connection hanging.
class CCallHolds
{
public:
    // route and number -1: any call of the kind.
    void holdNext(const std::string &call, int route, int number);
    // Lets every waiting call go on and forgets the holds not met yet.
    void releaseAll();
    // Returns once the request is not held (at once for most requests).
    void waitIfHeld(const simwire::Message &request);
    // Calls waiting now.
    int waiting() const;

private:
    struct Hold
    {
        std::string call;
        int route = -1;
        int number = -1;
    };

    bool takeHold(const simwire::Message &request);

    mutable std::mutex m_lock;
    std::condition_variable m_released;
    std::vector<Hold> m_holds;
    int m_waiting = 0;
    unsigned m_releases = 0;
};

} // namespace devsim
