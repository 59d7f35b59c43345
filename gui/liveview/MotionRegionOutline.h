#pragma once

#include <QByteArray>
#include <QRect>

// The region outline of a device's motion-detection record, in 1/8192 units
// of the picture: the first region cell (rows top to bottom, columns left to
// right) gives the origin, the region cells of its row the width and those
// of its column the height. An empty rectangle when no outline is drawn: the
// rule mode is set, the channel does not use the region, no cell is set, or
// a count or offset falls outside the record's bytes.
namespace MotionRegionOutline {

constexpr int kScale = 8192;
constexpr int kRuleModeOffset = 8;
constexpr int kRowCountOffset = 24;
constexpr int kColumnCountOffset = 28;
constexpr int kRowMasksOffset = 40;
constexpr int kChannelFlagOffset = 2728;
constexpr int kChannelFlagStride = 1056;
constexpr int kMaxColumns = 32;

QRect compute(const QByteArray &record, int channel);

} // namespace MotionRegionOutline
