#pragma once

// Records of the channel pages as a recorder would send them, for the
// review pictures: digital channels with sources, channel states, and the
// channel modes of a hybrid recorder with its custom module.
#include "FixtureConfigTransport.h"
#include "SetwrightRecords.h"

namespace ChannelRecordSamples {

inline QByteArray digitalChannels()
{
    namespace Dc = DigitalChannelRecord;
    RecordBuilder record(Dc::kSize);
    record.int32(Dc::kChannelCount, 4).int32(Dc::kFirstChannel, 4).byte(Dc::kHasDecodePolicy, 1);
    for (int k = 0; k < Dc::kDecodePolicyChoices; ++k)
        record.int32(Dc::kDecodePolicyValues + 4 * k, 10 * (k + 1));
    record.byte(Dc::blockOffset(0) + Dc::kEnable, 1).int32(Dc::blockOffset(0) + Dc::kCurrentSource, 2);
    const char *const addresses[] = {"192.168.1.64", "192.168.1.65", "192.168.1.80"};
    for (int e = 0; e < 3; ++e) {
        const int at = Dc::sourceOffset(0, e);
        record.text(at + Dc::kAddress, Dc::kAddressBytes, addresses[e])
            .text(at + Dc::kConfigName, Dc::kConfigNameBytes, QByteArray("chConfig") + QByteArray::number(e + 1))
            .int32(at + Dc::kPort, 34567).int32(at + Dc::kDeviceType, e).int32(at + Dc::kRemoteChannel, e);
    }
    return record;
}

inline QByteArray channelStates()
{
    namespace Cs = ChannelStatusRecord;
    RecordBuilder record(Cs::kSize);
    const char *const states[] = {"Connected", "NoConfig", "NoConnect", "LoginFailed"};
    for (int i = 0; i < 4; ++i) {
        const int at = i * Cs::kEntryBytes;
        record.text(at + Cs::kChannelName, Cs::kChannelNameBytes, QByteArray("D0") + QByteArray::number(i + 1))
            .text(at + Cs::kMaxResolution, Cs::kResolutionBytes, i == 0 ? "1920x1080" : "0x0")
            .text(at + Cs::kCurrentResolution, Cs::kResolutionBytes, i == 0 ? "1280x720" : "Unknown")
            .text(at + Cs::kStatus, Cs::kStatusBytes, states[i]);
    }
    return record;
}

inline QByteArray channelModes()
{
    namespace Cm = ChannelModeRecord;
    RecordBuilder record(Cm::kSize);
    record.byte(Cm::kPlaybackInfoValid, 1).int32(Cm::kModeCount, 3).int32(Cm::kCurrentMode, 0);
    record.byte(Cm::kCustomEnabled, 1).int32(Cm::kCustomLayout, 8).int32(Cm::kCustomRowLimit, 2);
    const int counts[3][4] = {{3, 4, 3, 4}, {2, 8, 8, 0}, {1, 4, 8, 4}}; // analog kind, count, net kind, count
    for (int m = 0; m < 3; ++m) {
        record.byte(Cm::modeOffset(m) + Cm::kAnalogCounts + counts[m][0], counts[m][1])
            .byte(Cm::modeOffset(m) + Cm::kNetCounts + counts[m][2], counts[m][3])
            .byte(Cm::modeOffset(m) + Cm::kNetCounts + Cm::kPlaybackKind, 8)
            .byte(Cm::modeOffset(m) + Cm::kAnalogCounts + Cm::kPlaybackKind, 4);
        const int row = Cm::customRowOffset(m);
        record.byte(row + Cm::kLayoutSupported + 3, 1).byte(row + Cm::kLayoutSupported + 7, 1);
        record.int32(row + Cm::kMaxDigital, 8).int32(row + Cm::kMaxAnalog, 4).int32(row + Cm::kChannelTotal, 8);
    }
    for (int n = 0; n < 4; ++n)
        record.byte(Cm::kChannelKinds + n, 1);
    return record;
}

} // namespace ChannelRecordSamples
