#pragma once

// What a gateway copies out of a library notification before the call
// returns: the library's buffers are gone once it does.
#include "TavrinTypes.h"

#include <QByteArray>
#include <QDateTime>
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

// The alarm record a device alarm notification stands for; the time in local time.
inline Tavrin_LogInfo alarmRecord(int type, int device, int channel, int time, intptr_t status)
{
    Tavrin_LogInfo record;
    const QDateTime when = QDateTime::fromSecsSinceEpoch(static_cast<uint32_t>(time));
    record.logType = 1;
    record.subLogType = type;
    record.year = when.date().year();
    record.month = when.date().month();
    record.day = when.date().day();
    record.hour = when.time().hour();
    record.minute = when.time().minute();
    record.second = when.time().second();
    record.deviceID = device;
    record.channel = channel;
    record.id = -1;
    record.status = static_cast<int>(status);
    return record;
}

} // namespace GatewayEventData
