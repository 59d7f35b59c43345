#include "CSimFamily.h"

#include "CDahuaFamily.h"
#include "CHikFamily.h"

namespace devsim {

std::unique_ptr<CSimFamily> CSimFamily::create(const std::string &family)
{
    if (family == "hik")
        return std::make_unique<CHikFamily>();
    if (family == "dahua")
        return std::make_unique<CDahuaFamily>();
    return std::make_unique<CSimFamily>();
}

} // namespace devsim
