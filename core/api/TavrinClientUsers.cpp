// Local users and login exports of the core library.
#include "AppPaths.h"
#include "CCloudAccount.h"
#include "CDataCenter.h"
#include "CErrorLog.h"
#include "CUserManager.h"
#include "TavrinClient.h"
#include "TextField.h"

#include <QDir>

using namespace tavrin;

namespace {
enum LoginType { LoginLocal = 0, LoginCloud = 1, LoginPlatform = 2 };
constexpr int HighestRightBit = 31;

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Account management is the administrator's: the user page is offered to
// administrators only, and the library holds to that for any caller.
bool administratorLoggedIn()
{
    const auto user = CDataCenter::Instance()->loggedInUser();
    return user && user->Type == CUserManager::AdministratorType;
}

// The local account logged in now: its stores are open in its data folder.
bool isLoggedInLocally(const QString &name)
{
    const auto user = CDataCenter::Instance()->loggedInUser();
    return user && user->Kind == 0 && fieldText(user->Name) == name;
}

// A local account's devices, views, maps and plans live in the data folder
// named after it, so a rename moves the folder along. A folder of the new
// name that still holds files (an earlier account's) is neither merged into
// nor replaced: the rename is refused and both stay as they are.
class UserFolderMove
{
public:
    UserFolderMove(const QString &from, const QString &to)
        : m_from(folderOf(from)), m_to(folderOf(to))
    {
        if (m_from.isEmpty() || m_to.isEmpty() || !QDir(m_from).exists())
            return;
        QDir().rmdir(m_to); // only when empty
        m_refused = QDir(m_to).exists() || !QDir().rename(m_from, m_to);
        m_moved = !m_refused;
    }
    bool refused() const { return m_refused; }
    void undo()
    {
        if (m_moved && QDir().rename(m_to, m_from))
            m_moved = false;
    }

private:
    static QString folderOf(const QString &name)
    {
        return CUserManager::isUsableName(name) ? AppPaths::usersDir() + QLatin1Char('/') + name : QString();
    }

    QString m_from;
    QString m_to;
    bool m_refused = false;
    bool m_moved = false;
};

int loginLocal(const QString &name, const QString &password)
{
    Tavrin_UserInfo user;
    const int result = CUserManager::Instance()->checkLogin(name, password, &user);
    if (result != TAVRIN_OK)
        return result;
    // An account made before names were checked must not lead outside data/users.
    if (!CUserManager::isUsableName(name))
        return TAVRIN_ERR_BAD_ARGUMENT;
    const QString folder = AppPaths::usersDir() + QLatin1Char('/') + name;
    if (!AppPaths::makeDirectories(folder)) {
        CErrorLog::Instance()->write(QStringLiteral("login: cannot create the user data folder"));
        return TAVRIN_ERR_BAD_ARGUMENT;
    }
    user.Kind = 0;
    CCloudAccount::Instance()->endSession();
    CDataCenter::Instance()->loginUser(user, folder);
    return TAVRIN_OK;
}

// A cloud account keeps its data in data/cloudusers/<name>; its device list
// comes from the cloud and is merged into the account's device store by the loader.
int loginCloud(const QByteArray &name, const QByteArray &password, const QByteArray &server)
{
    if (server.trimmed().isEmpty() || !CUserManager::isUsableName(QString::fromUtf8(name)))
        return TAVRIN_ERR_BAD_ARGUMENT;
    const int result = CCloudAccount::Instance()->login(name, password, server);
    if (result != TAVRIN_OK)
        return result;
    const QString folder = AppPaths::appDir() + QStringLiteral("/data/cloudusers/") + QString::fromUtf8(name);
    if (!AppPaths::makeDirectories(folder)) {
        CErrorLog::Instance()->write(QStringLiteral("login: cannot create the cloud user data folder"));
        return TAVRIN_ERR_BAD_ARGUMENT;
    }
    Tavrin_UserInfo user;
    setField(user.Name, name);
    setField(user.Password, password);
    user.Kind = 1;
    user.Type = 1;
    user.Right = 0xffff;
    CDataCenter::Instance()->loginUser(user, folder);
    return TAVRIN_OK;
}
} // namespace

