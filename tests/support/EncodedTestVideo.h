#pragma once

// Real H.264/H.265 access units made by libavcodec for media tests, and the
// maker's private-head stream built from them.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

#include "PrivateFrameHead.h"

#include <QByteArray>
#include <QList>

struct EncodedFrame
{
    QByteArray data; // Annex B
    bool key = false;
};

// frames pictures of a moving pattern, a key frame every gop pictures.
inline QList<EncodedFrame> encodeTestVideo(int width, int height, int frames, int gop = 25,
                                           AVCodecID codecId = AV_CODEC_ID_H264, int rate = 25)
{
    QList<EncodedFrame> out;
    const AVCodec *codec = avcodec_find_encoder_by_name(codecId == AV_CODEC_ID_H264 ? "libx264" : "libx265");
    if (!codec)
        return out;
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    ctx->width = width;
    ctx->height = height;
    ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    ctx->time_base = AVRational {1, rate};
    ctx->framerate = AVRational {rate, 1};
    ctx->gop_size = gop;
    ctx->max_b_frames = 0;
    ctx->thread_count = 1;
    av_opt_set(ctx->priv_data, "preset", "ultrafast", 0);
    av_opt_set(ctx->priv_data, "tune", "zerolatency", 0);
    if (codecId == AV_CODEC_ID_HEVC)
        av_opt_set(ctx->priv_data, "x265-params", "log-level=none", 0);
    if (avcodec_open2(ctx, codec, nullptr) < 0) {
        avcodec_free_context(&ctx);
        return out;
    }
    AVFrame *frame = av_frame_alloc();
    frame->format = ctx->pix_fmt;
    frame->width = width;
    frame->height = height;
    av_frame_get_buffer(frame, 0);
    AVPacket *packet = av_packet_alloc();
    auto drain = [&]() {
        while (avcodec_receive_packet(ctx, packet) == 0) {
            out.append({QByteArray(reinterpret_cast<const char *>(packet->data), packet->size),
                        (packet->flags & AV_PKT_FLAG_KEY) != 0});
            av_packet_unref(packet);
        }
    };
    for (int i = 0; i < frames; ++i) {
        av_frame_make_writable(frame);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                frame->data[0][y * frame->linesize[0] + x] = uint8_t(x + y + i * 3);
        for (int y = 0; y < height / 2; ++y)
            for (int x = 0; x < width / 2; ++x) {
                frame->data[1][y * frame->linesize[1] + x] = uint8_t(128 + y + i * 2);
                frame->data[2][y * frame->linesize[2] + x] = uint8_t(64 + x + i * 5);
            }
        frame->pts = i;
        avcodec_send_frame(ctx, frame);
        drain();
    }
    avcodec_send_frame(ctx, nullptr);
    drain();
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&ctx);
    return out;
}

// One frame of the maker's stream: private head, then the data.
inline QByteArray privateHeadFrame(const EncodedFrame &frame, int width, int height, int rate = 25,
                                   int encoding = PrivateFrameHead::EncodingH264, int second = 0)
{
    PrivateFrameHead::Head head;
    head.kind = frame.key ? PrivateFrameHead::KeyFrame : PrivateFrameHead::VideoFrame;
    head.dataLength = uint32_t(frame.data.size());
    head.encoding = encoding;
    head.frameRate = rate;
    head.width = width;
    head.height = height;
    head.year = 2024;
    head.month = 5;
    head.day = 17;
    head.hour = 10;
    head.minute = 20;
    head.second = second;
    return PrivateFrameHead::make(head) + frame.data;
}

inline QByteArray privateHeadAudioFrame(const QByteArray &alaw)
{
    PrivateFrameHead::Head head;
    head.kind = PrivateFrameHead::AudioFrame;
    head.dataLength = uint32_t(alaw.size());
    return PrivateFrameHead::make(head) + alaw;
}

// The whole stream of frames, each with its head; key frames carry the
// second count from the first frame (at rate frames a second).
inline QByteArray privateHeadStream(const QList<EncodedFrame> &frames, int width, int height, int rate = 25,
                                    int encoding = PrivateFrameHead::EncodingH264)
{
    QByteArray out;
    for (int i = 0; i < frames.size(); ++i)
        out += privateHeadFrame(frames[i], width, height, rate, encoding, (i / rate) % 60);
    return out;
}
