#pragma once

#include "CWireClient.h"
#include "Hexalon.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace hexalon {

// One connection of a login besides its control connection: a live stream,
// a playback, a download, a talk session, an upgrade from a file or an
// upgrade that the device fetches online itself. Its data and progress
// callbacks run on the connection's reader thread.
class CTransfer
{
public:
    enum Kind { Live, Playback, Download, Talk, Upgrade, OnlineUpgrade };

    struct Callbacks
    {
        HexalonDataCallback onData = nullptr;
        HexalonProgressCallback onProgress = nullptr;
        HexalonUpgradeCallback onStep = nullptr;
        void *user = nullptr;
    };

    CTransfer(Kind kind, long handle, long login, const Callbacks &callbacks);
    ~CTransfer();

    // Connects to the device and sends the opening request; 0 or an error
    // code. A download writes into localPath; an upgrade sends firmware.
    int open(const std::string &address, int port, simwire::Message request, const std::string &localPath = {},
             const std::string &firmware = {});
    int control(const std::string &op, long long value, simwire::Message *reply = nullptr);
    bool sendData(const unsigned char *data, int length);
    // Ends the connection and waits for its threads: no callback runs after it
    // returns. Not from one of its own callbacks.
    void stop();

    Kind kind() const { return m_kind; }
    long login() const { return m_login; }
    long long total() const { return m_total; }
    bool upgrades() const { return m_kind == Upgrade || m_kind == OnlineUpgrade; }

private:
    void onMessage(simwire::Message &message);
    void onFinished();
    void sendFirmware();
    void markOpened();
    void waitUntilOpened();

    Kind m_kind;
    long m_handle;
    long m_login;
    Callbacks m_callbacks;
    simwire::CWireClient m_client;
    std::mutex m_fileLock;
    FILE *m_file = nullptr;
    std::string m_firmware;
    std::thread m_sender;
    std::atomic<long long> m_total{0};
    std::atomic<long long> m_done{0};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_stopping{false};
    // Data can follow the open reply before open() has taken the total from it.
    std::mutex m_openLock;
    std::condition_variable m_openDone;
    bool m_opened = false;
};

} // namespace hexalon
