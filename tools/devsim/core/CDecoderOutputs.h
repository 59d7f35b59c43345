#pragma once

#include <json/json.h>

#include <mutex>
#include <string>

namespace devsim {

// What a simulated decoder (device type 3) adds to a recorder: its
// digital-channel record is one whole record whichever output channel a
// client names, seeded with outputs that show a camera and outputs left
// unconfigured; the splits a client sends are counted and the last kept.
class CDecoderOutputs
{
public:
    static constexpr int DecoderType = 3;
    static constexpr const char *SplitSetting = "Decoder.SplitMode";

    // The channel a configuration entry is kept under: a decoder keeps its
    // digital-channel record once, as the whole record (channel -1).
    static int recordChannel(int deviceType, int recordNumber, int channel);
    // Fills a zeroed digital-channel record for a decoder with that many
    // digital outputs: per four outputs one shows a camera's channel, one
    // has no source chosen, one shows a source without an address and one
    // is switched off.
    static void seedChannels(int digitalChannels, std::string *bytes);

    // A split setting the client wrote ({"Window":w,"Split":n}).
    void noteSplit(const std::string &json);
    // splits (how many) and lastSplit {window, split}.
    void addCounters(Json::Value *counters) const;

private:
    mutable std::mutex m_lock;
    int m_splits = 0;
    Json::Value m_lastSplit;
};

} // namespace devsim
