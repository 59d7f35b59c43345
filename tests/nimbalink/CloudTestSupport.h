#pragma once

#include "CCloudSim.h"
#include "OrvantaCloudClient.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <memory>
#include <string>

// Small helpers shared by the cloud client tests.
namespace cloudtest {

template <size_t N>
void setText(char (&field)[N], const char *text)
{
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

template <size_t N>
QByteArray text(const char (&field)[N])
{
    return QByteArray(field, int(strnlen(field, N)));
}

inline OrvantaCloudDeviceRecord deviceRecord(const char *id, const char *name)
{
    OrvantaCloudDeviceRecord r{};
    setText(r.Devmac, id);
    setText(r.Devname, name);
    setText(r.Devip, "192.168.1.20");
    setText(r.devPort, "34567");
    setText(r.loginName, "admin");
    setText(r.loginPsw, "devpass");
    return r;
}

// Starts a server on a system-chosen loopback port and points the client at it.
inline std::unique_ptr<cloudsim::CCloudSim> startServer()
{
    auto sim = std::make_unique<cloudsim::CCloudSim>();
    if (!sim->start())
        return nullptr;
    OrvantaCloudClient_Init("127.0.0.1", sim->port(), 5000);
    return sim;
}

// A loopback port that refuses connections: bound, so no one else takes it,
// but not listening.
class ClosedPort
{
public:
    ClosedPort()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr *>(&at), sizeof at) == 0
            && ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&at), &size) == 0)
            m_port = ntohs(at.sin_port);
    }
    ~ClosedPort()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    uint16_t port() const { return m_port; }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
};

// True when xmllint finds the text well formed (or xmllint is missing: then the
// byte comparisons alone decide).
inline bool wellFormed(const std::string &xml)
{
    const QString tool = QStandardPaths::findExecutable("xmllint");
    if (tool.isEmpty())
        return true;
    QTemporaryFile file;
    if (!file.open())
        return false;
    file.write(xml.data(), qint64(xml.size()));
    file.flush();
    QProcess p;
    p.start(tool, {"--noout", file.fileName()});
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

inline cloudsim::CloudSimAction raw(const std::string &bytes)
{
    cloudsim::CloudSimAction a;
    a.kind = cloudsim::CloudSimAction::Raw;
    a.raw = bytes;
    return a;
}

inline cloudsim::CloudSimAction overrideReply(std::optional<int32_t> id, std::optional<int32_t> result,
                                              std::optional<std::string> body = std::nullopt)
{
    cloudsim::CloudSimAction a;
    a.replyId = id;
    a.result = result;
    a.body = body;
    return a;
}

inline cloudsim::CloudSimAction ofKind(cloudsim::CloudSimAction::Kind kind)
{
    cloudsim::CloudSimAction a;
    a.kind = kind;
    return a;
}

} // namespace cloudtest
