#include "CEncodeRecordLayout.h"

#include <cstdint>
#include <cstring>

namespace tavrin {

namespace {

constexpr int LocalCountOffset = 16;
constexpr int HasDigitalOffset = 20;
constexpr int DigitalFormats = 2258640;
constexpr int DigitalBlockBytes = 25344;
constexpr int LocalFormats = 3880656;
constexpr int ChannelFormatsBytes = 396;
constexpr int VideoEnableOffset = 40;
constexpr int MaxChannels = 64;

int readInt(const char *record, int offset)
{
    int32_t value;
    std::memcpy(&value, record + offset, 4);
    return value;
}

} // namespace

// A digital channel c (beyond the L local ones) uses block c - L, entry c
// when that entry of block c is enabled, else entry 0.
int CEncodeRecordLayout::channelFormatsOffset(const char *record, int channel)
{
    if (!record || channel < 0 || channel >= MaxChannels)
        return -1;
    const int local = readInt(record, LocalCountOffset);
    const bool digital = channel + 1 - local > 0 && readInt(record, HasDigitalOffset) != 0;
    if (!digital)
        return LocalFormats + channel * ChannelFormatsBytes;
    const int block = channel - local;
    if (block < 0 || block >= MaxChannels)
        return -1;
    const int own = DigitalFormats + channel * DigitalBlockBytes + channel * ChannelFormatsBytes;
    const int entry = record[own + VideoEnableOffset] == 1 ? channel : 0;
    return DigitalFormats + block * DigitalBlockBytes + entry * ChannelFormatsBytes;
}

int CEncodeRecordLayout::streamFormatOffset(const char *record, int channel, int stream)
{
    const int formats = channelFormatsOffset(record, channel);
    return formats < 0 ? -1 : formats + (stream ? ExtraFormatOffset : 0);
}

} // namespace tavrin
