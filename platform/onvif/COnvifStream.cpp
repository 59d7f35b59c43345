#include "COnvifStream.h"

#include "OnvifStreamUri.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/time.h>
}

#include <string>

namespace onvif {

namespace {

QString ffmpegError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// What an RTSP stream may use underneath; nothing that reads local files or
// fetches from elsewhere.
constexpr const char *StreamProtocols = "rtsp,rtsps,tcp,tls,udp,rtp";

COnvifStream::OpenFailure failureOfOpen(int code)
{
    if (code == AVERROR_HTTP_UNAUTHORIZED)
        return COnvifStream::CredentialsRefused;
    if (code == AVERROR(ETIMEDOUT) || code == AVERROR(EHOSTUNREACH) || code == AVERROR(ENETUNREACH))
        return COnvifStream::ServerUnreachable;
    if (code == AVERROR(ECONNREFUSED))
        return COnvifStream::ConnectionRefused;
    return COnvifStream::NotPlayable;
}

bool startsWithStartCode(const uint8_t *p, int size)
{
    return size >= 4 && p[0] == 0 && p[1] == 0 && (p[2] == 1 || (p[2] == 0 && p[3] == 1));
}

} // namespace

COnvifStream::~COnvifStream()
{
    close();
}

bool COnvifStream::open(const QString &uri, int timeoutMs, QString *error)
{
    m_openFailure = NotFailed;
    if (!isStreamScheme(QUrl(uri))) {
        m_openFailure = NotPlayable;
        *error = refusedStreamSchemeText();
        return false;
    }
    AVDictionary *options = nullptr;
    const std::string timeoutUs = std::to_string(int64_t(timeoutMs) * 1000);
    av_dict_set(&options, "rtsp_transport", "tcp", 0);
    av_dict_set(&options, "protocol_whitelist", StreamProtocols, 0);
    av_dict_set(&options, "timeout", timeoutUs.c_str(), 0);
    av_dict_set(&options, "rw_timeout", timeoutUs.c_str(), 0);
    m_format = avformat_alloc_context();
    m_format->interrupt_callback = AVIOInterruptCB{&COnvifStream::interrupted, this};
    const int opened = avformat_open_input(&m_format, uri.toUtf8().constData(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        m_openFailure = failureOfOpen(opened);
        *error = QStringLiteral("cannot open the stream: %1").arg(ffmpegError(opened));
        m_format = nullptr;
        return false;
    }
    m_format->max_analyze_duration = AV_TIME_BASE;
    const int found = avformat_find_stream_info(m_format, nullptr);
    m_videoIndex = found < 0 ? found : av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_videoIndex < 0) {
        m_openFailure = NotPlayable;
        *error = QStringLiteral("the stream has no video");
        close();
        return false;
    }
    const AVCodecParameters *par = m_format->streams[m_videoIndex]->codecpar;
    m_codec = par->codec_id == AV_CODEC_ID_H264 ? H264 : par->codec_id == AV_CODEC_ID_HEVC ? H265 : OtherCodec;
    m_width = par->width;
    m_height = par->height;
    const AVRational rate = m_format->streams[m_videoIndex]->avg_frame_rate;
    if (rate.num > 0 && rate.den > 0)
        m_frameRate = qBound(1, int(av_q2d(rate) + 0.5), 60);
    if (par->extradata && startsWithStartCode(par->extradata, par->extradata_size))
        m_parameterSets.assign(reinterpret_cast<const char *>(par->extradata), size_t(par->extradata_size));
    return true;
}

// While closing, only the TEARDOWN's own time-out counts: the stop that
// ended the reading must not cut off the message that ends the session.
int COnvifStream::interrupted(void *self)
{
    const auto *stream = static_cast<COnvifStream *>(self);
    const int64_t closeDeadline = stream->m_closeDeadlineUs;
    if (closeDeadline != 0)
        return av_gettime_relative() > closeDeadline ? 1 : 0;
    return stream->m_stopping ? 1 : 0;
}

void COnvifStream::start(UnitHandler onUnit, EndHandler onEnd)
{
    m_onUnit = std::move(onUnit);
    m_onEnd = std::move(onEnd);
    m_thread = std::thread([this] { readLoop(); });
}

void COnvifStream::close()
{
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    if (!m_format)
        return;
    // The camera counts a session against its limit until it times out,
    // unless the TEARDOWN that closing sends reaches it.
    m_closeDeadlineUs = av_gettime_relative() + int64_t(TeardownTimeoutMs) * 1000;
    avformat_close_input(&m_format);
    m_closeDeadlineUs = 0;
}

void COnvifStream::readLoop()
{
    AVPacket *packet = av_packet_alloc();
    std::string unit;
    QString reason = QStringLiteral("stopped");
    const AVRational timeBase = m_format->streams[m_videoIndex]->time_base;
    while (!m_stopping) {
        const int read = av_read_frame(m_format, packet);
        if (read < 0) {
            reason = read == AVERROR_EOF ? QStringLiteral("the stream ended") : ffmpegError(read);
            break;
        }
        if (packet->stream_index == m_videoIndex && packet->size > 0) {
            const bool key = packet->flags & AV_PKT_FLAG_KEY;
            const bool hasSets = m_parameterSets.empty() || std::string_view(reinterpret_cast<const char *>(packet->data),
                                                                             size_t(packet->size)).find(m_parameterSets) != std::string_view::npos;
            unit.assign(key && !hasSets ? m_parameterSets : std::string());
            unit.append(reinterpret_cast<const char *>(packet->data), size_t(packet->size));
            const int64_t pts = packet->pts == AV_NOPTS_VALUE ? 0 : av_rescale_q(packet->pts, timeBase, AVRational{1, 1000});
            m_onUnit({reinterpret_cast<const uint8_t *>(unit.data()), int(unit.size()), key, pts});
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    if (m_onEnd && !m_stopping)
        m_onEnd(reason);
}

} // namespace onvif
