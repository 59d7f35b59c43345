#pragma once

#include "CWireClient.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

namespace simwire {

// One connection of a login besides its control connection, for a stand-in
// SDK: a live stream, a playback or a download. Every message after the
// open reply (data, end, events) goes to onMessage on the reader thread,
// never before open() has decided; so does onClosed, once, when the device
// closes an accepted stream (not when stop() does).
class CSimStream
{
public:
    using MessageHandler = std::function<void(const Message &)>;
    using ClosedHandler = std::function<void()>;

    static constexpr int OpenTimeoutMs = 20000; // the simulator encodes a channel on its first stream

    CSimStream() = default;
    ~CSimStream();
    CSimStream(const CSimStream &) = delete;
    CSimStream &operator=(const CSimStream &) = delete;

    // Connects and sends request (with the login's session): 0 or a wire
    // status; *openReply gets the device's answer before any message is handed on.
    int open(const std::string &address, int port, const std::string &session, Message request,
             MessageHandler onMessage, Json::Value *openReply = nullptr, ClosedHandler onClosed = nullptr);
    // A control request on the open stream (pause, seek, speed): 0 or a status.
    int control(const std::string &op, long long value, Message *reply = nullptr);
    void stop();

private:
    void waitOpened();

    CWireClient m_client;
    MessageHandler m_onMessage;
    ClosedHandler m_onClosed;
    std::mutex m_lock;
    std::condition_variable m_opened;
    bool m_openDone = false;
    std::atomic<bool> m_accepted{false};
    std::atomic<bool> m_stopped{false};
};

} // namespace simwire
