#include "JsonFields.h"

#include <algorithm>
#include <limits>

namespace simwire {

namespace {

const Json::Value &member(const Json::Value &object, const char *key)
{
    static const Json::Value missing;
    return object.isObject() && object.isMember(key) ? object[key] : missing;
}

} // namespace

int intOf(const Json::Value &value, int fallback)
{
    return value.isInt() ? value.asInt() : fallback;
}

std::string textOf(const Json::Value &value)
{
    return value.isString() ? value.asString() : std::string();
}

int intField(const Json::Value &object, const char *key, int fallback)
{
    return intOf(member(object, key), fallback);
}

int64_t int64Field(const Json::Value &object, const char *key, int64_t fallback)
{
    const Json::Value &value = member(object, key);
    return value.isInt64() ? value.asInt64() : fallback;
}

uint64_t uint64Field(const Json::Value &object, const char *key)
{
    const Json::Value &value = member(object, key);
    return value.isUInt64() ? value.asUInt64() : 0;
}

std::string textField(const Json::Value &object, const char *key)
{
    return textOf(member(object, key));
}

std::vector<const Json::Value *> objectEntries(const Json::Value &object, const char *key)
{
    std::vector<const Json::Value *> entries;
    const Json::Value &list = member(object, key);
    if (!list.isArray())
        return entries;
    for (const Json::Value &entry : list) {
        if (entry.isObject())
            entries.push_back(&entry);
    }
    return entries;
}

int loginChannels(const Json::Value &reply)
{
    const int64_t sum = int64_t(intField(reply, "analogChannels")) + intField(reply, "digitalChannels");
    return int(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

uint32_t clampedSize(uint64_t size)
{
    return uint32_t(std::min<uint64_t>(size, std::numeric_limits<uint32_t>::max()));
}

uint32_t kilobytesAsBytes(uint64_t kilobytes)
{
    // Clamped before multiplying, so the product cannot wrap either.
    return clampedSize(std::min<uint64_t>(kilobytes, std::numeric_limits<uint32_t>::max()) * 1024);
}

} // namespace simwire
