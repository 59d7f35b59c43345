#pragma once

#include "TavrinTypes.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <functional>

struct OrvantaCloudDeviceEntry;

namespace tavrin {

// The library's side of the cloud-account service. Every call points the
// cloud client at its server and then calls on the same thread; the client
// keeps each thread's setting apart, so an update test never sends a device
// change to the update server (or the other way round), and no call waits
// for another's exchange.
class CCloudAccount
{
public:
    static CCloudAccount *Instance();

    // Update server of the installation (global config.ini, Update/Server and
    // Update/Port, with defaults of ours).
    static QString updateServer();
    static int updatePort();
    static constexpr int ServerTimeoutMs = 5000;

    // Asks the update server whether a newer version than the one in the
    // buffer's first 32 bytes exists; on an answer, copies version (32),
    // download address (128) and notes (1024) into the 1184-byte buffer and
    // returns the server's update flag; -1 when it can't be asked.
    int checkAppUpdate(char *buffer);

    // --- Cloud account session ----------------------------------------------
    // One device of the account's list on the cloud.
    struct CloudDevice
    {
        QByteArray serial, alias, loginName, loginPassword;
    };
    // Logs in to the account on server ("host" or "host:port") and reads its
    // device list. 1, or a library result code.
    int login(const QByteArray &user, const QByteArray &password, const QByteArray &server);
    // The device list read at the last login (once; the loader merges it).
    QList<CloudDevice> takeLoginDevices();
    void endSession();
    bool hasSession() const;
    // The cloud's side of device changes of the account; 1 or a library code.
    int addDevice(const Tavrin_DeviceInfo &device);
    int changeDevice(const Tavrin_DeviceInfo &device);
    int removeDevice(const QByteArray &serial);

    // Cloud client results as library result codes.
    static int mapCloudResult(int cloudResult);
    static int defaultCloudPort();

private:
    CCloudAccount() = default;
    // Runs one call of the logged-in account against its server.
    int callAccountServer(const std::function<int(const char *user, const char *password)> &call);

    mutable QMutex m_sessionMutex;
    QByteArray m_user;
    QByteArray m_password;  // in memory only, for the account's device calls
    QByteArray m_host;
    int m_port = 0;
    QList<CloudDevice> m_loginDevices;
};

} // namespace tavrin
