#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace simwire {

// Reading the fields of a device's message. JsonCpp's as*() throws when a
// value does not convert (a number sent as text, an array where text
// belongs) and nothing above the stand-ins catches it, so a device could end
// the program with one reply. A field that is missing or of another type
// reads as the fallback instead.
int intOf(const Json::Value &value, int fallback = 0);
std::string textOf(const Json::Value &value);

int intField(const Json::Value &object, const char *key, int fallback = 0);
int64_t int64Field(const Json::Value &object, const char *key, int64_t fallback = 0);
uint64_t uint64Field(const Json::Value &object, const char *key);
std::string textField(const Json::Value &object, const char *key);

// The entries of the array field key that are objects; the others are
// skipped, as is a field that is not an array.
std::vector<const Json::Value *> objectEntries(const Json::Value &object, const char *key);

// The analog and digital channels of a login reply together, never negative
// and never past int.
int loginChannels(const Json::Value &reply);

// Kilobytes as bytes in 32 bits: a larger size reads as the largest.
uint32_t kilobytesAsBytes(uint64_t kilobytes);
// A size in 32 bits: a larger one reads as the largest.
uint32_t clampedSize(uint64_t size);

} // namespace simwire
