#include "CDeviceAccounts.h"

#include "SetwrightRecords.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace devsim {

namespace {

namespace A = AccountRecord;
namespace Q = SafeQuestionRecord;

constexpr int InvalidParam = -10002;
// Ability bytes: 175 the security questions, 198 the reset by verification code.
constexpr int SafeQuestionAbility = 175;
constexpr int ResetByCodeAbility = 198;

int32_t intAt(const std::string &bytes, size_t offset)
{
    int32_t value = 0;
    if (offset + 4 <= bytes.size())
        std::memcpy(&value, &bytes[offset], 4);
    return value;
}

void putInt(std::string *bytes, size_t offset, int32_t value)
{
    if (offset + 4 <= bytes->size())
        std::memcpy(&(*bytes)[offset], &value, 4);
}

// The text of a field up to its NUL, never past the field.
std::string textAt(const std::string &bytes, size_t offset, size_t width = A::kTextSize)
{
    if (offset >= bytes.size())
        return std::string();
    const size_t end = std::min(bytes.size(), offset + width);
    const size_t nul = bytes.find('\0', offset);
    return bytes.substr(offset, std::min(nul == std::string::npos ? end : nul, end) - offset);
}

// The whole field zeroed, then at most width - 1 bytes of the text.
void putText(std::string *bytes, size_t offset, const std::string &text, size_t width = A::kTextSize)
{
    if (offset + width > bytes->size())
        return;
    std::fill_n(bytes->begin() + long(offset), width, '\0');
    bytes->replace(offset, std::min(text.size(), width - 1), text, 0, width - 1);
}

// An account record: the counts as capacities bound them.
struct Accounts
{
    std::string *record;

    int users() const { return std::clamp(intAt(*record, A::kUserCount), 0, A::kMaxUsers); }
    int groups() const { return std::clamp(intAt(*record, A::kGroupCount), 0, A::kMaxGroups); }
    std::string userName(int i) const { return textAt(*record, size_t(A::userAt(i) + A::kUserName)); }
    std::string groupName(int i) const { return textAt(*record, size_t(A::groupAt(i) + A::kGroupName)); }
    std::string groupOfUser(int i) const { return textAt(*record, size_t(A::userAt(i) + A::kUserGroupName)); }
    bool reserved(int i) const { return (*record)[size_t(A::userAt(i) + A::kUserReserved)] != 0; }

    int findUser(const std::string &name) const
    {
        for (int i = 0; i < users(); ++i)
            if (userName(i) == name)
                return i;
        return -1;
    }
    int findGroup(const std::string &name) const
    {
        for (int i = 0; i < groups(); ++i)
            if (groupName(i) == name)
                return i;
        return -1;
    }

