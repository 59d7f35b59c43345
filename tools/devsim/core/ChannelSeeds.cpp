#include "ChannelSeeds.h"

#include "SeedFields.h"
#include "SetwrightRecordIds.h"
#include "SetwrightRecords.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace devsim::ChannelSeeds {

namespace {

using namespace SeedFields;

namespace Dc = DigitalChannelRecord;
namespace Rs = RemoteSearchRecord;
namespace Cs = ChannelStatusRecord;
namespace Cm = ChannelModeRecord;

constexpr int DecoderType = 3;
constexpr int Netmask[4] = {255, 255, 255, 0};

int32_t intAt(const std::string &bytes, size_t offset)
{
    int32_t value = 0;
    if (offset + 4 <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

std::string textAt(const std::string &bytes, size_t offset, size_t width)
{
    const std::string field = bytes.substr(offset, width);
    return field.substr(0, field.find('\0'));
}

std::array<int, 4> octets(const std::string &address)
{
    std::array<int, 4> parts{};
    std::sscanf(address.c_str(), "%d.%d.%d.%d", &parts[0], &parts[1], &parts[2], &parts[3]);
    return parts;
}

// An address in network order: the first number in the first byte.
void putAddress(std::string *bytes, size_t offset, const std::array<int, 4> &parts)
{
    for (size_t i = 0; i < 4; ++i)
        (*bytes)[offset + i] = char(parts[i] & 0xff);
}

std::array<int, 4> gatewayOf(const std::string &address)
{
    std::array<int, 4> parts = octets(address);
    parts[3] = 1;
    return parts;
}

bool withoutSource(const CConfigStore::Seed &seed, int channel)
{
    return std::find(seed.noSourceChannels.begin(), seed.noSourceChannels.end(), channel)
        != seed.noSourceChannels.end();
}

void seedDigitalChannels(const CConfigStore::Seed &seed, std::string *bytes)
{
    const int digital = std::clamp(seed.digitalChannels, 0, Dc::kMaxChannels);
    putInt(bytes, Dc::kChannelCount, digital);
    putInt(bytes, Dc::kFirstChannel, seed.channels - seed.digitalChannels);
    for (int k = 0; k < Dc::kDecodePolicyChoices; ++k)
        putInt(bytes, size_t(Dc::kDecodePolicyValues + 4 * k), 10 * (k + 1));
    for (int i = 0; i < digital; ++i) {
        const size_t block = size_t(Dc::blockOffset(i));
        putInt(bytes, block + Dc::kTourTime, 10);
        if (withoutSource(seed, i))
            continue;
        (*bytes)[block + Dc::kEnable] = 1;
        putInt(bytes, block + Dc::kCurrentSource, 1);
        const size_t source = size_t(Dc::sourceOffset(i, 0));
        putText(bytes, source + Dc::kUserName, Dc::kUserNameBytes, "admin");
        putText(bytes, source + Dc::kAddress, Dc::kAddressBytes, seed.address);
        putInt(bytes, source + Dc::kPort, seed.port);
        putText(bytes, source + Dc::kConfigName, Dc::kConfigNameBytes, "chConfig1");
        putInt(bytes, source + Dc::kDeviceType, 1);
    }
}

void seedRemoteChannelInfo(const CConfigStore::Seed &seed, std::string *bytes)
{
    putText(bytes, Rs::kDeviceText, Rs::kDeviceTextBytes, seed.version);
    (*bytes)[Rs::kProtocolSelectable] = 1;
    (*bytes)[Rs::kExtendedSearch] = seed.extendedSearch ? 1 : 0;
    (*bytes)[Rs::kAddressChange] = 1;
    putAddress(bytes, Rs::kRecorderAddress, octets(seed.address));
    putAddress(bytes, Rs::kRecorderNetmask, {Netmask[0], Netmask[1], Netmask[2], Netmask[3]});
    putAddress(bytes, Rs::kRecorderGateway, gatewayOf(seed.address));
}

// A hybrid recorder's modes: all its channels as they are, every channel
// digital, and the analog channels at a lower resolution.
void seedChannelModes(const CConfigStore::Seed &seed, std::string *bytes)
{
    const int digital = seed.digitalChannels;
    const int analog = seed.channels - digital;
    const int total = std::min(seed.channels, Cm::kMaxChannels);
    (*bytes)[Cm::kPlaybackInfoValid] = 1;
    putInt(bytes, Cm::kModeCount, 3);
    const struct
    {
        int analogKind, analogCount, netKind, netCount;
    } modes[] = {{3, analog, 3, digital}, {3, 0, 3, analog + digital}, {1, analog, 8, digital}};
    for (int m = 0; m < 3; ++m) {
        const size_t at = size_t(Cm::modeOffset(m));
        (*bytes)[at + Cm::kAnalogCounts + size_t(modes[m].analogKind)] = char(modes[m].analogCount);
        (*bytes)[at + Cm::kNetCounts + size_t(modes[m].netKind)] = char(modes[m].netCount);
        (*bytes)[at + Cm::kNetCounts + Cm::kPlaybackKind] = char(std::min(total, 16));
        (*bytes)[at + Cm::kAnalogCounts + Cm::kPlaybackKind] = char(std::min(total, 4));
        const size_t row = size_t(Cm::customRowOffset(m));
        for (int size : {4, 8, total})
            if (size >= 1 && size <= total)
                (*bytes)[row + Cm::kLayoutSupported + size_t(size - 1)] = 1;
        putInt(bytes, row + Cm::kMaxDigital, total);
        putInt(bytes, row + Cm::kMaxAnalog, modes[m].analogCount);
        putInt(bytes, row + Cm::kChannelTotal, total);
    }
    putInt(bytes, Cm::kCurrentMode, 0);
    putInt(bytes, Cm::kCustomLayout, total);
    putInt(bytes, Cm::kCustomRowLimit, 2);
    for (int n = 0; n < analog && n < Cm::kMaxChannels; ++n)
        (*bytes)[Cm::kChannelKinds + size_t(n)] = 1;
}

void putNetCommon(std::string *bytes, size_t at, const NeighbourDevice &device)
{
    putText(bytes, at + Rs::kLanDeviceName, Rs::kLanDeviceNameBytes, device.name);
    putAddress(bytes, at + Rs::kLanAddress, octets(device.address));
    putAddress(bytes, at + Rs::kLanNetmask, {Netmask[0], Netmask[1], Netmask[2], Netmask[3]});
    putAddress(bytes, at + Rs::kLanGateway, gatewayOf(device.address));
}

void putPorts(std::string *bytes, size_t at, const NeighbourDevice &device)
{
    const int32_t ports[Rs::kLanPortInts] = {80, device.port, 8443, 34562, 10, device.kind, 0, 0};
    std::memcpy(bytes->data() + at, ports, sizeof ports);
}

} // namespace

void seed(int route, int number, const CConfigStore::Seed &seed, std::string *bytes)
{
    if (route != CConfigStore::Record || seed.deviceType == DecoderType)
        return;
    if (number == SW_DIGIT_CHANNEL_CONFIG_INFO && seed.digitalChannels > 0)
        seedDigitalChannels(seed, bytes);
    if (number == SW_DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO)
        seedRemoteChannelInfo(seed, bytes);
    if (number == SW_CHANNEL_MODE_CONFIG && seed.digitalChannels > 0 && seed.channels > seed.digitalChannels)
        seedChannelModes(seed, bytes);
}

std::string localSearch(const std::vector<NeighbourDevice> &devices)
{
    std::string bytes(size_t(Rs::kLocalSize), '\0');
    for (size_t i = 0; i < devices.size() && i < size_t(Rs::kLocalEntries); ++i) {
        const size_t at = i * Rs::kNetCommonBytes;
        putNetCommon(&bytes, at, devices[i]);
        putPorts(&bytes, at + Rs::kLanWebPort, devices[i]);
        putText(&bytes, at + Rs::kLanMacText, Rs::kLanMacTextBytes, devices[i].mac);
    }
    return bytes;
}

std::string extendedSearch(const std::vector<NeighbourDevice> &devices)
{
    std::string bytes(size_t(Rs::kExtendedSize), '\0');
    const int count = int(std::min(devices.size(), size_t(Rs::kMaxExtendedEntries)));
    putInt(&bytes, Rs::kDeviceCount, count);
    for (int j = 0; j < count; ++j) {
        const size_t at = size_t(Rs::extendedEntry(j));
        putNetCommon(&bytes, at, devices[size_t(j)]);
        putPorts(&bytes, at + Rs::kEntryPortInts, devices[size_t(j)]);
        putText(&bytes, at + Rs::kEntryMacText, Rs::kEntryMacTextBytes, devices[size_t(j)].mac);
        putText(&bytes, at + Rs::kEntrySerialText, size_t(Rs::kExtendedEntryBytes - Rs::kEntrySerialText),
                devices[size_t(j)].serial);
    }
    return bytes;
}

std::string channelStatus(const std::string &digitalRecord, const std::vector<NeighbourDevice> &devices)
{
    std::string bytes(size_t(Cs::kSize), '\0');
    if (digitalRecord.size() != size_t(Dc::kSize))
        return bytes;
    const int count = std::clamp(intAt(digitalRecord, Dc::kChannelCount), 0, Cs::kEntries);
    const int first = intAt(digitalRecord, Dc::kFirstChannel);
    for (int i = 0; i < count; ++i) {
        // The chosen source, else the first one listed.
        int chosen = intAt(digitalRecord, size_t(Dc::blockOffset(i) + Dc::kCurrentSource)) - 1;
        if (chosen < 0 || chosen >= Dc::kMaxSources)
            chosen = 0;
        const size_t source = size_t(Dc::sourceOffset(i, chosen));
        const std::string address = textAt(digitalRecord, source + Dc::kAddress, Dc::kAddressBytes);
        const int port = intAt(digitalRecord, source + Dc::kPort);
        const auto found = std::find_if(devices.begin(), devices.end(), [&](const NeighbourDevice &d) {
            return d.up && d.address == address && d.port == port;
        });
        const size_t at = size_t(i) * Cs::kEntryBytes;
        char name[16];
        std::snprintf(name, sizeof name, "D%02d", first + i + 1);
        putText(&bytes, at + Cs::kChannelName, Cs::kChannelNameBytes, name);
        std::string state = "NoConfig", resolution = "Unknown";
        if (!address.empty() && found == devices.end())
            state = "NoConnect";
        if (found != devices.end()) {
            state = "Connected";
            resolution = std::to_string(found->width) + "x" + std::to_string(found->height);
        }
        putText(&bytes, at + Cs::kMaxResolution, Cs::kResolutionBytes, resolution == "Unknown" ? "0x0" : resolution);
        putText(&bytes, at + Cs::kCurrentResolution, Cs::kResolutionBytes, resolution);
        putText(&bytes, at + Cs::kStatus, Cs::kStatusBytes, state);
    }
    return bytes;
}

} // namespace devsim::ChannelSeeds
