#include "CUserManager.h"

#include "AppPaths.h"
#include "SafeFileName.h"
#include "StorePasswords.h"
#include "TextField.h"


namespace tavrin {

namespace {
QMutex g_userManagerMutex;
CUserManager *g_userManager = nullptr;

const QStringList kUserSchema = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS Users(ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                   "Name TEXT UNIQUE NOT NULL, Password TEXT NOT NULL, Kind INT DEFAULT 0, "
                   "Type INT DEFAULT 1, Right INT DEFAULT 0)"),
    QStringLiteral("PRAGMA user_version = 1"),
};

const QString kAdministratorName = QStringLiteral("admin");

bool fitsField(const QString &text)
{
    return text.toUtf8().size() <= CUserManager::MaxTextBytes;
}

Tavrin_UserInfo makeRecord(int id, const QString &name, const QString &password, int kind, int type, int rights)
{
    Tavrin_UserInfo user;
    user.ID = id;
    setField(user.Name, name);
    setField(user.Password, password);
    user.Kind = kind;
    user.Type = type;
    user.Right = rights;
    return user;
}
} // namespace

CUserManager *CUserManager::Instance()
{
    QMutexLocker lock(&g_userManagerMutex);
    if (!g_userManager)
        g_userManager = new CUserManager;
    return g_userManager;
}

void CUserManager::UnInstance()
{
    QMutexLocker lock(&g_userManagerMutex);
    delete g_userManager;
    g_userManager = nullptr;
}

CUserManager::CUserManager() : CSqliteStore(QStringLiteral("users"), kUserSchema) {}

bool CUserManager::isUsableName(const QString &name)
{
    return SafeFileName::isSafe(name) && name.trimmed() == name && fitsField(name);
}

bool CUserManager::load()
{
    QMutexLocker lock(&m_cacheMutex);
    m_loaded = false;
    if (!open(AppPaths::usersDir() + QStringLiteral("/users.db")))
        return false;
    QList<Tavrin_UserInfo> users;
    QSet<int> unreadable;
    if (!readAll(&users, &unreadable))
        return false;
    if (users.isEmpty()) {
        if (!seedAdministrator() || !readAll(&users, &unreadable))
            return false;
    }
    m_users = users;
    m_unreadablePasswords = unreadable;
    m_iterator = 0;
    m_loaded = true;
    return true;
}

bool CUserManager::ensureLoaded()
{
    {
        QMutexLocker lock(&m_cacheMutex);
        if (m_loaded)
            return true;
    }
    return load();
}

bool CUserManager::seedAdministrator()
{
    return exec(QStringLiteral("INSERT INTO Users(Name, Password, Kind, Type, Right) VALUES(?, ?, 0, ?, ?)"),
                {kAdministratorName, StorePasswords::encipher(StorePasswords::Key::Password, QString()),
                 AdministratorType, AllRights});
}

bool CUserManager::readAll(QList<Tavrin_UserInfo> *users, QSet<int> *unreadable)
{
    QSqlQuery query;
    if (!exec(QStringLiteral("SELECT ID, Name, Password, Kind, Type, Right FROM Users ORDER BY ID"), {}, &query))
        return false;
    users->clear();
    unreadable->clear();
    while (query.next()) {
        const int id = query.value(0).toInt();
        QString password;
        if (!StorePasswords::decipher(StorePasswords::Key::Password, query.value(2).toString(), &password)) {
            // A damaged password column locks the account out rather than
            // letting any password (or none) in.
            reportError(QStringLiteral("read user %1").arg(id), QStringLiteral("stored password is not readable"));
            unreadable->insert(id);
        }
        users->append(makeRecord(id, query.value(1).toString(), password, query.value(3).toInt(),
                                 query.value(4).toInt(), query.value(5).toInt()));
    }
    return true;
}

bool CUserManager::nameHeldByAnother(const QString &name, int id)
{
    QSqlQuery query;
    return exec(QStringLiteral("SELECT COUNT(*) FROM Users WHERE Name = ? AND ID <> ?"), {name, id}, &query)
        && query.next() && query.value(0).toInt() > 0;
}

int CUserManager::indexOf(const QString &name) const
{
    for (int i = 0; i < m_users.size(); ++i)
        if (fieldText(m_users[i].Name) == name)
            return i;
    return -1;
}

