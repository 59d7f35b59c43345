#pragma once

// What a gateway copies out of a library notification before the call
// returns: the library's buffers are gone once it does.
#include <QByteArray>
#include <cstdint>
#include <cstring>

namespace GatewayEventData {

inline QByteArray textAt(intptr_t value)
{
    return value ? QByteArray(reinterpret_cast<const char *>(value)) : QByteArray();
}

inline QByteArray bytesAt(intptr_t value, qsizetype length)
{
    if (!value || length <= 0)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(value), length);
}

// A record handed over by pointer; all zero when there is none.
template <typename Record>
Record recordAt(intptr_t value)
{
    Record record;
    if (value)
        std::memcpy(static_cast<void *>(&record), reinterpret_cast<const void *>(value), sizeof(Record));
    return record;
}

inline long packDeviceChannel(int device, int channel)
{
    return static_cast<long>((static_cast<uint32_t>(channel) << 24) | static_cast<uint32_t>(device));
}

} // namespace GatewayEventData
