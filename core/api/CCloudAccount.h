#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>

namespace tavrin {

// The library's side of the cloud-account service. The cloud client keeps one
// server setting for all calls, so pointing it at a server and the call that
// follows run under one lock: an update test can never send a device change
// to the update server, or the other way round.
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

private:
    CCloudAccount() = default;
    QMutex m_serverMutex;
};

} // namespace tavrin