int CUserManager::checkLogin(const QString &name, const QString &password, Tavrin_UserInfo *out)
{
    if (!ensureLoaded())
        return TAVRIN_ERR_NO_SUCH_USER;
    QMutexLocker lock(&m_cacheMutex);
    const int index = indexOf(name);
    if (index < 0)
        return TAVRIN_ERR_NO_SUCH_USER;
    const Tavrin_UserInfo &user = m_users[index];
    if (m_unreadablePasswords.contains(user.ID))
        return TAVRIN_ERR_WRONG_PASSWORD;
    if (TextField::readBytes(user.Password, sizeof user.Password) != password.toUtf8())
        return TAVRIN_ERR_WRONG_PASSWORD;
    if (out)
        *out = user;
    return TAVRIN_OK;
}

bool CUserManager::exists(const QString &name)
{
    if (!ensureLoaded())
        return false;
    QMutexLocker lock(&m_cacheMutex);
    return indexOf(name) >= 0;
}

std::optional<Tavrin_UserInfo> CUserManager::find(const QString &name)
{
    if (!ensureLoaded())
        return std::nullopt;
    QMutexLocker lock(&m_cacheMutex);
    const int index = indexOf(name);
    if (index < 0)
        return std::nullopt;
    return m_users[index];
}

int CUserManager::addUser(const QString &name, const QString &password, int rights)
{
    if (!isUsableName(name) || !fitsField(password))
        return TAVRIN_ERR_BAD_ARGUMENT;
    if (!ensureLoaded())
        return TAVRIN_ERR_UNKNOWN;
    QMutexLocker lock(&m_cacheMutex);
    if (indexOf(name) >= 0)
        return TAVRIN_ERR_USER_EXISTS;
    QSqlQuery query;
    if (!exec(QStringLiteral("INSERT INTO Users(Name, Password, Kind, Type, Right) VALUES(?, ?, 0, ?, ?)"),
              {name, StorePasswords::encipher(StorePasswords::Key::Password, password), OperatorType, rights},
              &query))
        return TAVRIN_ERR_UNKNOWN;
    const int id = query.lastInsertId().toInt();
    if (id <= 0)
        return TAVRIN_ERR_UNKNOWN;
    m_users.append(makeRecord(id, name, password, 0, OperatorType, rights));
    return id;
}

int CUserManager::editUser(const QString &oldName, const QString &newName, const QString &password, int rights)
{
    if (!isUsableName(newName) || !fitsField(password))
        return TAVRIN_ERR_BAD_ARGUMENT;
    if (!ensureLoaded())
        return TAVRIN_ERR_BAD_ARGUMENT;
    QMutexLocker lock(&m_cacheMutex);
    const int index = indexOf(oldName);
    if (index < 0)
        return TAVRIN_ERR_NO_SUCH_USER;
    const int other = indexOf(newName);
    if (other >= 0 && other != index)
        return TAVRIN_ERR_USER_EXISTS;
    Tavrin_UserInfo &user = m_users[index];
    QSqlQuery query;
    if (!exec(QStringLiteral("UPDATE Users SET Name = ?, Password = ?, Right = ? WHERE ID = ?"),
              {newName, StorePasswords::encipher(StorePasswords::Key::Password, password), rights, user.ID},
              &query)) {
        // Another process may have added that name meanwhile.
        return nameHeldByAnother(newName, user.ID) ? TAVRIN_ERR_NOT_FOUND : TAVRIN_ERR_BAD_ARGUMENT;
    }
    m_unreadablePasswords.remove(user.ID);
    user = makeRecord(user.ID, newName, password, user.Kind, user.Type, rights);
    return TAVRIN_OK;
}

int CUserManager::removeUser(const QString &name)
{
    if (!ensureLoaded())
        return TAVRIN_ERR_UNKNOWN;
    QMutexLocker lock(&m_cacheMutex);
    const int index = indexOf(name);
    if (index < 0)
        return TAVRIN_ERR_NO_SUCH_USER;
    if (!exec(QStringLiteral("DELETE FROM Users WHERE ID = ?"), {m_users[index].ID}))
        return TAVRIN_ERR_UNKNOWN;
    m_users.removeAt(index);
    if (m_iterator > index)
        --m_iterator;
    return TAVRIN_OK;
}

bool CUserManager::first(Tavrin_UserInfo *out)
{
    if (!ensureLoaded())
        return false;
    QMutexLocker lock(&m_cacheMutex);
    m_iterator = 0;
    if (m_users.isEmpty())
        return false;
    *out = m_users[m_iterator++];
    return true;
}

bool CUserManager::next(Tavrin_UserInfo *out)
{
    if (!ensureLoaded())
        return false;
    QMutexLocker lock(&m_cacheMutex);
    if (m_iterator <= 0 || m_iterator >= m_users.size())
        return false;
    *out = m_users[m_iterator++];
    return true;
}

} // namespace tavrin
