#include "CPlayWindow.h"

#include "Clock.h"

namespace tavrin {

CPlayWindow::CPlayWindow(int windowNo, uintptr_t windowHandle)
    : m_windowNo(windowNo), m_windowHandle(windowHandle)
{
}

#define TAVRIN_LOCKED_GET(type, name, member) \
    type CPlayWindow::name() const { QMutexLocker lock(&m_mutex); return member; }
#define TAVRIN_LOCKED_SET(type, name, member) \
    void CPlayWindow::name(type value) { QMutexLocker lock(&m_mutex); member = value; }

TAVRIN_LOCKED_GET(uintptr_t, getWindowHandle, m_windowHandle)
TAVRIN_LOCKED_SET(uintptr_t, setWindowHandle, m_windowHandle)
TAVRIN_LOCKED_GET(int, getPlayState, m_playState)
TAVRIN_LOCKED_SET(int, setPlayState, m_playState)
TAVRIN_LOCKED_GET(int, getPlayMode, m_playMode)
TAVRIN_LOCKED_SET(int, setPlayMode, m_playMode)
TAVRIN_LOCKED_GET(int, getDeviceId, m_deviceId)
TAVRIN_LOCKED_SET(int, setDeviceId, m_deviceId)
TAVRIN_LOCKED_GET(int, getChannel, m_channel)
TAVRIN_LOCKED_SET(int, setChannel, m_channel)
TAVRIN_LOCKED_GET(int, getStreamType, m_streamType)
TAVRIN_LOCKED_SET(int, setStreamType, m_streamType)
TAVRIN_LOCKED_GET(int, getPlaybackSession, m_playbackSession)
TAVRIN_LOCKED_SET(int, setPlaybackSession, m_playbackSession)
TAVRIN_LOCKED_GET(int, getPlaySpeed, m_playSpeed)
TAVRIN_LOCKED_SET(int, setPlaySpeed, m_playSpeed)
TAVRIN_LOCKED_GET(intptr_t, getStreamHandle, m_streamHandle)
TAVRIN_LOCKED_SET(intptr_t, setStreamHandle, m_streamHandle)
TAVRIN_LOCKED_GET(bool, isPlayByTime, m_playByTime)
TAVRIN_LOCKED_SET(bool, setPlayByTime, m_playByTime)
TAVRIN_LOCKED_GET(int, getSoundResult, m_soundResult)
TAVRIN_LOCKED_SET(int, setSoundResult, m_soundResult)
TAVRIN_LOCKED_GET(QDateTime, resetTime, m_resetTime)
// Live view
TAVRIN_LOCKED_GET(int, getOpening, m_opening)
TAVRIN_LOCKED_SET(int, setOpening, m_opening)
TAVRIN_LOCKED_GET(bool, isManualRecording, m_manualRecording)
TAVRIN_LOCKED_SET(bool, setManualRecording, m_manualRecording)
TAVRIN_LOCKED_GET(bool, isReservedForDevice, m_reservedForDevice)
TAVRIN_LOCKED_SET(bool, setReservedForDevice, m_reservedForDevice)
TAVRIN_LOCKED_GET(int64_t, getOpenTime, m_openTime)
TAVRIN_LOCKED_SET(int64_t, setOpenTime, m_openTime)

#undef TAVRIN_LOCKED_GET
#undef TAVRIN_LOCKED_SET

int CPlayWindow::getOpenSerial() const
{
    QMutexLocker lock(&m_mutex);
    return m_openSerial;
}

int CPlayWindow::nextOpenSerial()
{
    QMutexLocker lock(&m_mutex);
    return ++m_openSerial;
}

void CPlayWindow::reset()
{
    QMutexLocker lock(&m_mutex);
    m_playState = StateIdle;
    m_playMode = ModeIdle;
    m_deviceId = 0;
    m_channel = 0;
    m_streamType = 0;
    m_playbackSession = 0;
    m_playSpeed = NormalSpeed;
    m_streamHandle = 0;
    m_playByTime = false;
    m_soundResult = 0;
    m_opening = 0;
    m_manualRecording = false;
    m_reservedForDevice = false;
    m_openTime = 0;
    m_resetTime = Clock::instance().now();
}

} // namespace tavrin
