#include "CVideoLoop.h"

#include "CTestPicture.h"
#include "PrivateFrameHead.h"

#include <ctime>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

namespace devsim {

namespace {

struct EncoderParts
{
    AVCodecContext *context = nullptr;
    AVFrame *picture = nullptr;
    AVPacket *packet = nullptr;
    ~EncoderParts()
    {
        av_packet_free(&packet);
        av_frame_free(&picture);
        avcodec_free_context(&context);
    }
};

bool drain(EncoderParts &parts, std::vector<CVideoLoop::Frame> *frames)
{
    for (;;) {
        const int rc = avcodec_receive_packet(parts.context, parts.packet);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return true;
        if (rc < 0)
            return false;
        CVideoLoop::Frame frame;
        frame.data.assign(reinterpret_cast<const char *>(parts.packet->data), size_t(parts.packet->size));
        frame.key = parts.packet->flags & AV_PKT_FLAG_KEY;
        frames->push_back(std::move(frame));
        av_packet_unref(parts.packet);
    }
}

} // namespace

std::shared_ptr<CVideoLoop> CVideoLoop::encode(Codec codec, int width, int height, int frameRate,
                                               int frameCount, int channelNumber, std::string *error)
{
    const CTestPicture picture(width, height, channelNumber);
    return encode(codec, width, height, frameRate, frameCount,
                  [&picture](int i, int n, uint8_t *y, int ys, uint8_t *u, int us, uint8_t *v, int vs) {
                      picture.draw(i, n, y, ys, u, us, v, vs);
                  },
                  error);
}

std::shared_ptr<CVideoLoop> CVideoLoop::encode(Codec codec, int width, int height, int frameRate,
                                               int frameCount, const Drawer &draw, std::string *error)
{
    // The encoders' statistics would flood the simulator's output.
    if (av_log_get_level() > AV_LOG_ERROR)
        av_log_set_level(AV_LOG_ERROR);
    const AVCodec *encoder = avcodec_find_encoder_by_name(codec == H264 ? "libx264" : "libx265");
    if (!encoder) {
        *error = "no encoder for the codec";
        return nullptr;
    }
    EncoderParts parts;
    parts.context = avcodec_alloc_context3(encoder);
    parts.context->width = width;
    parts.context->height = height;
    parts.context->pix_fmt = AV_PIX_FMT_YUV420P;
    parts.context->time_base = AVRational{1, frameRate};
    parts.context->framerate = AVRational{frameRate, 1};
    parts.context->gop_size = frameCount;
    parts.context->max_b_frames = 0;
    parts.context->bit_rate = int64_t(width) * height * frameRate / 20;
    parts.context->thread_count = 1;
    av_opt_set(parts.context->priv_data, "preset", "ultrafast", 0);
    av_opt_set(parts.context->priv_data, "tune", "zerolatency", 0);
    if (codec == H265) {
        const std::string params = "log-level=none:scenecut=0:keyint=" + std::to_string(frameCount)
                                   + ":min-keyint=" + std::to_string(frameCount);
        av_opt_set(parts.context->priv_data, "x265-params", params.c_str(), 0);
    }
    else
        av_opt_set(parts.context->priv_data, "x264-params", "scenecut=0", 0);
    if (avcodec_open2(parts.context, encoder, nullptr) < 0) {
        *error = "the encoder refused its settings";
        return nullptr;
    }
    parts.picture = av_frame_alloc();
    parts.picture->format = AV_PIX_FMT_YUV420P;
    parts.picture->width = width;
    parts.picture->height = height;
    parts.packet = av_packet_alloc();
    if (av_frame_get_buffer(parts.picture, 0) < 0) {
        *error = "no picture buffer";
        return nullptr;
    }
    auto loop = std::make_shared<CVideoLoop>();
    loop->m_codec = codec;
    loop->m_width = width;
    loop->m_height = height;
    loop->m_frameRate = frameRate;
    for (int i = 0; i < frameCount; ++i) {
        av_frame_make_writable(parts.picture);
        draw(i, frameCount, parts.picture->data[0], parts.picture->linesize[0], parts.picture->data[1],
                     parts.picture->linesize[1], parts.picture->data[2], parts.picture->linesize[2]);
        parts.picture->pts = i;
        // Only the first picture is a key frame, so the loop restarts cleanly.
        parts.picture->pict_type = i == 0 ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
        if (avcodec_send_frame(parts.context, parts.picture) < 0 || !drain(parts, &loop->m_frames)) {
            *error = "encoding failed";
            return nullptr;
        }
    }
    avcodec_send_frame(parts.context, nullptr);
    if (!drain(parts, &loop->m_frames) || int(loop->m_frames.size()) != frameCount || !loop->m_frames[0].key) {
        *error = "the encoder gave an unexpected group of pictures";
        return nullptr;
    }
    loop->indexFrames();
    return loop;
}

namespace {

struct FileParts
{
    AVFormatContext *format = nullptr;
    AVBSFContext *annexB = nullptr;
    AVPacket *packet = nullptr;
    ~FileParts()
    {
        av_packet_free(&packet);
        av_bsf_free(&annexB);
        avformat_close_input(&format);
    }
};

// Containers keep length-prefixed units; the wire carries start codes (raw
// Annex-B input passes the filter unchanged).
bool openAnnexBFilter(FileParts &parts, const AVStream *stream)
{
    const char *name = stream->codecpar->codec_id == AV_CODEC_ID_H264 ? "h264_mp4toannexb" : "hevc_mp4toannexb";
    const AVBitStreamFilter *filter = av_bsf_get_by_name(name);
    if (!filter || av_bsf_alloc(filter, &parts.annexB) < 0
        || avcodec_parameters_copy(parts.annexB->par_in, stream->codecpar) < 0)
        return false;
    parts.annexB->time_base_in = stream->time_base;
    return av_bsf_init(parts.annexB) >= 0;
}

int frameRateOf(const AVStream *stream)
{
    for (AVRational rate : {stream->avg_frame_rate, stream->r_frame_rate})
        if (rate.num > 0 && rate.den > 0 && av_q2d(rate) >= 1 && av_q2d(rate) <= 120)
            return int(av_q2d(rate) + 0.5);
    return 25;
}

} // namespace

std::shared_ptr<CVideoLoop> CVideoLoop::load(const std::string &path, std::string *error)
{
    FileParts parts;
    if (avformat_open_input(&parts.format, path.c_str(), nullptr, nullptr) < 0
        || avformat_find_stream_info(parts.format, nullptr) < 0) {
        *error = "cannot read the video file " + path;
        return nullptr;
    }
    const int index = av_find_best_stream(parts.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVStream *stream = index >= 0 ? parts.format->streams[index] : nullptr;
    if (!stream
        || (stream->codecpar->codec_id != AV_CODEC_ID_H264 && stream->codecpar->codec_id != AV_CODEC_ID_HEVC)) {
        *error = "no H.264 or H.265 video in " + path;
        return nullptr;
    }
    if (!openAnnexBFilter(parts, stream)) {
        *error = "no Annex-B filter for " + path;
        return nullptr;
    }
    auto loop = std::make_shared<CVideoLoop>();
    loop->m_codec = stream->codecpar->codec_id == AV_CODEC_ID_H264 ? H264 : H265;
    loop->m_width = stream->codecpar->width;
    loop->m_height = stream->codecpar->height;
    loop->m_frameRate = frameRateOf(stream);
    parts.packet = av_packet_alloc();
    auto takeFiltered = [&] {
        while (av_bsf_receive_packet(parts.annexB, parts.packet) >= 0) {
            const bool key = parts.packet->flags & AV_PKT_FLAG_KEY;
            // The loop starts with a key frame, so every pass decodes from its start.
            if (key || !loop->m_frames.empty())
                loop->m_frames.push_back(
                    {std::string(reinterpret_cast<const char *>(parts.packet->data), size_t(parts.packet->size)), key});
            av_packet_unref(parts.packet);
        }
    };
    while (av_read_frame(parts.format, parts.packet) >= 0) {
        if (parts.packet->stream_index != index) {
            av_packet_unref(parts.packet);
            continue;
        }
        if (av_bsf_send_packet(parts.annexB, parts.packet) < 0)
            av_packet_unref(parts.packet);
        takeFiltered();
    }
    av_bsf_send_packet(parts.annexB, nullptr);
    takeFiltered();
    if (loop->m_frames.empty()) {
        *error = "no key frame in " + path;
        return nullptr;
    }
    loop->indexFrames();
    return loop;
}

void CVideoLoop::indexFrames()
{
    m_prefix.assign(m_frames.size() + 1, 0);
    for (size_t i = 0; i < m_frames.size(); ++i)
        m_prefix[i + 1] = m_prefix[i] + framedSize(int64_t(i));
}

int64_t CVideoLoop::framedSize(int64_t streamIndex) const
{
    const Frame &f = frame(streamIndex);
    return int64_t(f.data.size())
           + int64_t(PrivateFrameHead::headSize(f.key ? PrivateFrameHead::KeyFrame : PrivateFrameHead::VideoFrame));
}

std::string CVideoLoop::framed(int64_t streamIndex, int64_t epochSeconds) const
{
    const Frame &f = frame(streamIndex);
    PrivateFrameHead::Head head;
    head.kind = f.key ? PrivateFrameHead::KeyFrame : PrivateFrameHead::VideoFrame;
    head.dataLength = uint32_t(f.data.size());
    if (f.key) {
        head.encoding = m_codec == H264 ? PrivateFrameHead::EncodingH264 : PrivateFrameHead::EncodingH265;
        head.frameRate = m_frameRate;
        head.width = m_width;
        head.height = m_height;
        const time_t t = time_t(epochSeconds);
        tm local{};
        localtime_r(&t, &local);
        head.year = local.tm_year + 1900;
        head.month = local.tm_mon + 1;
        head.day = local.tm_mday;
        head.hour = local.tm_hour;
        head.minute = local.tm_min;
        head.second = local.tm_sec;
    }
    uint8_t bytes[PrivateFrameHead::MaxHeadSize];
    const size_t headLength = PrivateFrameHead::write(head, bytes);
    std::string out;
    out.reserve(headLength + f.data.size());
    out.append(reinterpret_cast<const char *>(bytes), headLength);
    out += f.data;
    return out;
}

int64_t CVideoLoop::framedBytes(int64_t n) const
{
    const int64_t count = frameCount();
    return (n / count) * m_prefix[size_t(count)] + m_prefix[size_t(n % count)];
}

} // namespace devsim
