#pragma once

#include "SetwrightRecords.h"

// The plate area block the editor and dialog tests start from: on a
// 640 x 360 label the area runs from (80, 90) to (400, 270), the line across
// it at y 225, plates 100 to 160 wide, so the largest box is 80 x 26.
inline PlateAreaConfig standardPlateArea()
{
    PlateAreaConfig block{};
    block.areaLeft = 1024;
    block.areaTop = 2048;
    block.areaWidth = 4096;
    block.areaHeight = 4096;
    block.lineX1 = 1024;
    block.lineX2 = 5120;
    block.lineY1 = 5120;
    block.lineY2 = 5120;
    block.maxPlateWidth = 160;
    block.minPlateWidth = 100;
    return block;
}
