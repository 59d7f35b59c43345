#include "LocalDays.h"

#include <ctime>

namespace devsim {

int64_t localMidnight(int64_t t, int daysBack)
{
    const time_t tt = time_t(t);
    tm local{};
    localtime_r(&tt, &local);
    local.tm_mday -= daysBack;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return int64_t(mktime(&local));
}

} // namespace devsim
