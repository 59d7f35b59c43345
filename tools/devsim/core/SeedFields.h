#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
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

// Consecutive 32-bit integers from offset on.
inline void putInts(std::string *bytes, size_t offset, std::initializer_list<int32_t> values)
{
    for (int32_t value : values) {
        putInt(bytes, offset, value);
        offset += 4;
    }
}

// A flag byte switched on.
inline void putFlag(std::string *bytes, size_t offset)
{
    putByte(bytes, offset, 1);
}

// At most width - 1 bytes of the text; the rest of the field as it was.
inline void putText(std::string *bytes, size_t offset, size_t width, const std::string &text)
{
    if (offset + width <= bytes->size())
        bytes->replace(offset, std::min(text.size(), width - 1), text, 0, width - 1);
}

// An IPv4 address as the records hold it: 4 bytes, first octet first; a text
// that is no address leaves the field as it was.
inline void putAddress(std::string *bytes, size_t offset, const char *dotted)
{
    unsigned parts[4] = {};
    if (std::sscanf(dotted, "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]) != 4
        || offset + 4 > bytes->size())
        return;
    for (size_t i = 0; i < 4; ++i)
        (*bytes)[offset + i] = char(parts[i] & 0xFF);
}

} // namespace devsim::SeedFields
