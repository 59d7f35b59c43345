#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace onvif {

// A small blocking HTTP/1.1 client for SOAP posts. Module threads have no
// event loop, so it waits on the socket with time-outs. A 401 with a Digest
// challenge is answered once with HTTP digest authentication (RFC 7616, MD5).
class COnvifHttp
{
public:
    struct Reply
    {
        int status = 0;        // 0 when no HTTP answer came, or one without a status code
        bool answered = false; // the peer answered, though not with a status code
        QByteArray body;
        QString error;
        QByteArray challenge;  // WWW-Authenticate Digest of a 401
    };

    explicit COnvifHttp(int timeoutMs = 5000) : m_timeoutMs(timeoutMs) {}
    void setCredentials(const QString &user, const QString &password);

    Reply post(const QUrl &url, const QByteArray &soap);

private:
    Reply exchange(const QUrl &url, const QByteArray &soap, const QByteArray &authorization);
    QByteArray digestAuthorization(const QByteArray &challenge, const QUrl &url);

    int m_timeoutMs;
    QString m_user;
    QString m_password;
    int m_nonceCount = 0;
};

} // namespace onvif
