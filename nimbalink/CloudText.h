#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace nimbalink {

// Text helpers for fixed fields filled from outside input.
namespace CloudText {

// Copies text into a field of size bytes: at most size - 1 bytes, never cutting
// a UTF-8 sequence in two, NUL-terminated, the rest of the field zeroed.
void copyBounded(char *field, size_t size, const char *text);

// A NUL-terminated text of a caller's field, read no further than size bytes.
std::string fieldText(const char *field, size_t size);

// A caller's text argument; a null pointer reads as an empty text.
inline const char *orEmpty(const char *text) { return text ? text : ""; }

// The decimal number at the start of a text, 0 when it does not begin with one.
int32_t leadingNumber(const char *text);

// Overwrites a text that held a secret before it is released.
void wipe(std::string &text);

} // namespace CloudText
} // namespace nimbalink
