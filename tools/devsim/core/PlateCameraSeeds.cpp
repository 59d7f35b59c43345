#include "PlateCameraSeeds.h"

#include "Setwright.h"

#include <cstring>

namespace devsim::PlateCameraSeeds {

namespace {

constexpr int IpCameraType = 2;

// Blue and yellow plates; blue, white and black cars and minibuses of three
// brands; the line two thirds down the area, from its left to its right edge.
void seedPlateBlock(PlateAreaConfig *block)
{
    block->plateTypes = 0x0A;
    block->vehicleColors = 0x0D;
    block->vehicleSizes = 0x03;
    block->vehicleBrands = 0x0E;
    block->lineX1 = block->areaLeft;
    block->lineX2 = block->areaLeft + block->areaWidth;
    block->lineY1 = block->areaTop + block->areaHeight * 2 / 3;
    block->lineY2 = block->lineY1;
}

} // namespace

void seed(CConfigStore::Route route, int number, const CConfigStore::Seed &seed, std::string *bytes)
{
    if (route != CConfigStore::Record || number != SW_PLATE_CHECK_ALARM_CONFIG_INFO || seed.deviceType != IpCameraType
        || bytes->size() < PLATE_AREA_CONFIG_OFFSET + sizeof(PlateAreaConfig))
        return;
    PlateAreaConfig block;
    std::memcpy(&block, bytes->data() + PLATE_AREA_CONFIG_OFFSET, sizeof block);
    seedPlateBlock(&block);
    std::memcpy(bytes->data() + PLATE_AREA_CONFIG_OFFSET, &block, sizeof block);
}

} // namespace devsim::PlateCameraSeeds
