#pragma once

// Turns private-head framed data back into an elementary stream, and decodes
// an elementary stream with libavcodec, for tests that check simulated video.
#include "PrivateFrameHead.h"

#include <QByteArray>
#include <QList>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace ElementaryStream {

// Removes every private head; false when the data is not a clean sequence
// of heads and their payloads.
inline bool strip(const QByteArray &framed, QByteArray *out, QList<PrivateFrameHead::Head> *heads)
{
    const auto *data = reinterpret_cast<const uint8_t *>(framed.constData());
    size_t offset = 0;
    const size_t size = size_t(framed.size());
    while (offset < size) {
        PrivateFrameHead::Head head;
        size_t consumed = 0;
        if (PrivateFrameHead::parse(data + offset, size - offset, &head, &consumed) != PrivateFrameHead::Parsed
            || offset + consumed + head.dataLength > size)
            return false;
        out->append(framed.constData() + offset + consumed, int(head.dataLength));
        if (heads)
            heads->append(head);
        offset += consumed + head.dataLength;
    }
    return true;
}

struct DecodeResult
{
    int pictures = 0;
    int width = 0;
    int height = 0;
    int errors = 0;
};

// Decodes a whole Annex-B stream of the codec (AV_CODEC_ID_H264 or _HEVC).
inline DecodeResult decode(const QByteArray &stream, AVCodecID codecId)
{
    DecodeResult result;
    const AVCodec *codec = avcodec_find_decoder(codecId);
    AVCodecParserContext *parser = av_parser_init(codecId);
    AVCodecContext *context = avcodec_alloc_context3(codec);
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    if (!codec || !parser || avcodec_open2(context, codec, nullptr) < 0) {
        result.errors = 1;
    } else {
        auto receive = [&] {
            while (avcodec_receive_frame(context, frame) == 0) {
                ++result.pictures;
                result.width = frame->width;
                result.height = frame->height;
            }
        };
        const auto *data = reinterpret_cast<const uint8_t *>(stream.constData());
        int left = int(stream.size());
        while (left > 0) {
            const int used = av_parser_parse2(parser, context, &packet->data, &packet->size, data, left,
                                              AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
            data += used;
            left -= used;
            if (packet->size > 0) {
                if (avcodec_send_packet(context, packet) < 0)
                    ++result.errors;
                receive();
            }
        }
        av_parser_parse2(parser, context, &packet->data, &packet->size, nullptr, 0, AV_NOPTS_VALUE,
                         AV_NOPTS_VALUE, 0);
        if (packet->size > 0 && avcodec_send_packet(context, packet) < 0)
            ++result.errors;
        avcodec_send_packet(context, nullptr);
        receive();
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    if (parser)
        av_parser_close(parser);
    return result;
}

} // namespace ElementaryStream
