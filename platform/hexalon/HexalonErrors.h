#pragma once

// Result codes of the maker network SDK stand-in. Calls answer 1 or more on
// success (often a handle) and one of these codes on failure; the code of the
// last failed call of a thread is also kept for Hexalon_GetLastError().
enum HexalonError {
    HX_SUCCESS = 1,
    HX_ERR_NOT_INITIALIZED = -10001,
    HX_ERR_INVALID_PARAM = -10002,
    HX_ERR_CONNECT = -10003,        // device unreachable or offline
    HX_ERR_TIMEOUT = -10004,
    HX_ERR_INVALID_HANDLE = -10005,
    HX_ERR_DEVICE_FAILED = -10006,  // the device answered with a failure
    HX_ERR_NOT_SUPPORTED = -10007,
    HX_ERR_OPEN_FILE = -10008,      // also the upgrade result "Open file error"
    HX_ERR_NO_RIGHT = -10009,
    HX_ERR_DISCONNECTED = -10010,   // the connection dropped during the call
    HX_ERR_BUFFER_TOO_SMALL = -10011,
    HX_ERR_NOT_FOUND = -10012,      // no record file, channel or entry
    HX_ERR_DEVICE_BUSY = -10013,    // rebooting or upgrading
    HX_ERR_WRITE_FILE = -10014,

    HX_ERR_PASSWORD = -11301,
    HX_ERR_NO_SUCH_USER = -11302,
    HX_ERR_USER_LOCKED = -11303,
    HX_ERR_BLACKLISTED = -11304,
    HX_ERR_TOO_MANY_LOGINS = -11305,

    HX_ERR_NEEDS_REBOOT = -11401,   // saved; takes effect after a reboot

    // Refusals of the device's account commands (users, groups, passwords),
    // reported unchanged: the account dialogs key their texts by them.
    HX_ACCOUNT_USER_EXISTS = -1006,
    HX_ACCOUNT_GROUP_EXISTS = -1007,
    HX_ACCOUNT_NO_SUCH_USER = -1008,
    HX_ACCOUNT_WRONG_PASSWORD = -1009,
    HX_ACCOUNT_NO_SUCH_GROUP = -1010,
    HX_ACCOUNT_USER_RESERVED = -1011,
    HX_ACCOUNT_GROUP_IN_USE = -1013,

    // Upgrade results, reported unchanged to the upgrade page.
    HX_UPGRADE_NO_MEMORY = -11804,
    HX_UPGRADE_INVALID_FORMAT = -11805,
    HX_UPGRADE_PART_FAILED = -11806,
    HX_UPGRADE_INVALID_HARDWARE = -11807,
    HX_UPGRADE_INVALID_VENDOR = -11808,
    HX_UPGRADE_INVALID_COMPATIBLE = -11809,
    HX_UPGRADE_INVALID_VERSION = -11810,
    HX_UPGRADE_INVALID_WIFI_DRIVER = -11811
};

#ifdef __cplusplus
// Every declared code, so a mapping table can be checked for completeness.
inline constexpr int HexalonAllErrors[] = {
    HX_ERR_NOT_INITIALIZED, HX_ERR_INVALID_PARAM, HX_ERR_CONNECT, HX_ERR_TIMEOUT,
    HX_ERR_INVALID_HANDLE, HX_ERR_DEVICE_FAILED, HX_ERR_NOT_SUPPORTED, HX_ERR_OPEN_FILE,
    HX_ERR_NO_RIGHT, HX_ERR_DISCONNECTED, HX_ERR_BUFFER_TOO_SMALL, HX_ERR_NOT_FOUND,
    HX_ERR_DEVICE_BUSY, HX_ERR_WRITE_FILE, HX_ERR_PASSWORD, HX_ERR_NO_SUCH_USER,
    HX_ERR_USER_LOCKED, HX_ERR_BLACKLISTED, HX_ERR_TOO_MANY_LOGINS, HX_ERR_NEEDS_REBOOT,
    HX_ACCOUNT_USER_EXISTS, HX_ACCOUNT_GROUP_EXISTS, HX_ACCOUNT_NO_SUCH_USER, HX_ACCOUNT_WRONG_PASSWORD,
    HX_ACCOUNT_NO_SUCH_GROUP, HX_ACCOUNT_USER_RESERVED, HX_ACCOUNT_GROUP_IN_USE,
    HX_UPGRADE_NO_MEMORY, HX_UPGRADE_INVALID_FORMAT, HX_UPGRADE_PART_FAILED,
    HX_UPGRADE_INVALID_HARDWARE, HX_UPGRADE_INVALID_VENDOR, HX_UPGRADE_INVALID_COMPATIBLE,
    HX_UPGRADE_INVALID_VERSION, HX_UPGRADE_INVALID_WIFI_DRIVER};
#endif
