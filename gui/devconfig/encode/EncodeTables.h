#pragma once

#include <QString>
#include <QStringList>

// The code lists and tables that give the encode record's fields their
// meaning: resolution codes (name, pixels per frame under PAL and NTSC, the
// extra-stream resolutions allowed beside a main stream), compression codes,
// qualities and the bit-rate tables of the remote preview stream. The stream
// page, the snapshot page and the preview dialog all read them from here.
namespace EncodeTables {

constexpr int kResolutionCodes = 32;
constexpr int kCompressionCodes = 9;
constexpr int kH265 = 8;
constexpr int k5M = 18;
constexpr int kNoMask = -1;
constexpr int kPalMaxFrameRate = 25;
constexpr int kNtscMaxFrameRate = 30;

// 0 for a code outside 0..31: such a code is never offered.
int pixels(int code, bool ntsc);
QString resolutionName(int code);
// The table's own extra-stream mask for a main resolution, or kNoMask.
int extraStreamMask(int code);
int maxFrameRate(bool ntsc);

// Code 7 is "H.265X" on devices with that ability, "H.264" otherwise.
QString compressionName(int code, bool h265x);
QStringList qualityNames();

enum class BitRateTable { A, B, C, H265 };
// The table's kbit/s at full frame rate, or 0 outside the codes and 1..6.
int bitRate(BitRateTable table, int resolution, int quality);

} // namespace EncodeTables
