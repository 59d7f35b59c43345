#pragma once

#include <QDateTime>
#include <QMutex>
#include <cstdint>

namespace tavrin {

// State of one play window as the library sees it. Live windows are 0-255,
// playback windows 256-319, host-bound pop-up and preview windows 384 and up.
class CPlayWindow
{
public:
    enum PlayState { StateIdle = 0, StatePlaying = 1, StatePaused = 2, StateFrameStep = 4 };
    enum PlayMode { ModeIdle = 0, ModeLive = 1, ModeDevicePlayback = 2, ModeLocalPlayback = 3 };
    static constexpr int NormalSpeed = 1024;

    explicit CPlayWindow(int windowNo, uintptr_t windowHandle = 0);

    int getWindowNo() const { return m_windowNo; }
    uintptr_t getWindowHandle() const;
    void setWindowHandle(uintptr_t handle);

    int getPlayState() const;
    void setPlayState(int state);
    int getPlayMode() const;
    void setPlayMode(int mode);
    int getDeviceId() const;
    void setDeviceId(int deviceId);
    int getChannel() const;
    void setChannel(int channel);
    int getStreamType() const;
    void setStreamType(int streamType);
    int getPlaybackSession() const;
    void setPlaybackSession(int key);
    int getPlaySpeed() const;
    void setPlaySpeed(int speed);
    intptr_t getStreamHandle() const;
    void setStreamHandle(intptr_t handle);
    bool isPlayByTime() const;
    void setPlayByTime(bool byTime);
    int getSoundResult() const;
    void setSoundResult(int result);
    QDateTime resetTime() const;

    // Live view
    int getOpening() const;             // opening value of the last open (1 while the host opened it)
    void setOpening(int opening);
    bool isManualRecording() const;
    void setManualRecording(bool recording);
    bool isReservedForDevice() const;   // kept for a device that went away, to reopen it
    void setReservedForDevice(bool reserved);
    int64_t getOpenTime() const;        // seconds since 1970 of the last successful open
    void setOpenTime(int64_t seconds);
    // Number of the window's latest live open; replies and results carry the
    // number of the open or close they answer, so a late answer to an earlier
    // one leaves a newer open alone. Not cleared by reset.
    int getOpenSerial() const;
    int nextOpenSerial();

    // Clears the play state (speed back to normal) and notes the time.
    void reset();

private:
    const int m_windowNo;
    mutable QMutex m_mutex;
    uintptr_t m_windowHandle = 0;
    int m_playState = StateIdle;
    int m_playMode = ModeIdle;
    int m_deviceId = 0;
    int m_channel = 0;
    int m_streamType = 0;
    int m_playbackSession = 0;
    int m_playSpeed = NormalSpeed;
    intptr_t m_streamHandle = 0;
    bool m_playByTime = false;
    int m_soundResult = 0;
    QDateTime m_resetTime;
    // Live view
    int m_opening = 0;
    bool m_manualRecording = false;
    bool m_reservedForDevice = false;
    int64_t m_openTime = 0;
    int m_openSerial = 0;
};

} // namespace tavrin
