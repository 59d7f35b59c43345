#include "OverlaySeeds.h"

#include "SetwrightRecords.h"
#include "SystemSeeds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace devsim::OverlaySeeds {

using namespace OverlayRecord;

namespace {

constexpr int Transparency = 200;
constexpr int TitleLeft = 256, TitleTop = 256;    // top left of the picture
constexpr int TimeLeft = 4608, TimeTop = 256;     // top right
const char *const Resolutions[] = {"1920*1080", "1280*720", "704*576"};
constexpr int OutputWidth = 1920, OutputHeight = 1080;

void store(std::string *bytes, size_t offset, const void *value, size_t size)
{
    if (offset + size <= bytes->size())
        std::memcpy(&(*bytes)[offset], value, size);
}

void storeInt(std::string *bytes, int offset, int32_t value)
{
    store(bytes, size_t(offset), &value, sizeof value);
}

// A NUL-terminated text cut to its field.
void storeText(std::string *bytes, int offset, int width, const std::string &text)
{
    store(bytes, size_t(offset), text.c_str(), std::min(text.size(), size_t(width - 1)));
}

void showArea(std::string *bytes, int area, int left, int top)
{
    storeInt(bytes, area + kLeft, left);
    storeInt(bytes, area + kTop, top);
    (*bytes)[size_t(area + kEnabled)] = 1;
}

} // namespace

std::string defaultName(int channel)
{
    char name[16];
    std::snprintf(name, sizeof name, "CH%02d", channel + 1);
    return name;
}

void seed(int record, const CConfigStore::Seed &seed, std::string *bytes)
{
    if (record != SW_OUTPUT_MODE_CONFIG_INFO || int(bytes->size()) != kSize)
        return;
    const int channels = std::clamp(seed.channels, 0, kMaxChannels);
    const int digital = std::clamp(seed.digitalChannels, 0, channels);
    storeInt(bytes, kAnalogChannels, channels - digital);
    storeInt(bytes, kDigitalChannels, digital);
    for (int c = 0; c < channels; ++c) {
        storeText(bytes, channelName(c), kNameBytes, defaultName(c));
        storeText(bytes, channelBlock(c) + kTitleText, kTitleTextBytes, defaultName(c));
        showArea(bytes, channelBlock(c) + kTitleArea, TitleLeft, TitleTop);
        showArea(bytes, channelBlock(c) + kTimeArea, TimeLeft, TimeTop);
    }
    storeInt(bytes, kTransparency, Transparency);
    (*bytes)[kRecordStatus] = 1;
    (*bytes)[kAlarmStatus] = 1;
    storeInt(bytes, kResolutionCount, int32_t(std::size(Resolutions)));
    for (size_t i = 0; i < std::size(Resolutions); ++i)
        storeText(bytes, kResolutions + int(i) * kResolutionBytes, kResolutionBytes, Resolutions[i]);
    storeInt(bytes, kOutputWidth, OutputWidth);
    storeInt(bytes, kOutputHeight, OutputHeight);
    std::string general(size_t(kGeneralBytes), '\0');
    seedSystemRecord(SW_GENERAL_CONFIG_INFO, seed, &general);
    bytes->replace(size_t(kGeneral), general.size(), general);
}

int storedChannel(CConfigStore::Route route, const std::string &key, int channel)
{
    if (route != CConfigStore::Record)
        return channel;
    const int number = std::atoi(key.c_str());
    return number == SW_OUTPUT_MODE_CONFIG_INFO || number == SW_GENERAL_CONFIG_INFO ? -1 : channel;
}

std::vector<std::string> channelNames(const std::string &overlayRecord, int channels)
{
    std::vector<std::string> names;
    for (int c = 0; c < channels; ++c) {
        std::string name;
        if (c < kMaxChannels && overlayRecord.size() >= size_t(kSize)) {
            const char *entry = overlayRecord.data() + channelName(c);
            name.assign(entry, strnlen(entry, kNameBytes));
        }
        names.push_back(name.empty() ? defaultName(c) : name);
    }
    return names;
}

} // namespace devsim::OverlaySeeds
