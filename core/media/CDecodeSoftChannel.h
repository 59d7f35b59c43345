#pragma once

#include "CCellLink.h"
#include "CDecodeChannel.h"
#include "Tidewell.h"

#include <QByteArray>
#include <atomic>
#include <memory>
#include <mutex>

class CDrawContext;

namespace tavrin {

class COpenGLThread;

// The decode channel on the vendors' player libraries: every player call is
// chosen by the channel's vendor code.
class CDecodeSoftChannel : public CDecodeChannel
{
    Q_OBJECT

public:
    static constexpr int StreamPoolSize = 2048000;
    static constexpr int FrameReaderBufferSize = CChannelRecorder::FrameReaderBufferSize;
    static constexpr int DefaultPictureWidth = 1920;
    static constexpr int DefaultPictureHeight = 1080;
    static constexpr int PlayerSetupValue = 8;
    static constexpr int TimeRecordLength = 24;
    // Ports from here up never draw through a render thread.
    static constexpr int FirstPortWithoutOpenGL = 320;

    explicit CDecodeSoftChannel(int port);
    ~CDecodeSoftChannel() override;

    int SetPlayMode(int flag) override;
    void SetDisplayRegion(const DecodeRegion &region) override;
    bool OpenStream(int spare, int vendor, bool realTime) override;
    bool CloseStream(int spare) override;
    bool OpenFile(int spare, int vendor, const char *path) override;
    bool CloseFile(int spare) override;
    bool Play(int spare) override;
    bool Stop(int spare, int spare2) override;
    bool InputData(int spare, const uint8_t *data, int length, int dataKind, int a, int b, int extended) override;
    bool SoundOn(int spare) override;
    bool SoundOff(int spare) override;
    bool Snapshot(int spare, const char *path) override;
    bool SetColor(int spare, int brightness, int contrast, int saturation, int hue) override;
    bool GetColor(int spare, int *brightness, int *contrast, int *saturation, int *hue) override;
    bool Fast(int spare) override;
    bool Slow(int spare) override;
    bool Pause(int spare, int flag) override;
    bool SetPlayPos(int spare, float position) override;
    float GetPlayPos(int spare) override;
    int64_t GetPlayedTime(int spare) override;
    bool NextFrame(int spare) override;
    bool PrevFrame(int spare) override;
    int QueryPlayer(int spare, void *query) override;
    int GetPlayerStatus(int spare) override;
    bool RefreshPlayer(int spare) override;
    bool ResetPlayerBuffers(int spare) override;
    bool CheckPlayer(int spare) override;
    bool GetTimeRecord(int spare, int kind, char *buffer, int bufferLength, int *outLength) override;
    bool StartPlayerRecord(int spare, intptr_t streamHandle, const char *path, int fileType) override;
    bool StopPlayerRecord(int spare) override;
    QByteArray PlayerRecordPath() const override;
    QList<CChannelRecorder::Split> TakePlayerRecordSplits() override;
    bool SetVolume(int spare, int volume) override;
    int GetVolume(int spare) override;
    bool GetPictureSize(int spare, int *width, int *height) override;
    bool SetPlayerValue(int spare, int value) override;
    bool SetFisheyeType(int type) override;
    bool SetFluency(int spare, int level) override;
    bool SetFileEndCallback(int spare, FileEndCallback callback, void *user) override;
    int SetCallback(int kind, void *function, void *user) override;
    int SetPictureBuffer(int, int, int, int width, int height, int, int) override;
    bool SetPlayerDraw(bool flag) override;

    // Vendor codes played by the maker's player.
    static bool isMakerPlayer(int vendor);

    int lastBitRate() const { return m_bitRate; }
    int lastFrameRate() const { return m_frameRate; }
    // The port's render thread (none until OpenGL drawing first needed it).
    COpenGLThread *renderThread() const;

private:
    static void onPlayerDecoded(int port, const char *yuv, int size, int width, int height, int key, void *user);
    static void onPlayerDraw(int port, CDrawContext *context, void *user);
    static void onPlayerInfo(int port, int value, int type, const char *data, int length, void *user);
    void onDraw(CDrawContext *context);
    void resetStatistics();
    bool playerInput(const uint8_t *data, int length, int a, int b, int extended);
    bool hikSnapshot(const char *path);
    void setDahuaRegion(const DecodeRegion &region);
    bool drawsWithOpenGL() const;
    COpenGLThread *takeRenderThread();
    void releaseRenderThread();
    // The decode callback gets each picture's pixels only for a host
    // callback or a running fisheye render thread.
    void askForPictures(bool forRendering);

    std::atomic<int64_t> m_startTick {0};
    std::atomic<uint32_t> m_bytesInput {0};
    std::atomic<uint32_t> m_drawCount {0};
    std::atomic<int> m_bitRate {0};
    std::atomic<int> m_lastInputLength {0};
    std::atomic<uint32_t> m_decodedFrames {0};
    std::atomic<bool> m_hostWantsPictures {false};
    std::atomic<int> m_frameRate {0};

    std::atomic<HostDrawCallback> m_hostDraw {nullptr};
    std::atomic<void *> m_hostDrawUser {nullptr};
    int m_pictureWidth = DefaultPictureWidth;
    int m_pictureHeight = DefaultPictureHeight;
    QByteArray m_pictureBuffer;

    mutable std::mutex m_renderMutex;
    std::unique_ptr<COpenGLThread> m_renderThread;
    std::shared_ptr<CCellLink::Shared> m_cellLink; // with m_renderThread
};

} // namespace tavrin
