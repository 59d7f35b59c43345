#include "PrivateFrameHead.h"

#include <cstring>

namespace PrivateFrameHead {

namespace {

void putLE32(uint8_t *p, uint32_t v)
{
    p[0] = v & 0xff;
    p[1] = (v >> 8) & 0xff;
    p[2] = (v >> 16) & 0xff;
    p[3] = (v >> 24) & 0xff;
}

uint32_t getLE32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void putStartCode(uint8_t *p, uint8_t last)
{
    p[0] = 0;
    p[1] = 0;
    p[2] = 1;
    p[3] = last;
}

} // namespace

size_t headSize(Kind kind)
{
    switch (kind) {
    case KeyFrame: return KeyHeadSize;
    case VideoFrame:
    case AudioFrame:
    case InfoFrame: return ShortHeadSize;
    }
    return 0;
}

uint32_t packTime(int year, int month, int day, int hour, int minute, int second)
{
    return uint32_t(second & 0x3f) | uint32_t(minute & 0x3f) << 6 | uint32_t(hour & 0x1f) << 12
           | uint32_t(day & 0x1f) << 17 | uint32_t(month & 0x0f) << 22
           | uint32_t((year - 2000) & 0x3f) << 26;
}

void unpackTime(uint32_t packed, Head *head)
{
    head->second = packed & 0x3f;
    head->minute = (packed >> 6) & 0x3f;
    head->hour = (packed >> 12) & 0x1f;
    head->day = (packed >> 17) & 0x1f;
    head->month = (packed >> 22) & 0x0f;
    head->year = 2000 + int((packed >> 26) & 0x3f);
}

size_t write(const Head &head, uint8_t *out)
{
    switch (head.kind) {
    case KeyFrame: {
        const uint32_t w8 = uint32_t(head.width) / 8;
        const uint32_t h8 = uint32_t(head.height) / 8;
        putStartCode(out, 0xFC);
        out[4] = uint8_t((head.encoding & 0x0f) | ((w8 >> 8) & 0x3) << 4 | ((h8 >> 8) & 0x3) << 6);
        out[5] = uint8_t(head.frameRate);
        out[6] = uint8_t(w8 & 0xff);
        out[7] = uint8_t(h8 & 0xff);
        putLE32(out + 8, packTime(head.year, head.month, head.day, head.hour, head.minute, head.second));
        putLE32(out + 12, head.dataLength);
        return KeyHeadSize;
    }
    case VideoFrame:
        putStartCode(out, 0xFD);
        putLE32(out + 4, head.dataLength);
        return ShortHeadSize;
    case AudioFrame:
        putStartCode(out, 0xFA);
        out[4] = 0x0E;
        out[5] = 0x02;
        out[6] = uint8_t(head.dataLength & 0xff);
        out[7] = uint8_t((head.dataLength >> 8) & 0xff);
        return ShortHeadSize;
    case InfoFrame:
        putStartCode(out, 0xF9);
        putLE32(out + 4, head.dataLength);
        return ShortHeadSize;
    }
    return 0;
}

QByteArray make(const Head &head)
{
    uint8_t buffer[MaxHeadSize];
    const size_t size = write(head, buffer);
    return QByteArray(reinterpret_cast<const char *>(buffer), static_cast<qsizetype>(size));
}

ParseResult parse(const uint8_t *data, size_t available, Head *head, size_t *consumed)
{
    if (available < 4)
        return NeedMore;
    if (data[0] != 0 || data[1] != 0 || data[2] != 1)
        return NotAHead;
    Head h;
    switch (data[3]) {
    case 0xFC:
        if (available < KeyHeadSize)
            return NeedMore;
        h.kind = KeyFrame;
        h.encoding = data[4] & 0x0f;
        h.width = int((uint32_t(data[4] >> 4 & 0x3) << 8 | data[6]) * 8);
        h.height = int((uint32_t(data[4] >> 6 & 0x3) << 8 | data[7]) * 8);
        h.frameRate = data[5] & 0x1f;
        unpackTime(getLE32(data + 8), &h);
        h.dataLength = getLE32(data + 12);
        break;
    case 0xFD:
    case 0xF9:
        if (available < ShortHeadSize)
            return NeedMore;
        h.kind = data[3] == 0xFD ? VideoFrame : InfoFrame;
        h.dataLength = getLE32(data + 4);
        break;
    case 0xFA:
        if (available < ShortHeadSize)
            return NeedMore;
        h.kind = AudioFrame;
        h.dataLength = uint32_t(data[6]) | uint32_t(data[7]) << 8;
        break;
    default:
        return NotAHead;
    }
    *head = h;
    *consumed = headSize(h.kind);
    return Parsed;
}

} // namespace PrivateFrameHead
