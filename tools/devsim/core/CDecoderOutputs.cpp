#include "CDecoderOutputs.h"

#include "SetwrightRecordIds.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace devsim {

namespace {

// The digital-channel record: a header, 64 channel entries, each with a
// table of 32 sources.
constexpr size_t HeaderBytes = 296;
constexpr size_t ChannelBytes = 19356;
constexpr size_t SourceBytes = 604;
constexpr size_t SourcesAt = 20;
constexpr int MaxOutputs = 64;
// The camera the seeded outputs show: an address of the loopback network,
// as a camera on the decoder's LAN would have.
constexpr const char *CameraAddress = "127.0.0.60";
constexpr int CameraPort = 34567;

void putInt(std::string *bytes, size_t offset, int32_t value)
{
    std::memcpy(bytes->data() + offset, &value, sizeof value);
}

void putText(std::string *bytes, size_t offset, size_t width, const std::string &text)
{
    std::memcpy(bytes->data() + offset, text.data(), std::min(text.size(), width - 1));
}

void seedSource(std::string *bytes, size_t source, int cameraChannel, const std::string &address)
{
    putText(bytes, source + 1, 64, "admin");
    putText(bytes, source + 129, 64, address);
    putInt(bytes, source + 264, CameraPort);
    putInt(bytes, source + 268, cameraChannel);
    putText(bytes, source + 276, 64, "Auto");
}

} // namespace

int CDecoderOutputs::recordChannel(int deviceType, int recordNumber, int channel)
{
    return deviceType == DecoderType && recordNumber == SW_DIGIT_CHANNEL_CONFIG_INFO ? -1 : channel;
}

void CDecoderOutputs::seedChannels(int digitalChannels, std::string *bytes)
{
    for (int j = 0; j < std::min(digitalChannels, MaxOutputs); ++j) {
        const size_t entry = HeaderBytes + ChannelBytes * size_t(j);
        const size_t firstSource = entry + SourcesAt;
        const int kind = j % 4;
        (*bytes)[entry] = kind == 3 ? 0 : 1;         // enable
        putInt(bytes, entry + 4, 0);                 // single connection
        putInt(bytes, entry + 8, 10);                // tour seconds
        putInt(bytes, entry + 12, kind == 1 ? 0 : 1);  // the source shown, 1-based
        if (kind == 0)
            seedSource(bytes, firstSource, j % 4 + j / 4, CameraAddress);
        if (kind == 2)
            seedSource(bytes, firstSource + SourceBytes, 0, CameraAddress);  // source 1 is filled, source 0 is not
    }
}

void CDecoderOutputs::noteSplit(const std::string &json)
{
    Json::Value split;
    std::istringstream in(json);
    Json::CharReaderBuilder builder;
    std::string errors;
    if (!Json::parseFromStream(builder, in, &split, &errors))
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_splits;
    m_lastSplit = Json::Value(Json::objectValue);
    m_lastSplit["window"] = split.get("Window", 0).asInt();
    m_lastSplit["split"] = split.get("Split", 0).asInt();
}

void CDecoderOutputs::addCounters(Json::Value *counters) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    (*counters)["splits"] = m_splits;
    (*counters)["lastSplit"] = m_lastSplit;
}

} // namespace devsim