    // Removes entry index of a list, moving the later ones up one place.
    void removeEntry(int countOffset, int first, int size, int index, int count)
    {
        const size_t at = size_t(first + index * size);
        const size_t end = size_t(first + count * size);
        record->erase(at, size_t(size));
        record->insert(end - size_t(size), size_t(size), '\0');
        putInt(record, size_t(countOffset), count - 1);
    }
};

int addUser(Accounts accounts, const std::string &user)
{
    const std::string name = textAt(user, A::kUserName);
    if (name.empty())
        return InvalidParam;
    if (accounts.findUser(name) >= 0)
        return CDeviceAccounts::UserExists;
    if (accounts.findGroup(textAt(user, A::kUserGroupName)) < 0)
        return CDeviceAccounts::NoSuchGroup;
    const int count = accounts.users();
    if (count >= A::kMaxUsers)
        return CDeviceAccounts::Full;
    accounts.record->replace(size_t(A::userAt(count)), size_t(A::kUserSize), user);
    (*accounts.record)[size_t(A::userAt(count) + A::kUserReserved)] = 0; // only the device's own accounts are
    putInt(accounts.record, A::kUserCount, count + 1);
    return 0;
}

int addGroup(Accounts accounts, const std::string &group)
{
    const std::string name = textAt(group, A::kGroupName);
    if (name.empty())
        return InvalidParam;
    if (accounts.findGroup(name) >= 0)
        return CDeviceAccounts::GroupExists;
    const int count = accounts.groups();
    if (count >= A::kMaxGroups)
        return CDeviceAccounts::Full;
    accounts.record->replace(size_t(A::groupAt(count)), size_t(A::kGroupSize), group);
    putInt(accounts.record, A::kGroupCount, count + 1);
    return 0;
}

// The user's password and reserved flag stay the device's: the change
// carries neither.
int modifyUser(Accounts accounts, const std::string &request)
{
    const std::string oldName = textAt(request, A::kOldName);
    const int index = accounts.findUser(oldName);
    if (index < 0)
        return CDeviceAccounts::NoSuchUser;
    std::string user = request.substr(A::kChangedRecord, A::kUserSize);
    const std::string newName = textAt(user, A::kUserName);
    if (newName.empty())
        return InvalidParam;
    if (newName != oldName && accounts.reserved(index))
        return CDeviceAccounts::UserReserved;
    if (newName != oldName && accounts.findUser(newName) >= 0)
        return CDeviceAccounts::UserExists;
    if (accounts.findGroup(textAt(user, A::kUserGroupName)) < 0)
        return CDeviceAccounts::NoSuchGroup;
    const size_t at = size_t(A::userAt(index));
    user.replace(A::kUserPassword, A::kTextSize, *accounts.record, at + A::kUserPassword, A::kTextSize);
    user[A::kUserReserved] = (*accounts.record)[at + A::kUserReserved];
    accounts.record->replace(at, A::kUserSize, user);
    return 0;
}

// A renamed group takes its users along.
int modifyGroup(Accounts accounts, const std::string &request)
{
    const std::string oldName = textAt(request, A::kOldName);
    const int index = accounts.findGroup(oldName);
    if (index < 0)
        return CDeviceAccounts::NoSuchGroup;
    const std::string group = request.substr(A::kChangedRecord, A::kGroupSize);
    const std::string newName = textAt(group, A::kGroupName);
    if (newName.empty())
        return InvalidParam;
    if (newName != oldName && accounts.findGroup(newName) >= 0)
        return CDeviceAccounts::GroupExists;
    accounts.record->replace(size_t(A::groupAt(index)), A::kGroupSize, group);
    for (int i = 0; i < accounts.users(); ++i)
        if (accounts.groupOfUser(i) == oldName)
            putText(accounts.record, size_t(A::userAt(i) + A::kUserGroupName), newName);
    return 0;
}

int changePassword(Accounts accounts, const std::string &request)
{
    const int index = accounts.findUser(textAt(request, A::kChangeUserName));
    if (index < 0)
        return CDeviceAccounts::NoSuchUser;
    const size_t field = size_t(A::userAt(index) + A::kUserPassword);
    if (textAt(*accounts.record, field) != textAt(request, A::kChangeOldPassword))
        return CDeviceAccounts::WrongPassword;
    putText(accounts.record, field, textAt(request, A::kChangeNewPassword));
    return 0;
}

int deleteUser(Accounts accounts, const std::string &user)
{
    const int index = accounts.findUser(textAt(user, A::kUserName));
    if (index < 0)
        return CDeviceAccounts::NoSuchUser;
    if (accounts.reserved(index))
        return CDeviceAccounts::UserReserved;
    accounts.removeEntry(A::kUserCount, A::kUsers, A::kUserSize, index, accounts.users());
    return 0;
}

int deleteGroup(Accounts accounts, const std::string &group)
{
    const std::string name = textAt(group, A::kGroupName);
    const int index = accounts.findGroup(name);
    if (index < 0)
        return CDeviceAccounts::NoSuchGroup;
    for (int i = 0; i < accounts.users(); ++i)
        if (accounts.groupOfUser(i) == name)
            return CDeviceAccounts::GroupInUse;
    accounts.removeEntry(A::kGroupCount, A::kGroups, A::kGroupSize, index, accounts.groups());
    return 0;
}

std::vector<std::string> authorityNames(int channels)
{
    std::vector<std::string> names = {"Account", "AlarmConfig", "AlarmIO", "AutoMaintain", "Backup",
                                      "ChannelTitle", "CommConfig", "CtrlPanel", "DefaultConfig", "DelLog",
                                      "EncodeConfig", "GeneralConfig", "NetConfig", "OutputConfig", "PTZControl",
                                      "PtzConfig", "QueryLog", "Record", "RecordConfig", "ShutDown",
                                      "StorageManager", "SysInfo", "SysUpgrade", "Talk_01"};
    char key[16];
    for (const char *kind : {"Monitor", "Replay"})
        for (int c = 1; c <= std::clamp(channels, 1, 32); ++c) {
            std::snprintf(key, sizeof key, "%s_%02d", kind, c);
            names.push_back(key);
        }
    return names;
}

bool viewingRight(const std::string &name)
{
    return name.rfind("Monitor_", 0) == 0 || name.rfind("Replay_", 0) == 0 || name == "QueryLog" || name == "Backup";
}

void putAuthorities(std::string *bytes, size_t countOffset, size_t listOffset, const std::vector<std::string> &names)
{
    putInt(bytes, countOffset, int32_t(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        putText(bytes, listOffset + i * A::kTextSize, names[i]);
}

void seedGroup(std::string *bytes, int index, const char *name, const char *memo,
               const std::vector<std::string> &rights)
{
    const size_t at = size_t(A::groupAt(index));
    putText(bytes, at + A::kGroupName, name);
    putText(bytes, at + A::kGroupMemo, memo);
    putAuthorities(bytes, at + A::kGroupAuthorityCount, at + A::kGroupAuthorities, rights);
}

void seedUser(std::string *bytes, int index, const char *name, const char *group, const std::string &password,
              bool reserved, bool sharable, const std::vector<std::string> &rights)
{
    const size_t at = size_t(A::userAt(index));
    putText(bytes, at + A::kUserName, name);
    putText(bytes, at + A::kUserGroupName, group);
    putText(bytes, at + A::kUserPassword, password);
    (*bytes)[at + A::kUserReserved] = reserved ? 1 : 0;
    (*bytes)[at + A::kUserSharable] = sharable ? 1 : 0;
    putAuthorities(bytes, at + A::kUserAuthorityCount, at + A::kUserAuthorities, rights);
}

void seedAccounts(int channels, const std::string &adminPassword, std::string *bytes)
{
    const std::vector<std::string> all = authorityNames(channels);
    std::vector<std::string> viewing;
    std::copy_if(all.begin(), all.end(), std::back_inserter(viewing), viewingRight);
    putAuthorities(bytes, A::kAuthorityCount, A::kAuthorityList, all);
    seedGroup(bytes, 0, "admin", "administrator group", all);
    seedGroup(bytes, 1, "user", "user group", viewing);
    putInt(bytes, A::kGroupCount, 2);
    // The guest may not be logged in from two places at once: a device
    // holds both kinds of account, and a client shows which is which.
    seedUser(bytes, 0, "admin", "admin", adminPassword, true, true, all);
    seedUser(bytes, 1, "default", "user", "", true, true, viewing);
    seedUser(bytes, 2, "guest", "user", "guest", false, false, viewing);
    putInt(bytes, A::kUserCount, 3);
}

// The device's questions (index 0: none chosen), the two chosen with their
// stored answers, and the reserved e-mail address.
void seedQuestions(std::string *bytes)
{
    const char *questions[] = {"No question", "Your father's name?", "Your mother's name?",
                               "The name of your first school?", "Your favourite book?", "The city you were born in?"};
    putInt(bytes, Q::kQuestionCount, int32_t(std::size(questions)));
    for (size_t i = 0; i < std::size(questions); ++i)
        putText(bytes, Q::kQuestions + i * Q::kTextSize, questions[i], Q::kTextSize);
    putInt(bytes, Q::kQuestion1, 1);
    putText(bytes, Q::kAnswer1, "Kq3ZpW7a", Q::kTextSize);
    putInt(bytes, Q::kQuestion2, 4);
    putText(bytes, Q::kAnswer2, "Mb8TyU2c", Q::kTextSize);
    putText(bytes, Q::kEmail, "admin@example.com", Q::kContactSize);
}

} // namespace

bool CDeviceAccounts::changesAccounts(int recordId)
{
    return recordId >= SW_USER_INFO && recordId <= SW_CONF_MODIFY_PSW;
}

bool CDeviceAccounts::isDeviceRecord(int recordId)
{
    return recordId == SW_USER_MANAGE_INFO || changesAccounts(recordId) || recordId == SW_SAFE_QUESTION_INFO;
}

void CDeviceAccounts::seedRecord(int recordId, int channels, const std::string &adminPassword, std::string *bytes)
{
    if (recordId == SW_USER_MANAGE_INFO && bytes->size() == size_t(A::kManageSize))
        seedAccounts(channels, adminPassword, bytes);
    else if (recordId == SW_SAFE_QUESTION_INFO && bytes->size() == size_t(Q::kSize))
        seedQuestions(bytes);
    else if (recordId == SW_SDK_SystemFunction && bytes->size() > size_t(ResetByCodeAbility)) {
        (*bytes)[SafeQuestionAbility] = 1;
        (*bytes)[ResetByCodeAbility] = 1;
    }
}

int CDeviceAccounts::apply(int recordId, bool remove, const std::string &request, std::string *record)
{
    if (record->size() != size_t(A::kManageSize))
        return InvalidParam;
    const Accounts accounts{record};
    const auto sized = [&](int size) { return request.size() == size_t(size); };
    if (remove && recordId == SW_USER_INFO && sized(A::kUserSize))
        return deleteUser(accounts, request);
    if (remove && recordId == SW_USER_GROUP_INFO && sized(A::kGroupSize))
        return deleteGroup(accounts, request);
    if (remove)
        return InvalidParam;
    switch (recordId) {
    case SW_USER_INFO: return sized(A::kUserSize) ? addUser(accounts, request) : InvalidParam;
    case SW_USER_GROUP_INFO: return sized(A::kGroupSize) ? addGroup(accounts, request) : InvalidParam;
    case SW_CONF_MODIFYUSER: return sized(A::kModifyUserSize) ? modifyUser(accounts, request) : InvalidParam;
    case SW_CONF_MODIFYGROUP: return sized(A::kModifyGroupSize) ? modifyGroup(accounts, request) : InvalidParam;
    case SW_CONF_MODIFY_PSW: return sized(A::kPasswordChangeSize) ? changePassword(accounts, request) : InvalidParam;
    default: return InvalidParam;
    }
}

} // namespace devsim
