#pragma once

// A loopback HTTP server for the alarm-link tests: records the paths asked
// for and answers each request with the reply set for it, or never answers.
#include <QMutex>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

class AlarmHttpServer : public QObject
{
public:
    AlarmHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *peer = m_server.nextPendingConnection())
                connect(peer, &QTcpSocket::readyRead, this, [this, peer] { onData(peer); });
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port()); }

    // status 0: the request is read and never answered.
    void setReply(int status, const QByteArray &body, const QByteArray &extraHeaders = QByteArray())
    {
        QMutexLocker lock(&m_mutex);
        m_status = status;
        m_body = body;
        m_extraHeaders = extraHeaders;
    }
    QStringList paths()
    {
        QMutexLocker lock(&m_mutex);
        return m_paths;
    }

private:
    void onData(QTcpSocket *peer)
    {
        QByteArray &buffer = m_buffers[peer];
        buffer += peer->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        buffer.remove(0, end + 4);
        QMutexLocker lock(&m_mutex);
        m_paths << QString::fromUtf8(requestLine.value(1));
        if (m_status == 0)
            return;
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(m_status) + " X\r\nContent-Type: application/json\r\n" +
                           m_extraHeaders + "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body;
        peer->write(reply);
    }

    QTcpServer m_server;
    QMutex m_mutex;
    int m_status = 200;
    QByteArray m_body;
    QByteArray m_extraHeaders;
    QStringList m_paths;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
