#pragma once

#include <string>

namespace devsim {

// A device's own accounts, kept as the _USER_MANAGE_INFO record the account
// pages read (commands 54 and 62): authority names, groups and users. The
// records of the commands that change it (add, modify and delete of users
// and groups, password change) are applied to that record, and a change the
// device would refuse answers the account refusal codes and changes nothing.
// Also seeds the security questions (SAFE_QUESTION_INFO) and the ability
// bytes that offer them.
class CDeviceAccounts
{
public:
    // Account refusals, as the maker SDK reports them.
    static constexpr int UserExists = -1006;
    static constexpr int GroupExists = -1007;
    static constexpr int NoSuchUser = -1008;
    static constexpr int WrongPassword = -1009;
    static constexpr int NoSuchGroup = -1010;
    static constexpr int UserReserved = -1011;
    static constexpr int GroupInUse = -1013;
    static constexpr int Full = -10006; // no free slot: the device fails the call

    // What a change of the record ids 21-25 does: add a user or group,
    // modify a user or group, change a password.
    static bool changesAccounts(int recordId);
    // The records that belong to the device, not to a channel.
    static bool isDeviceRecord(int recordId);

    // Seeds: "admin" (password as given) and "default" (reserved) in group
    // "admin", "guest" in group "user", the authority names of a device
    // with that many channels; the question list; ability bytes 175 and 198.
    static void seedRecord(int recordId, int channels, const std::string &adminPassword, std::string *bytes);

    // Applies a change (recordId 21-25) or, with remove, the delete of the
    // user (21) or group (22) the request names, to the account record.
    // 0 on success, else a refusal code and the record as it was.
    static int apply(int recordId, bool remove, const std::string &request, std::string *record);
};

} // namespace devsim
