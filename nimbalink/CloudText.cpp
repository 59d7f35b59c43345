#include "CloudText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string.h>

namespace nimbalink::CloudText {

namespace {

bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// Longest prefix of at most limit bytes that ends on a UTF-8 character boundary.
size_t boundaryBefore(const char *text, size_t length, size_t limit)
{
    if (length <= limit)
        return length;
    size_t cut = limit;
    while (cut > 0 && isContinuationByte(static_cast<unsigned char>(text[cut])))
        --cut;
    return cut;
}

} // namespace

void copyBounded(char *field, size_t size, const char *text)
{
    if (!field || size == 0)
        return;
    text = orEmpty(text);
    const size_t length = boundaryBefore(text, strnlen(text, size), size - 1);
    std::memcpy(field, text, length);
    std::memset(field + length, 0, size - length);
}

std::string fieldText(const char *field, size_t size)
{
    if (!field)
        return {};
    return std::string(field, strnlen(field, size));
}

int32_t leadingNumber(const char *text)
{
    if (!text)
        return 0;
    errno = 0;
    const long value = std::strtol(text, nullptr, 10);
    if (errno == ERANGE || value > INT32_MAX || value < INT32_MIN)
        return value < 0 ? INT32_MIN : INT32_MAX;
    return int32_t(value);
}

void wipe(std::string &text)
{
    if (!text.empty())
        explicit_bzero(text.data(), text.size());
    text.clear();
}

} // namespace nimbalink::CloudText
