#include "HexalonTime.h"

#include <ctime>

namespace hexalon {

HexalonTime toHexalonTime(int64_t seconds)
{
    const time_t t = time_t(seconds);
    tm local{};
    localtime_r(&t, &local);
    return HexalonTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                       local.tm_sec};
}

int64_t toSeconds(const HexalonTime &time)
{
    tm local{};
    local.tm_year = time.year - 1900;
    local.tm_mon = time.month - 1;
    local.tm_mday = time.day;
    local.tm_hour = time.hour;
    local.tm_min = time.minute;
    local.tm_sec = time.second;
    local.tm_isdst = -1;
    return int64_t(mktime(&local));
}

} // namespace hexalon
