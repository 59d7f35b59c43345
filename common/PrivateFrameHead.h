#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// The maker's private frame head that leads every frame of its streams and of
// raw ".h264"/".h265" record files. All values little-endian.
//   key frame   16 bytes: 00 00 01 FC, encoding/size bits, rate, width/8, height/8, packed time, length
//   video frame  8 bytes: 00 00 01 FD, length
//   audio frame  8 bytes: 00 00 01 FA, 0E, 02, 16-bit length
//   info frame   8 bytes: 00 00 01 F9, length
// One reader and writer serves the core library, the frame reader, the player and devsim.
namespace PrivateFrameHead {

enum Kind { KeyFrame = 0, VideoFrame = 1, AudioFrame = 2, InfoFrame = 3 };

// Video encoding kept in the low nibble of byte 4 of a key-frame head.
enum Encoding { EncodingH264 = 2, EncodingH265 = 5 };

constexpr size_t KeyHeadSize = 16;
constexpr size_t ShortHeadSize = 8;
constexpr size_t MaxHeadSize = KeyHeadSize;

struct Head
{
    Kind kind = VideoFrame;
    uint32_t dataLength = 0;
    // Key frames only:
    int encoding = EncodingH264;
    int frameRate = 25;
    int width = 0;   // pixels, a multiple of 8
    int height = 0;  // pixels, a multiple of 8
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Size of the head of a kind (0 for an unknown kind).
size_t headSize(Kind kind);

// Writes the head of head.kind into out (at least headSize bytes); returns
// the number of bytes written, 0 for an unknown kind.
size_t write(const Head &head, uint8_t *out);
QByteArray make(const Head &head);

enum ParseResult { Parsed, NeedMore, NotAHead };
// Reads one head at data; on Parsed, *head holds it and *consumed its size.
ParseResult parse(const uint8_t *data, size_t available, Head *head, size_t *consumed);

// Packs and unpacks the key frame's 32-bit date and time.
uint32_t packTime(int year, int month, int day, int hour, int minute, int second);
void unpackTime(uint32_t packed, Head *head);

} // namespace PrivateFrameHead
