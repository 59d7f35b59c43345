#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

struct AVFormatContext;

namespace onvif {

// A device stream opened with FFmpeg (RTSP over TCP with socket time-outs)
// and read on its own thread. Each video access unit is handed on in
// Annex-B form, key frames led by the parameter sets. One open per object;
// requestStop() from any thread ends an open or a read in progress.
class COnvifStream
{
public:
    enum Codec { H264, H265, OtherCodec };
    // Why an open failed.
    enum OpenFailure {
        NotFailed,
        CredentialsRefused, // the server refused the credentials in the URI (401)
        ServerUnreachable,  // no answer: timed out, no route
        ConnectionRefused,  // the host answered, but no stream server listens there
        NotPlayable         // a refused address, a bad reply, or no H.264/H.265 video
    };
    struct AccessUnit
    {
        const uint8_t *data;
        int size;
        bool key;
        int64_t ptsMs;
    };
    using UnitHandler = std::function<void(const AccessUnit &)>;
    // Called once when the stream ends or breaks, on the read thread.
    using EndHandler = std::function<void(const QString &reason)>;

    COnvifStream() = default;
    ~COnvifStream();
    COnvifStream(const COnvifStream &) = delete;
    COnvifStream &operator=(const COnvifStream &) = delete;

    // Opens an rtsp:// or rtsps:// uri within timeoutMs; false with *error.
    // The demuxer may not switch to another protocol (file, http, ...).
    bool open(const QString &uri, int timeoutMs, QString *error);
    OpenFailure openFailure() const { return m_openFailure; }
    void start(UnitHandler onUnit, EndHandler onEnd);
    void requestStop() { m_stopping = true; }
    // Ends the read thread, then the session: the TEARDOWN gets up to
    // TeardownTimeoutMs of its own, also after a stop.
    void close();
    static constexpr int TeardownTimeoutMs = 1000;

    Codec codec() const { return m_codec; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int frameRate() const { return m_frameRate; }

private:
    void readLoop();
    static int interrupted(void *self);

    AVFormatContext *m_format = nullptr;
    int m_videoIndex = -1;
    Codec m_codec = OtherCodec;
    int m_width = 0, m_height = 0, m_frameRate = 25;
    OpenFailure m_openFailure = NotFailed;
    std::string m_parameterSets; // Annex-B, from the stream's extradata
    UnitHandler m_onUnit;
    EndHandler m_onEnd;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<int64_t> m_closeDeadlineUs{0}; // while closing: when the TEARDOWN gives up
};

} // namespace onvif
