#include "CDahuaFamily.h"

#include <set>

namespace devsim {

std::string CDahuaFamily::liveFrame(const CVideoLoop &loop, int64_t index, int64_t) const
{
    return loop.frame(index).data;
}

bool CDahuaFamily::serves(const std::string &op) const
{
    static const std::set<std::string> refused = {"json-get", "json-set", "log-query", "log-clear", "talk",
                                                  "upgrade", "online-upgrade", "upload", "channel-names", "status-report"};
    return refused.count(op) == 0;
}

} // namespace devsim
