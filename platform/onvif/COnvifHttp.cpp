#include "COnvifHttp.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpSocket>

namespace onvif {

namespace {

constexpr int MaxBodyBytes = 4 * 1024 * 1024; // replies of this subset are a few kilobytes

QByteArray md5Hex(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
}

QMap<QByteArray, QByteArray> challengeFields(const QByteArray &challenge)
{
    QMap<QByteArray, QByteArray> fields;
    static const QRegularExpression field(QStringLiteral("(\\w+)=(?:\"([^\"]*)\"|([^,\\s]+))"));
    auto it = field.globalMatch(QString::fromLatin1(challenge));
    while (it.hasNext()) {
        const auto m = it.next();
        fields[m.captured(1).toLatin1().toLower()] = (m.captured(2).isNull() ? m.captured(3) : m.captured(2)).toLatin1();
    }
    return fields;
}

// Reads until the socket holds `want` bytes or the deadline passes.
bool fill(QTcpSocket &socket, QByteArray &buffer, qsizetype want, const QDeadlineTimer &deadline)
{
    while (buffer.size() < want) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
        buffer += socket.readAll();
    }
    return true;
}

bool readLine(QTcpSocket &socket, QByteArray &buffer, QByteArray *line, const QDeadlineTimer &deadline)
{
    qsizetype end;
    while ((end = buffer.indexOf("\r\n")) < 0) {
        if (buffer.size() > MaxBodyBytes || !fill(socket, buffer, buffer.size() + 1, deadline))
            return false;
    }
    *line = buffer.left(end);
    buffer.remove(0, end + 2);
    return true;
}

// The code of a status line such as "HTTP/1.1 200 OK"; false when it is not
// a three-digit number.
bool readStatus(const QByteArray &line, int *status)
{
    bool ok = false;
    const QByteArray code = line.split(' ').value(1);
    *status = code.toInt(&ok);
    ok = ok && code.size() == 3 && *status >= 100;
    if (!ok)
        *status = 0;
    return ok;
}

bool readChunked(QTcpSocket &socket, QByteArray &buffer, QByteArray *body, const QDeadlineTimer &deadline)
{
    for (;;) {
        QByteArray sizeLine;
        if (!readLine(socket, buffer, &sizeLine, deadline))
            return false;
        bool ok = false;
        const qsizetype size = sizeLine.split(';').first().trimmed().toLongLong(&ok, 16);
        // Compared as what is left, so that a size near the 64-bit limit cannot wrap the sum.
        if (!ok || size < 0 || size > MaxBodyBytes - body->size())
            return false;
        if (size == 0)
            return true;
        if (!fill(socket, buffer, size + 2, deadline))
            return false;
        *body += buffer.left(size);
        buffer.remove(0, size + 2);
    }
}

} // namespace

void COnvifHttp::setCredentials(const QString &user, const QString &password)
{
    m_user = user;
    m_password = password;
}

COnvifHttp::Reply COnvifHttp::post(const QUrl &url, const QByteArray &soap)
{
    Reply reply = exchange(url, soap, {});
    if (reply.status != 401 || m_user.isEmpty())
        return reply;
    if (!reply.challenge.startsWith("Digest"))
        return reply;
    return exchange(url, soap, digestAuthorization(reply.challenge, url));
}

QByteArray COnvifHttp::digestAuthorization(const QByteArray &challenge, const QUrl &url)
{
    const auto fields = challengeFields(challenge.mid(6));
    const QByteArray realm = fields.value("realm"), nonce = fields.value("nonce");
    const QByteArray uri = url.path(QUrl::FullyEncoded).toLatin1();
    const QByteArray ha1 = md5Hex(m_user.toUtf8() + ':' + realm + ':' + m_password.toUtf8());
    const QByteArray ha2 = md5Hex("POST:" + uri);
    QByteArray header = "Digest username=\"" + m_user.toUtf8() + "\", realm=\"" + realm + "\", nonce=\"" + nonce
                        + "\", uri=\"" + uri + "\", algorithm=MD5";
    if (fields.value("qop").split(',').contains("auth")) {
        const QByteArray nc = QByteArray::number(++m_nonceCount, 16).rightJustified(8, '0');
        const QByteArray cnonce = QByteArray::number(QRandomGenerator::global()->generate64(), 16);
        header += ", qop=auth, nc=" + nc + ", cnonce=\"" + cnonce + "\", response=\""
                  + md5Hex(ha1 + ':' + nonce + ':' + nc + ':' + cnonce + ":auth:" + ha2) + '"';
    } else {
        header += ", response=\"" + md5Hex(ha1 + ':' + nonce + ':' + ha2) + '"';
    }
    if (fields.contains("opaque"))
        header += ", opaque=\"" + fields.value("opaque") + '"';
    return header;
}

COnvifHttp::Reply COnvifHttp::exchange(const QUrl &url, const QByteArray &soap, const QByteArray &authorization)
{
    Reply reply;
    const QDeadlineTimer deadline(m_timeoutMs);
    QTcpSocket socket;
    socket.connectToHost(url.host(), quint16(url.port(80)));
    if (!socket.waitForConnected(m_timeoutMs)) {
        reply.error = QStringLiteral("cannot connect to %1: %2").arg(url.authority(), socket.errorString());
        return reply;
    }
    QByteArray request = "POST " + url.path(QUrl::FullyEncoded).toLatin1() + " HTTP/1.1\r\nHost: "
                         + url.authority().toLatin1() + "\r\nContent-Type: application/soap+xml; charset=utf-8\r\n"
                         + "Content-Length: " + QByteArray::number(soap.size()) + "\r\nConnection: close\r\n";
    if (!authorization.isEmpty())
        request += "Authorization: " + authorization + "\r\n";
    socket.write(request + "\r\n" + soap);
    QByteArray buffer, line;
    if (!readLine(socket, buffer, &line, deadline) || !line.startsWith("HTTP/1.")) {
        reply.error = QStringLiteral("no HTTP answer from %1").arg(url.authority());
        return reply;
    }
    if (!readStatus(line, &reply.status)) {
        reply.answered = true;
        reply.error = QStringLiteral("bad HTTP status line from %1").arg(url.authority());
        return reply;
    }
    qsizetype length = -1;
    bool chunked = false;
    while (readLine(socket, buffer, &line, deadline) && !line.isEmpty()) {
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon).trimmed().toLower(), value = line.mid(colon + 1).trimmed();
        if (name == "content-length")
            length = value.toLongLong();
        else if (name == "transfer-encoding")
            chunked = value.toLower().contains("chunked");
        else if (name == "www-authenticate" && value.startsWith("Digest"))
            reply.challenge = value;
    }
    bool complete;
    if (chunked) {
        complete = readChunked(socket, buffer, &reply.body, deadline);
    } else if (length >= 0 && length <= MaxBodyBytes) {
        complete = fill(socket, buffer, length, deadline);
        reply.body = buffer.left(length);
    } else {
        while (buffer.size() <= MaxBodyBytes && socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            buffer += socket.readAll();
        buffer += socket.readAll();
        reply.body = buffer;
        complete = socket.state() != QAbstractSocket::ConnectedState;
    }
    if (!complete && reply.status != 401)
        reply.error = QStringLiteral("HTTP reply from %1 cut short").arg(url.authority());
    return reply;
}

} // namespace onvif
