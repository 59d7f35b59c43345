#include "IntelligentSeeds.h"

#include "LinkageSeed.h"
#include "SeedFields.h"
#include "Setwright.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace devsim::IntelligentSeeds {

namespace {

using namespace SeedFields;

constexpr int IpCameraType = 2;
// Ability bytes: the blur, plate and face tabs of the intelligent alarm,
// face motion (40 and 204, not on cameras) and parking-lot detection (193).
constexpr int RecorderAbilities[] = {31, 176, 179, 40, 204, 193};
// Linkage areas of the three records, and the delays in them.
constexpr int PlateLinkage = 180;
constexpr int FaceLinkage = 40;
// The plate block at 24: prefix 沪S (province 2, letter 16), an area in the
// picture's middle, widths 100 to 160.
constexpr int PlateBlock = 24;
// The face area at 24: the picture's middle quarter.
constexpr int FaceArea = 24;
// Device command 328: 64 entries of 144 bytes; channel 0's is filled.
constexpr int ParkingCommand = 328;
constexpr int ParkingParams = 4;

void putHead(std::string *bytes, const CConfigStore::Seed &seed, int linkage)
{
    for (size_t flag = 0; flag <= 5; ++flag)
        (*bytes)[flag] = 1;
    const int digital = seed.digitalChannels;
    putInt(bytes, 8, std::max(0, seed.channels - digital));
    putInt(bytes, 12, digital);
    putInt(bytes, 16, std::clamp(seed.alarmOutputs, 0, 128));
    LinkageSeed::putTimes(bytes, size_t(linkage));
}

void seedPlate(std::string *bytes)
{
    putInts(bytes, PlateBlock, {16, 2});
    putInts(bytes, PlateBlock + 32, {2048, 2048, 4096, 4096});
    putInts(bytes, PlateBlock + 144, {160, 100});
}

void seedParking(std::string *bytes)
{
    (*bytes)[0] = 1; // detection on
    (*bytes)[1] = 1; // save log
    // City C, province 京, spaces left and right of the middle, plates 1 to 5, two spaces.
    putInts(bytes, ParkingParams, {2, 1, 0});
    putInts(bytes, ParkingParams + 12, {1024, 2048, 2048, 4096, 4608, 2048, 2048, 4096});
    putInts(bytes, ParkingParams + 124, {5, 1, 2});
}

} // namespace

void seed(CConfigStore::Route route, int number, const CConfigStore::Seed &seed, std::string *bytes)
{
    const bool recorder = seed.deviceType != IpCameraType;
    if (route == CConfigStore::DeviceCommand && number == ParkingCommand) {
        seedParking(bytes);
        return;
    }
    if (route != CConfigStore::Record)
        return;
    switch (number) {
    case SW_SDK_SystemFunction:
        if (recorder)
            for (int index : RecorderAbilities)
                (*bytes)[size_t(index)] = 1;
        break;
    case SW_PLATE_CHECK_ALARM_CONFIG_INFO:
        putHead(bytes, seed, PlateLinkage);
        seedPlate(bytes);
        break;
    case SW_FACE_CHECK_ALARM_CONFIG_INFO:
        putHead(bytes, seed, FaceLinkage);
        putInts(bytes, FaceArea, {2048, 2048, 4096, 4096});
        break;
    case SW_FACEMOTION_CHECK_ALARM_CONFIG_INFO:
        putHead(bytes, seed, FaceLinkage);
        break;
    default:
        break;
    }
}

int storedChannel(CConfigStore::Route route, const std::string &key, int channel)
{
    return route == CConfigStore::DeviceCommand && std::atoi(key.c_str()) == ParkingCommand ? -1 : channel;
}

} // namespace devsim::IntelligentSeeds
