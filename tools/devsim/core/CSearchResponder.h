#pragma once

#include "SimMessage.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace devsim {

// Answers the LAN search and address-change datagrams of the SDK stand-ins.
// It binds a loopback address only and ignores datagrams from elsewhere, so
// nothing outside this machine ever sees or gets an answer.
class CSearchResponder
{
public:
    using Handler = std::function<void(const simwire::Message &request, simwire::Message *reply)>;

    explicit CSearchResponder(Handler handler);
    ~CSearchResponder();

    bool start(const std::string &address, int port);
    void stop();
    int port() const { return m_port; }
    int ignoredDatagrams() const { return m_ignored; }

private:
    void loop();

    Handler m_handler;
    int m_fd = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_ignored{0};
};

} // namespace devsim
