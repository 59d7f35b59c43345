#include "CCloudAccount.h"

#include "AppPaths.h"
#include "CErrorLog.h"
#include "CIniFile.h"
#include "OrvantaCloudClient.h"
#include "TavrinTypes.h"
#include "TextField.h"

#include <cstring>
#include <memory>
#include <vector>

namespace tavrin {

namespace {
const char *const DefaultUpdateServer = "update.orvanta.example";
constexpr int DefaultUpdatePort = 9100;
constexpr int DefaultCloudPort = 9100;
constexpr int MaxCloudDevices = 100;

// Results of the cloud client.
constexpr int CloudNoAccount = -21;
constexpr int CloudWrongPassword = -22;
constexpr int MaxUpdatePictures = 64;
// The update test sends the name of one picture the client holds.
const char *const UpdatePictureName = "logo";

constexpr int VersionSize = 32;
constexpr int AddressSize = 128;
constexpr int NotesSize = 1024;
}

CCloudAccount *CCloudAccount::Instance()
{
    static CCloudAccount instance;
    return &instance;
}

QString CCloudAccount::updateServer()
{
    return CIniFile(AppPaths::globalConfigPath()).value(QStringLiteral("Update/Server"),
                                                        QString::fromLatin1(DefaultUpdateServer));
}

int CCloudAccount::updatePort()
{
    return CIniFile(AppPaths::globalConfigPath()).intValue(QStringLiteral("Update/Port"), DefaultUpdatePort);
}

int CCloudAccount::checkAppUpdate(char *buffer)
{
    if (!buffer)
        return -1;
    OrvantaUpdateTestRecord record;
    std::memset(&record, 0, sizeof record); // an unreadable reply then reads as "no update"
    TextField::copy(record.AppVision, sizeof record.AppVision,
                    TextField::readBytes(buffer, VersionSize));
    auto pictures = std::make_unique<OrvantaUpdatePictureEntry[]>(MaxUpdatePictures);
    std::memset(pictures.get(), 0, sizeof(OrvantaUpdatePictureEntry) * MaxUpdatePictures);
    TextField::copy(pictures[0].PicName, sizeof pictures[0].PicName, UpdatePictureName);

    const QByteArray host = updateServer().toUtf8();
    // The client keeps each thread's server apart, so no lock is held across
    // the exchange: a cloud login meanwhile need not wait for it.
    OrvantaCloudClient_Init(host.constData(), updatePort(), ServerTimeoutMs);
    const int result = OrvantaCloudClient_TestUpdate(&record, pictures.get(), 1);
    if (result != 0) {
        CErrorLog::Instance()->write(QStringLiteral("update test failed: %1").arg(result));
        return -1;
    }
    TextField::copy(buffer, VersionSize, TextField::readBytes(record.AppVision, sizeof record.AppVision));
    TextField::copy(buffer + VersionSize, AddressSize,
                    TextField::readBytes(record.AppDownPath, sizeof record.AppDownPath));
    TextField::copy(buffer + VersionSize + AddressSize, NotesSize,
                    TextField::readBytes(record.AppUpdateTip, sizeof record.AppUpdateTip));
    return record.updateFlag;
}

int CCloudAccount::defaultCloudPort()
{
    return CIniFile(AppPaths::globalConfigPath()).intValue(QStringLiteral("Cloud/ServerPort"), DefaultCloudPort);
}

int CCloudAccount::mapCloudResult(int cloudResult)
{
    if (cloudResult >= 0)
        return cloudResult;
    switch (cloudResult) {
    case CloudNoAccount:
        return TAVRIN_ERR_NO_SUCH_USER;
    case CloudWrongPassword:
        return TAVRIN_ERR_WRONG_PASSWORD;
    default:
        // Unreachable server, failed peer check, unreadable reply or a refusal
        // of the server: the operation could not be done there.
        CErrorLog::Instance()->write(QStringLiteral("cloud call failed: %1").arg(cloudResult));
        return TAVRIN_ERR_SERVER_CONNECT;
    }
}

namespace {
// "host" or "host:port"; an IPv6 address goes in brackets when it has a port.
bool splitServer(const QByteArray &server, QByteArray *host, int *port)
{
    QByteArray text = server.trimmed();
    *port = CCloudAccount::defaultCloudPort();
    const int colon = text.lastIndexOf(':');
    const bool bracketed = text.startsWith('[');
    if (colon > 0 && (bracketed || text.indexOf(':') == colon)) {
        bool ok = false;
        const int value = text.mid(colon + 1).toInt(&ok);
        if (!ok || value <= 0 || value > 65535)
            return false;
        *port = value;
        text = text.left(colon);
    }
    if (bracketed && text.endsWith(']'))
        text = text.mid(1, text.size() - 2);
    *host = text;
    return !text.isEmpty();
}
}

int CCloudAccount::login(const QByteArray &user, const QByteArray &password, const QByteArray &server)
{
    QByteArray host;
    int port = 0;
    if (!splitServer(server, &host, &port))
        return TAVRIN_ERR_BAD_ARGUMENT;
    std::vector<OrvantaCloudDeviceEntry> entries(MaxCloudDevices);
    std::memset(entries.data(), 0, entries.size() * sizeof(OrvantaCloudDeviceEntry));
    OrvantaCloudClient_Init(host.constData(), port, ServerTimeoutMs);
    const int count = OrvantaCloudClient_GetDeviceByUserName(reinterpret_cast<char *>(entries.data()),
                                                             user.constData(), password.constData());
    if (count < 0)
        return mapCloudResult(count);
    QList<CloudDevice> devices;
    for (int i = 0; i < qMin(count, MaxCloudDevices); ++i) {
        const OrvantaCloudDeviceEntry &e = entries[i];
        devices.append({TextField::readBytes(e.DeviceID, sizeof e.DeviceID),
                         TextField::readBytes(e.Alias, sizeof e.Alias),
                         TextField::readBytes(e.LoginName, sizeof e.LoginName),
                         TextField::readBytes(e.LoginPsw, sizeof e.LoginPsw)});
    }
    QMutexLocker lock(&m_sessionMutex);
    m_user = user;
    m_password = password;
    m_host = host;
    m_port = port;
    m_loginDevices = devices;
    return TAVRIN_OK;
}

QList<CCloudAccount::CloudDevice> CCloudAccount::takeLoginDevices()
{
    QMutexLocker lock(&m_sessionMutex);
    return std::exchange(m_loginDevices, {});
}

void CCloudAccount::endSession()
{
    QMutexLocker lock(&m_sessionMutex);
    m_user.fill('\0');
    m_password.fill('\0');
    m_user.clear();
    m_password.clear();
    m_host.clear();
    m_loginDevices.clear();
}

bool CCloudAccount::hasSession() const
{
    QMutexLocker lock(&m_sessionMutex);
    return !m_user.isEmpty();
}

int CCloudAccount::callAccountServer(const std::function<int(const char *, const char *)> &call)
{
    QMutexLocker session(&m_sessionMutex);
    const QByteArray user = m_user, password = m_password, host = m_host;
    const int port = m_port;
    session.unlock();
    if (user.isEmpty())
        return TAVRIN_ERR_BAD_ARGUMENT;
    OrvantaCloudClient_Init(host.constData(), port, ServerTimeoutMs);
    return mapCloudResult(call(user.constData(), password.constData()));
}

int CCloudAccount::addDevice(const Tavrin_DeviceInfo &device)
{
    OrvantaCloudDeviceRecord record;
    std::memset(&record, 0, sizeof record);
    copyField(record.Devmac, device.CloudID);
    copyField(record.Devname, device.Name);
    copyField(record.Devip, device.Address);
    TextField::copy(record.devPort, sizeof record.devPort, QByteArray::number(device.Port));
    copyField(record.loginName, device.UserName);
    copyField(record.loginPsw, device.Password);
    const int result = callAccountServer([&](const char *user, const char *password) {
        return OrvantaCloudClient_AddDevice(record, user, password);
    });
    std::memset(record.loginPsw, 0, sizeof record.loginPsw);
    return result;
}

int CCloudAccount::changeDevice(const Tavrin_DeviceInfo &device)
{
    OrvantaCloudDeviceEntry entry;
    std::memset(&entry, 0, sizeof entry);
    copyField(entry.DeviceID, device.CloudID);
    copyField(entry.Alias, device.Name);
    copyField(entry.LoginName, device.UserName);
    copyField(entry.LoginPsw, device.Password);
    const int result = callAccountServer([&](const char *user, const char *password) {
        return OrvantaCloudClient_ChangeDevInfo(&entry, user, password);
    });
    std::memset(entry.LoginPsw, 0, sizeof entry.LoginPsw);
    return result;
}

int CCloudAccount::removeDevice(const QByteArray &serial)
{
    return callAccountServer([&](const char *user, const char *password) {
        return OrvantaCloudClient_DeleteDevice(serial.constData(), user, password);
    });
}

} // namespace tavrin
