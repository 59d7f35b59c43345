#pragma once

// What a simulated device answers on the wire: 0 or one of these statuses
// (the values of the maker family's SDK). Stand-ins of other families turn
// them into their own codes.
namespace simwire::status {

constexpr int Ok = 0;
constexpr int InvalidParam = -10002;
constexpr int Connect = -10003;
constexpr int Timeout = -10004;
constexpr int DeviceFailed = -10006;
constexpr int NotSupported = -10007;
constexpr int NoRight = -10009;
constexpr int Disconnected = -10010;
constexpr int NotFound = -10012;
constexpr int DeviceBusy = -10013;
constexpr int Password = -11301;
constexpr int NoSuchUser = -11302;
constexpr int UserLocked = -11303;
constexpr int Blacklisted = -11304;
constexpr int TooManyLogins = -11305;

} // namespace simwire::status
