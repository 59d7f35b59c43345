#pragma once

#include "CDecodeChannel.h"
#include "CLiveRecordings.h"
#include "TavrinTypes.h"

#include <QByteArray>
#include <atomic>
#include <cstdint>

namespace tavrin {

class ISocketInterFace;

// One live stream of a device channel and stream type, shown in one play
// window: the connector's stream feeds the decode port of the window number.
// Driven by the live-view module (and the alarm-link threads); no lock of its
// own: stream data arrives on the connector's threads through OnStreamData.
class CRealSession
{
public:
    // Decode ports whose streams use the device's second and third logins.
    static constexpr int FirstSecondLoginPort = 394;
    static constexpr int LastSecondLoginPort = 447;
    static constexpr int FirstThirdLoginPort = 384;
    static constexpr int LastThirdLoginPort = 393;
    static constexpr int StopRefused = -100;

    CRealSession();
    CRealSession(int deviceId, int channel, int windowNo);
    ~CRealSession();
    CRealSession(const CRealSession &) = delete;
    CRealSession &operator=(const CRealSession &) = delete;

    bool OpenVideo(uintptr_t window, int port);
    // 0, or StopRefused when the connector refused to stop the stream.
    int CloseVideo(uintptr_t window);
    bool OpenVideoOnLogin(int port, int channel, long login, int streamType);
    bool CloseVideoOnLogin(long login, int port);

    void SetWindow(uintptr_t window);
    void SetDisplayFlag(uint8_t flag) { m_displayFlag = flag; }
    void setStreamType(int streamType) { m_streamType = streamType; }
    int getStreamType() const { return m_streamType; }
    // 1 when the channel wrote the snapshot.
    int CapturePicture(const QByteArray &path);
    bool OpenSound();
    bool CloseSound();
    bool isSoundOn() const { return m_soundOn; }
    bool SetColor(int brightness, int contrast, int saturation, int hue);
    void SetDisplayRegion(const DecodeRegion &region);
    void SetVolume(int level);
    bool GetVolume(int *level);
    void SetFluency(int level);
    void SetPlayerDraw(bool flag);
    void SetZoomPoints(uintptr_t window, int x1, int y1, int x2, int y2);
    bool QueryUnsupported(int, const QByteArray &, int, int) { return false; }

    // Whether a decoded picture of this stream exists (the player knows its size).
    bool hasPicture();

    int deviceId() const { return m_deviceId; }
    int channel() const { return m_channel; }
    int windowNo() const { return m_windowNo; }
    long streamHandle() const { return m_streamHandle; }
    long streamLogin() const { return m_streamLogin; }
    int decodePort() const { return m_decodePort.load(); }
    bool isStreaming() const { return m_streamHandle != 0; }
    // Why the last OpenVideo failed: the connector's result code, else -1.
    int lastOpenError() const { return m_openError; }
    // The serial of the window's open the session answers last (the host
    // drops answers to opens a later one replaced).
    void setOpenSerial(int64_t serial) { m_openSerial = serial; }
    int64_t openSerial() const { return m_openSerial; }
    // Whether the session streams through that connector's stream handle.
    bool carriesStream(const ISocketInterFace *connector, long stream) const
    {
        return m_streamHandle != 0 && m_streamHandle == stream && m_socket == connector;
    }

    // Connector's thread.
    void OnStreamData(long stream, int dataKind, const unsigned char *data, int length);
    static void streamEntry(long stream, int dataKind, const unsigned char *data, int length, void *user);

    // Logs out the device's second and third logins (device lost or closed).
    static void ReleaseExtraLogins(int deviceId);

    // Local recording (folders and names in CLiveRecordings)
    bool StartWindowRecord(int fileType, const QString &folder);
    bool StopWindowRecord();
    bool StartNamedRecord(int fileType, const QString &folder, const QByteArray &fileName, int64_t start,
                          int64_t stop);
    bool StopNamedRecord();
    bool StartPlanRecord(int fileType, const QString &folder);
    bool StopPlanRecord();
    bool IsPlanRecording();
    bool StartMotionRecord(int spare, const QString &folder);
    bool StopMotionRecord();
    bool IsMotionRecording();
    bool StartAlarmRecord(int spare, const QString &folder);
    bool StopAlarmRecord();
    bool IsAlarmRecording();
    QByteArray GetRecordPath() const;
    CLiveRecordings::Recording &recording(CLiveRecordings::Kind kind) { return m_recordings.recording(kind); }
    QString recordFilePath(CLiveRecordings::Kind kind) const { return m_recordings.filePath(kind); }
    QList<CLiveRecordings::Recording> takeSplitFiles(CLiveRecordings::Kind kind)
    {
        return m_recordings.takeSplitFiles(recordTarget(), kind);
    }
    void setWindowNo(int windowNo) { m_windowNo = windowNo; }

private:
    bool openForRecording(const Tavrin_DeviceInfo &device, CDecodeChannel *channel, uintptr_t window, long login);
    bool openLive(const Tavrin_DeviceInfo &device, CDecodeChannel *channel, uintptr_t window, int vendor);
    bool connectStream(CDecodeChannel *channel, uintptr_t window, long login, bool live);
    long loginForPort(const Tavrin_DeviceInfo &device, int port);
    void stopStream();
    void closeChannel(CDecodeChannel *channel, uintptr_t window);
    void probeFisheye(const Tavrin_DeviceInfo &device, CDecodeChannel *channel, bool report);
    void resetStream();

    // The login the stream was requested on; the stream is stopped on the same one.
    long m_streamLogin = 0;
    int m_deviceId = 0;
    int m_channel = 0;
    int m_windowNo = 0;
    long m_streamHandle = 0;
    int m_openError = TAVRIN_ERR_BAD_ARGUMENT;
    int64_t m_openSerial = 0;
    int m_streamType = 0;
    std::atomic<int> m_decodePort{-1};
    // The connector that gave the stream, kept so the stream can be stopped
    // even after the device was removed from the list.
    ISocketInterFace *m_socket = nullptr;
    bool m_soundOn = false;
    int m_reportedWidth = 0;
    int m_reportedHeight = 0;
    uint8_t m_displayFlag = 0;
    // Local recording
    CLiveRecordings::Target recordTarget() const;
    bool withKeyFrame(bool started);
    CLiveRecordings m_recordings;
};

} // namespace tavrin
