#pragma once

#include "CDeviceChannel.h"
#include "ISocketInterFace.h"

#include <atomic>

namespace tavrin {

// Two-way talk with one device: the microphone (16-bit PCM, 8000 Hz, blocks
// of 640 bytes) goes to the device as G.711 A-law; the device's audio plays
// on the player's talk port. Without a microphone or sound device the talk
// still runs, silently.
class CTalkSession : public CDeviceChannel
{
public:
    static constexpr int TalkPort = 498;
    static constexpr int SampleBits = 16;
    static constexpr int SampleRate = 8000;
    static constexpr int BlockBytes = 640;

    // deviceKey: the owner device's key (its ID as text).
    CTalkSession(ISocketInterFace *socket, int vendor, const QByteArray &deviceKey = QByteArray());
    ~CTalkSession();
    CTalkSession(const CTalkSession &) = delete;
    CTalkSession &operator=(const CTalkSession &) = delete;

    // The talk handle (1 or more) or the connector's failure.
    long start(long login);
    void stop();
    bool capturing() const { return m_capturing; }

private:
    static void onMicrophone(const char *data, int length, void *user);
    static void onDeviceAudio(long handle, int kind, const unsigned char *data, int length, void *user);

    ISocketInterFace *m_socket;
    int m_vendor;
    std::atomic<long> m_talk{0};
    std::atomic<bool> m_playerOpen{false};
    bool m_capturing = false;
};

} // namespace tavrin
