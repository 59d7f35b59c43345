#pragma once

#include "Hexalon.h"

#include <cstdint>

namespace hexalon {

// Device times are local times; the wire carries seconds since 1970.
HexalonTime toHexalonTime(int64_t seconds);
int64_t toSeconds(const HexalonTime &time);

} // namespace hexalon