TAVRIN_API int Tavrin_Client_UserLogin(const char *user, const char *password, int loginType, const char *server)
{
    if (!user || !password)
        return TAVRIN_ERR_BAD_ARGUMENT;
    switch (loginType) {
    case LoginLocal:
        return loginLocal(text(user), text(password));
    case LoginCloud:
        return server ? loginCloud(user, password, server) : TAVRIN_ERR_BAD_ARGUMENT;
    case LoginPlatform:
        return TAVRIN_ERR_NOT_SUPPORTED;
    default:
        return TAVRIN_ERR_BAD_ARGUMENT;
    }
}

TAVRIN_API bool Tavrin_Client_CheckUserExist(const char *name)
{
    return name && CUserManager::Instance()->exists(text(name));
}

TAVRIN_API int Tavrin_Client_AddUser(const char *name, const char *password, int rights)
{
    if (!name || !password)
        return TAVRIN_ERR_BAD_ARGUMENT;
    if (!administratorLoggedIn())
        return TAVRIN_ERR_NO_RIGHT;
    CUserManager *users = CUserManager::Instance();
    if (users->exists(text(name)))
        return TAVRIN_ERR_USER_EXISTS;
    return users->addUser(text(name), text(password), rights);
}

TAVRIN_API int Tavrin_Client_EditUser(const char *oldName, const char *newName, const char *password, int rights)
{
    if (!oldName || !newName || !password)
        return TAVRIN_ERR_BAD_ARGUMENT;
    if (!administratorLoggedIn())
        return TAVRIN_ERR_NO_RIGHT;
    const QString from = text(oldName);
    const QString to = text(newName);
    const bool renamed = from != to;
    // The logged-in account's stores are open in its folder: it keeps its name.
    if (renamed && isLoggedInLocally(from))
        return TAVRIN_ERR_NO_RIGHT;
    CUserManager *users = CUserManager::Instance();
    if (renamed && (!users->exists(from) || users->exists(to)))
        return users->editUser(from, to, text(password), rights);
    UserFolderMove folder(renamed ? from : QString(), to);
    if (folder.refused())
        return TAVRIN_ERR_NAME_EXISTS;
    const int result = users->editUser(from, to, text(password), rights);
    if (result != TAVRIN_OK) {
        folder.undo();
        return result;
    }
    if (const auto edited = users->find(to))
        CDataCenter::Instance()->updateLoggedInUser(*edited);
    return result;
}

TAVRIN_API int Tavrin_Client_RemoveUser(const char *name)
{
    if (!name)
        return TAVRIN_ERR_BAD_ARGUMENT;
    CUserManager *users = CUserManager::Instance();
    const auto user = users->find(text(name));
    if (!user)
        return TAVRIN_ERR_NO_SUCH_USER;
    // The administrator account is never removed: nobody could manage users after.
    if (!administratorLoggedIn() || user->Type == CUserManager::AdministratorType)
        return TAVRIN_ERR_NO_RIGHT;
    return users->removeUser(text(name));
}

TAVRIN_API int Tavrin_Client_GetFirstUser(Tavrin_UserInfo *out)
{
    return out && CUserManager::Instance()->first(out) ? 1 : 0;
}

TAVRIN_API int Tavrin_Client_GetNextUser(Tavrin_UserInfo *out)
{
    return out && CUserManager::Instance()->next(out) ? 1 : 0;
}

TAVRIN_API int Tavrin_Client_GetLoginedUser(Tavrin_UserInfo *out)
{
    if (!out)
        return TAVRIN_ERR_BAD_ARGUMENT;
    const auto user = CDataCenter::Instance()->loggedInUser();
    if (!user)
        return TAVRIN_ERR_BAD_ARGUMENT;
    *out = *user;
    return TAVRIN_OK;
}

TAVRIN_API int Tavrin_Client_GetUserPower(int bit)
{
    if (bit < 0 || bit > HighestRightBit)
        return 0;
    const auto user = CDataCenter::Instance()->loggedInUser();
    return user && (static_cast<uint32_t>(user->Right) >> bit) & 1u ? 1 : 0;
}

TAVRIN_API int Tavrin_Client_AddDeviceToUser(const char *, int)
{
    return TAVRIN_ERR_NOT_SUPPORTED;
}

TAVRIN_API int Tavrin_Client_RemoveDeviceFromUser(const char *, int)
{
    return TAVRIN_ERR_NOT_SUPPORTED;
}
