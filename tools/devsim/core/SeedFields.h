#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

// Fields of a seeded record at byte offsets: little-endian 32-bit integers,
// single bytes and zero-padded text; a field past the record's end is left out.
namespace devsim::SeedFields {

inline void putInt(std::string *bytes, size_t offset, int32_t value)
{
    if (offset + 4 <= bytes->size())
        std::memcpy(&(*bytes)[offset], &value, 4);
}

inline void putByte(std::string *bytes, size_t offset, char value)
{
    if (offset < bytes->size())
        (*bytes)[offset] = value;
}

// At most width - 1 bytes of the text; the rest of the field as it was.
inline void putText(std::string *bytes, size_t offset, size_t width, const std::string &text)
{
    if (offset + width <= bytes->size())
        bytes->replace(offset, std::min(text.size(), width - 1), text, 0, width - 1);
}

} // namespace devsim::SeedFields
