#include "EncodeSeeds.h"

#include "SeedFields.h"
#include "Setwright.h"

#include <algorithm>
#include <cstring>

namespace devsim {

namespace {

using namespace EncodeRecord;
using namespace SeedFields;

// The streams every channel sends: main 640 x 360 ("NHD"), extra 352 x 288 ("CIF").
constexpr int kNhd = 27, kCif = 3, kQcif = 4, kD1 = 0, k720P = 11, k1080P = 14;
constexpr int kH264 = 7, kH265 = 8;
constexpr int kGood = 4;
constexpr int kSeedIFrameInterval = 2;
constexpr int kMostFrameRate = 25; // PAL
// Enough power for every channel at 1080P and CIF, 25 frames a second.
constexpr unsigned kPowerPerChannel = (2073600u + 101376u) * 25u;
constexpr int kPreviewPower = 5000000; // D1 at up to 12 frames a second
constexpr int kPreviewRate = 10;

int bitMask(std::initializer_list<int> codes)
{
    int mask = 0;
    for (int code : codes)
        mask |= 1 << code;
    return mask;
}

bool sendsH265(const CConfigStore::Seed &seed, int channel)
{
    return std::find(seed.h265Channels.begin(), seed.h265Channels.end(), channel) != seed.h265Channels.end();
}

// One stream as the device sends it, with the bit rate its encoder picks.
void putStream(std::string *bytes, int offset, int compression, int resolution, int frameRate)
{
    SDK_VIDEO_FORMAT format{compression, resolution, 0, kGood, frameRate, 0, kSeedIFrameInterval};
    int rates[6] = {};
    int value = 0;
    if (Setwright_GetBitRateOptions(&format, nullptr, rates, &value) > 0)
        format.bitRate = value;
    std::memcpy(&(*bytes)[size_t(offset)], &format, sizeof format);
    putFlag(bytes, offset + kVideoEnable);
}

void putChannelFormats(const CConfigStore::Seed &seed, std::string *bytes, int formats, int channel)
{
    const int compression = sendsH265(seed, channel) ? kH265 : kH264;
    putStream(bytes, formats + kMainFormat, compression, kNhd, seed.mainRate);
    putStream(bytes, formats + kExtraFormat, compression, kCif, seed.subRate);
    const int snapshot = formats + kSnapshotFormat;
    putInt(bytes, snapshot + kResolution, kCif);
    putInt(bytes, snapshot + kQuality, kGood);
    putInt(bytes, snapshot + EncodeRecord::kFrameRate, 1);
}

void putAbilities(const CConfigStore::Seed &seed, std::string *bytes, int channels)
{
    putInt(bytes, kMainMaxFrameRate, kMostFrameRate);
    putInt(bytes, kExtraMaxFrameRate, kMostFrameRate);
    for (int code : {kH264, kH265}) {
        putInt(bytes, kMainCompressionSupported + 4 * code, 1);
        putInt(bytes, kExtraCompressionSupported + 4 * code, 1);
    }
    for (int code : {kD1, kCif, k720P, k1080P, kNhd})
        putInt(bytes, kMainResolutionSupported + 4 * code, 1);
    for (int code : {kCif, kQcif})
        putInt(bytes, kExtraResolutionSupported + 4 * code, 1);
    for (int channel = 0; channel < kMaxChannels; ++channel)
        for (int main = 0; main < kResolutionCodes; ++main)
            putInt(bytes, kExtraResolutionMask + channel * kExtraResolutionMaskRow + 4 * main, bitMask({kCif, kQcif}));
    putInt(bytes, kMaxEncodePower, int32_t(kPowerPerChannel * unsigned(channels)));
    putInt(bytes, kDefaultSnapshotResolutionMask, bitMask({kD1, kCif, kQcif}));
    putInt(bytes, kProfileMask, 7);
    putInt(bytes, kProfile, 2);
    putFlag(bytes, kPerStreamSmartEncode);
    if (seed.deviceType == 2) {
        putFlag(bytes, kProfileListSupported);
        for (int channel = 0; channel < channels; ++channel) {
            putInt(bytes, kChannelProfiles + channel * kChannelProfileBytes + kProfileIndex, 3);
            putInt(bytes, kChannelProfiles + channel * kChannelProfileBytes + kProfileCode, 40);
        }
    }
}

// The multi-channel preview stream: D1 H.264 at 10 frames a second.
void putRemotePreview(std::string *bytes)
{
    putFlag(bytes, kRemotePreviewSupported);
    putInt(bytes, kRemotePreviewConfig + kPreviewCompression, kH264);
    putInt(bytes, kRemotePreviewConfig + kPreviewResolution, kD1);
    putInt(bytes, kRemotePreviewConfig + kPreviewQuality, kGood);
    putInt(bytes, kRemotePreviewConfig + kPreviewFrameRate, kPreviewRate);
    putInt(bytes, kRemotePreviewConfig + kPreviewIFrameInterval, kSeedIFrameInterval);
    putFlag(bytes, kRemotePreviewConfig + kPreviewEnable);
    putInt(bytes, kRemotePreviewAbility + kPreviewCompressionMask, bitMask({kH264, kH265}));
    putInt(bytes, kRemotePreviewAbility + kPreviewEncodePower, kPreviewPower);
    putInt(bytes, kRemotePreviewAbility + kPreviewResolutionMask, bitMask({kD1, kCif, kQcif, k720P}));
}

} // namespace

void seedEncodeRecord(const CConfigStore::Seed &seed, std::string *bytes)
{
    if (bytes->size() != size_t(kSize))
        return;
    const int channels = std::clamp(seed.channels, 0, kMaxChannels);
    const int digital = std::clamp(seed.digitalChannels, 0, channels);
    const int local = channels - digital;
    putInt(bytes, kLocalChannelCount, local);
    putInt(bytes, kHasDigitalChannels, digital > 0 ? 1 : 0);
    putInt(bytes, kVideoStandard, 0);
    for (int channel = 0; channel < local; ++channel)
        putChannelFormats(seed, bytes, kLocalFormats + channel * kChannelFormatsBytes, channel);
    // A digital channel's formats: entry 0 of its block, as the client finds them.
    for (int channel = local; channel < channels; ++channel)
        putChannelFormats(seed, bytes, kDigitalFormats + (channel - local) * kDigitalBlockBytes, channel);
    putAbilities(seed, bytes, channels);
    putRemotePreview(bytes);
}

} // namespace devsim
