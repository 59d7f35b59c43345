#pragma once
// Text into the SDK structures' fixed-size character fields: cut to fit,
// always zero-terminated, the rest of the field zeroed.
#include <algorithm>
#include <cstring>
#include <string>

namespace hexalon {

inline void copyText(char *out, size_t size, const std::string &text)
{
    if (size == 0)
        return;
    std::memset(out, 0, size);
    std::memcpy(out, text.data(), std::min(size - 1, text.size()));
}

} // namespace hexalon
