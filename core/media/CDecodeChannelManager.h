#pragma once

#include "Rendala.h"

#include <QMutex>
#include <array>
#include <cstdint>
#include <ctime>

namespace tavrin {

class CDecodeChannel;

// The process-wide pool of decode ports: port n is play window n (live
// 0-255, playback 256-319, pop-up and preview from 384); 490 is the extra
// channel for snapshots of channels without a window. Also the maker player's
// talk port, microphone capture and file conversion.
class CDecodeChannelManager
{
public:
    static constexpr int MaxChannels = 448;
    static constexpr int ExtraPort = 490;
    static constexpr int FreeFlagCount = 64;
    static constexpr int TalkStreamPoolSize = 1024000;
    static constexpr int StatusRepeatSeconds = 11;

    static CDecodeChannelManager *Instance();
    static void UnInstance();

    bool SetChannelCount(int count);
    int channelCount() const;
    // The channel of a port (made on first use), or none for an invalid port.
    CDecodeChannel *GetChannel(int port);
    void ReleaseChannel(int port);
    void ReleaseAll();
    int SwapPorts(int portA, int portB);
    void SetValue(int value) { m_value = value; }

    bool OpenTalkPlayer(int port, int vendor);
    bool CloseTalkPlayer(int port, int vendor);
    bool InputTalkData(int port, int vendor, const uint8_t *data, int length);
    int feedTalkAudio(int port, const uint8_t *data, int length);
    bool StartAudioCapture(RENDALA_AudioCaptureCallBack callback, int bitsPerSample, int sampleRate,
                           int blockLength, int spare, void *user, int vendor);
    bool StopAudioCapture(int vendor);
    bool ConvertFile(const char *source, const char *target, int spare, RENDALA_ConvertProgressCallBack progress,
                     void *user);

    // Small helpers of the pool that nothing calls at present.
    // Appends the block to the named file: -1 when it cannot be opened or
    // written whole, else 0.
    static int AppendToFile(const char *path, const char *data, int length);
    // Whether the player's sound-off without a port succeeded.
    static bool StopSoundWithoutPort();
    // A two-value callback that does nothing.
    static void IgnoreTwoValues(long value, void *user);
    // Answers its third argument.
    static int ThirdArgument(int first, int second, int third);

    int FindFreePort(int *index);
    int SetPortFree(int index, bool flag);

    // Status entry point of the channels (port, status, the pool).
    static void onChannelStatus(int port, int status, void *user);
    void OnChannelStatus(int port, int status);

private:
    CDecodeChannelManager();
    ~CDecodeChannelManager();

    mutable QMutex m_tableMutex;
    std::array<CDecodeChannel *, MaxChannels> m_channels {};
    CDecodeChannel *m_extraChannel = nullptr;
    int m_channelCount = 0;
    int m_value = 0;
    QMutex m_freeMutex;
    std::array<bool, FreeFlagCount> m_free;
    QMutex m_statusMutex;
    struct StatusMemory
    {
        int status = 0;
        time_t time = 0;
    };
    std::array<StatusMemory, MaxChannels> m_status {};
};

} // namespace tavrin
