#pragma once

#include "OrvantaCloudClient.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace nimbalink {

// The XML bodies of the requests, printed and ready to frame.
class CCloudRequestBuilder
{
public:
    using Field = std::pair<const char *, std::string>;

    // A root holding one leaf per field, in order; each leaf holds its text (possibly empty).
    static std::string leafMessage(const char *root, std::initializer_list<Field> fields);

    static std::string addDevice(const OrvantaCloudDeviceRecord &device, const char *user,
                                 const char *password);
    static std::string changeDevice(const OrvantaCloudDeviceEntry &device, const char *user,
                                    const char *password);
    static std::string update(const OrvantaUpdateTestRecord &record,
                              const OrvantaUpdatePictureEntry *pictures, int32_t count);
};

} // namespace nimbalink
