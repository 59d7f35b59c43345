#pragma once

#include "CSqliteStore.h"
#include "TavrinTypes.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <optional>

namespace tavrin {

// The local user accounts: users.db in <app>/data/users/, shared by every
// user of this installation. Seeded with the administrator "admin" (Type 0,
// every right, empty password). Passwords are enciphered in the file and
// clear in the cached records.
class CUserManager : public CSqliteStore
{
public:
    static constexpr int AdministratorType = 0;
    static constexpr int OperatorType = 1;
    static constexpr int AllRights = 0xffff;
    static constexpr int MaxTextBytes = 63;     // a 64-byte record field with its NUL

    static CUserManager *Instance();
    static void UnInstance();

    // Opens users.db (created and seeded when missing) and fills the cache.
    bool load();

    // 1 when name and password match; -8 no such user, -7 wrong password.
    int checkLogin(const QString &name, const QString &password, Tavrin_UserInfo *out);
    bool exists(const QString &name);
    // New ID; -38 exists, -1 unusable name or password, 0 store failure.
    int addUser(const QString &name, const QString &password, int rights);
    // 1; -8 no old name, -38 new name held by another, -2 not unique in the
    // store, -1 unusable text or other store failure.
    int editUser(const QString &oldName, const QString &newName, const QString &password, int rights);
    // 1; -8 no such user, 0 store failure.
    int removeUser(const QString &name);
    std::optional<Tavrin_UserInfo> find(const QString &name);

    // Iteration in ascending ID order: false at the end.
    bool first(Tavrin_UserInfo *out);
    bool next(Tavrin_UserInfo *out);

    // A name that can be an account: it names the user's data folder.
    static bool isUsableName(const QString &name);

private:
    CUserManager();
    bool ensureLoaded();
    bool seedAdministrator();
    bool readAll(QList<Tavrin_UserInfo> *users, QSet<int> *unreadable);
    bool nameHeldByAnother(const QString &name, int id);
    int indexOf(const QString &name) const;

    QMutex m_cacheMutex;
    bool m_loaded = false;
    QList<Tavrin_UserInfo> m_users;     // ascending ID
    QSet<int> m_unreadablePasswords;    // accounts whose stored password is damaged
    int m_iterator = 0;
};

} // namespace tavrin
