#pragma once

#include "TavrinTypes.h"
#include "TextField.h"

namespace tavrin {

// The device record for a login that an alarm entry asks for: by cloud serial
// (kind 0) or by "host" / "host:port". Entries of the alarm-link server and of
// the alarm video windows carry the same login fields.
template <typename Entry>
Tavrin_DeviceInfo alarmLoginRecord(const Entry &entry)
{
    constexpr int DefaultDevicePort = 34567;
    Tavrin_DeviceInfo record;
    setField(record.UserName, entry.userName);
    setField(record.Password, entry.password);
    if (entry.kind == 0) {
        setField(record.CloudID, entry.serial);
        record.LoginType = DEVICE_LOGIN_BY_CLOUD_SERIAL;
        return record;
    }
    const int colon = entry.address.lastIndexOf(':');
    setField(record.Address, colon < 0 ? entry.address : entry.address.left(colon));
    record.Port = colon < 0 ? DefaultDevicePort : entry.address.mid(colon + 1).toInt();
    return record;
}

} // namespace tavrin
