#pragma once

#include <QList>

namespace tavrin {

// What the device store asks of the device-login module: log a device in,
// log it out, and wait for a logout before a device is removed.
namespace DeviceLoginRequests {

constexpr int LoginRequestCode = 202;
constexpr int LogoutRequestCode = 203;
// A hung device SDK must not freeze the caller of a removal for ever.
constexpr int DefaultLogoutWaitMs = 15000;

void requestLogin(int deviceId);
void requestLoginOfAll(const QList<int> &deviceIds);
// Asks for the logout of a logged-in device and waits until the context
// shows it logged out, at most boundMs. True when it is (or was) logged out.
bool waitForLogout(int deviceId, int boundMs = DefaultLogoutWaitMs);

} // namespace DeviceLoginRequests
} // namespace tavrin
