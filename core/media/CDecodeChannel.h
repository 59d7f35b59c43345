#pragma once

#include "CChannelRecorder.h"

#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <cstdint>
#include <cstdio>

class CDrawContext;

namespace tavrin {

// Vendor codes (DeviceVendor) as the decode channel tells its players apart.
enum DecodeVendor {
    VendorMaker = 0,
    VendorOnvif = 1,
    VendorHikvision = 2,
    VendorDahua = 3,
    VendorNoPlayer4 = 4,
    VendorAppendFile = 5,
    VendorCode6 = 6,
    VendorNoDecode = 7,
    VendorMaker8 = 8,
    VendorMaker9 = 9,
    VendorMaker10 = 10,
};

// Display region of a play window: the rectangle between two points of the
// picture; when enable is 0 the whole picture is shown.
struct DecodeRegion
{
    uintptr_t windowHandle = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    int value1 = 0, value2 = 0;
    int enable = 0;
    intptr_t streamHandle = 0;
};

// One decode port: hands a device's stream or a recorded file to the player
// of the device's vendor and lets it draw into the play window.
class CDecodeChannel : public QObject
{
    Q_OBJECT

public:
    using StatusCallback = void (*)(int port, int status, void *user);
    using FileEndCallback = void (*)(int port, void *user);
    using HostDrawCallback = void (*)(int port, CDrawContext *context, uintptr_t windowHandle, int width, int height,
                                      int frameRate, int bitRateKbps, void *userData);

    explicit CDecodeChannel(int port);
    ~CDecodeChannel() override;

    virtual void SetWindow(uintptr_t windowHandle);
    virtual uintptr_t GetWindow() const { return m_window; }
    virtual int SetPlayMode(int flag) = 0;
    virtual void SetZoomPoints(uintptr_t, int, int, int, int) {}
    virtual void SetDisplayRegion(const DecodeRegion &region) = 0;
    virtual bool OpenStream(int spare, int vendor, bool realTime) = 0;
    virtual bool CloseStream(int spare) = 0;
    virtual bool OpenFile(int spare, int vendor, const char *path) = 0;
    virtual bool CloseFile(int spare) = 0;
    virtual bool Play(int spare) = 0;
    virtual bool Stop(int spare, int spare2) = 0;
    virtual bool InputData(int spare, const uint8_t *data, int length, int dataKind, int a, int b,
                           int extended) = 0;
    virtual bool SoundOn(int spare) = 0;
    virtual bool SoundOff(int spare) = 0;
    virtual bool Snapshot(int spare, const char *path) = 0;
    virtual bool SetColor(int spare, int brightness, int contrast, int saturation, int hue) = 0;
    virtual bool GetColor(int spare, int *brightness, int *contrast, int *saturation, int *hue) = 0;
    virtual bool Fast(int spare) = 0;
    virtual bool Slow(int spare) = 0;
    virtual bool Pause(int spare, int flag) = 0;
    virtual bool SetPlayPos(int spare, float position) = 0;
    virtual float GetPlayPos(int spare) = 0;
    virtual int64_t GetPlayedTime(int spare) = 0;
    virtual bool NextFrame(int spare) = 0;
    virtual bool PrevFrame(int spare) = 0;
    virtual int QueryPlayer(int spare, void *query) = 0;
    virtual int GetPlayerStatus(int spare) = 0;
    virtual bool RefreshPlayer(int spare) = 0;
    virtual bool ResetPlayerBuffers(int spare) = 0;
    virtual bool CheckPlayer(int spare) = 0;
    virtual bool GetTimeRecord(int spare, int kind, char *buffer, int bufferLength, int *outLength) = 0;
    virtual bool StartPlayerRecord(int spare, intptr_t streamHandle, const char *path, int fileType) = 0;
    virtual bool StopPlayerRecord(int spare) = 0;
    // The file the player records into now (empty when it knows none).
    virtual QByteArray PlayerRecordPath() const { return QByteArray(); }
    // Files of the player's recording finished at their size limit since the last call.
    virtual QList<CChannelRecorder::Split> TakePlayerRecordSplits() { return {}; }
    virtual int SetVendor(int vendor);
    virtual bool SetVolume(int spare, int volume) = 0;
    virtual int GetVolume(int spare) = 0;
    virtual bool GetPictureSize(int spare, int *width, int *height) = 0;
    virtual bool SetPlayerValue(int spare, int value) = 0;
    virtual bool QueryStreamFlag(int, int, int) { return false; }
    virtual bool SetFisheyeType(int type) = 0;
    virtual bool SetFluency(int spare, int level) = 0;
    virtual bool SetFileEndCallback(int spare, FileEndCallback callback, void *user) = 0;
    // The soft channel keeps no status callback, so no status is reported.
    virtual bool SetStatusCallback(int, StatusCallback, void *) { return true; }
    virtual void SetPort(int port) { m_port = port; }
    virtual int GetPort() const { return m_port; }
    virtual int SetCallback(int kind, void *function, void *user) = 0;
    virtual int SetPictureBuffer(int, int, int, int width, int height, int, int) = 0;
    virtual int GetPictureBuffer() { return 0; }
    virtual bool SetPlayerDraw(bool flag) = 0;

    // Local record files of the live stream: plan, motion and alarm.
    bool CreateFrameReader(int spare);
    bool ReleaseFrameReader(int spare);
    bool StartPlanRecord(const char *path);
    bool StopPlanRecord(bool *h265);
    bool IsPlanRecording() const;
    bool StartMotionRecord(const char *path);
    bool StopMotionRecord();
    bool IsMotionRecording() const;
    bool StartAlarmRecord(const char *path);
    bool StopAlarmRecord();
    bool IsAlarmRecording() const;
    // The kind's current record file (empty when it does not record).
    QByteArray GetPlanRecordPath() const;
    QByteArray GetMotionRecordPath() const;
    QByteArray GetAlarmRecordPath() const;
    // Files of the kind finished at their size limit since the last call.
    QList<CChannelRecorder::Split> TakeRecordSplits(CChannelRecorder::Kind kind) { return m_recorder.takeSplits(kind); }
    // -1 unknown, 2 H.264, 5 H.265.
    int codecKind() const { return m_recorder.codecKind(); }

    bool isOpened() const { return m_opened; }
    int vendor() const { return m_vendor; }

signals:
    void sig_setVRFishType(int type, int mount, int shape);

protected:
    bool m_opened = false;
    // Read by the playback progress thread while a module thread opens the channel.
    std::atomic<int> m_vendor{VendorMaker};
    int m_port = 0;
    uintptr_t m_window = 0;
    FILE *m_playerRecordFile = nullptr; // vendor code 5
    char m_path[256] = {};
    CChannelRecorder m_recorder;

private:
    void relayFisheyeTypeTo(uintptr_t oldWindow, uintptr_t newWindow);
    QMetaObject::Connection m_fishRelay;
};

} // namespace tavrin
