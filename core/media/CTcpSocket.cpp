#include "CTcpSocket.h"

#include "AppPaths.h"
#include "CErrorLog.h"
#include "CMessageBox.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTcpSocket>

namespace tavrin {

CTcpSocket::CTcpSocket(const QString &host, const QString &port, const QString &message, QObject *parent)
    : QObject(parent), m_host(host), m_port(port), m_message(message), m_socket(new QTcpSocket)
{
    connect(m_socket, &QTcpSocket::connected, this, &CTcpSocket::connectedSlot);
    connect(m_socket, &QTcpSocket::disconnected, this, &CTcpSocket::disconnectedSlot);
    connect(m_socket, &QTcpSocket::readyRead, this, &CTcpSocket::dataReceived);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &CTcpSocket::displayError);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CTcpSocket::timedOut);
}

CTcpSocket::~CTcpSocket()
{
    m_socket->disconnect(this);
    m_socket->abort();
    delete m_socket;
}

QString CTcpSocket::logFilePath()
{
    return AppPaths::appDir() + QStringLiteral("/UploadLog/Log.txt");
}

void CTcpSocket::connectToServer()
{
    if (m_outcome != Pending)
        return;
    m_resends = 0;
    m_answer.clear();
    m_socket->abort();
    m_timer.start(m_timeoutMs);
    m_socket->connectToHost(m_host, static_cast<quint16>(m_port.toInt()), QIODevice::ReadWrite);
}

void CTcpSocket::connectedSlot()
{
    m_timer.stop();
    sendMessage(m_message);
}

void CTcpSocket::disconnectedSlot()
{
}

void CTcpSocket::sendMessage(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    if (m_socket->write(bytes) < bytes.size()) {
        finish(SendFailed, tr("send failed"));
        return;
    }
    m_timer.start(m_timeoutMs); // the answer must come within the time-out
    const QByteArray entry = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8() +
                             ":\nMsg:" + bytes + "\n";
    if (!appendLog(entry))
        warn(tr("can not creat log.txt"));
}

void CTcpSocket::dataReceived()
{
    if (m_outcome != Pending)
        return;
    // A piece of a line waits for the rest; the time-out bounds the wait.
    QByteArray line;
    if (m_answer.readFrom(*m_socket, &line))
        judgeAnswer(line);
}

void CTcpSocket::judgeAnswer(const QByteArray &line)
{
    m_timer.stop();
    const bool uploaded = line.indexOf('1', 1) >= 0;
    if (uploaded) {
        m_resends = 0;
        finish(Succeeded, QString());
    } else if (m_resends >= MaxResends) {
        finish(UploadFailed, tr("Upload failed"));
    } else {
        sendMessage(m_message);
        ++m_resends;
    }
    if (!appendLog("Result:" + line))
        warn(tr("can not creat log.txt"));
}

// An error once the upload has ended (the server closing after its answer)
// starts nothing again, so an upload never goes out twice after success.
void CTcpSocket::displayError(QAbstractSocket::SocketError)
{
    if (m_outcome != Pending)
        return;
    m_timer.stop();
    if (m_reconnects < MaxReconnects) {
        ++m_reconnects;
        connectToServer();
    } else {
        finish(ConnectFailed, tr("Connect failed"));
    }
}

void CTcpSocket::timedOut()
{
    if (m_outcome != Pending)
        return;
    if (m_socket->state() == QAbstractSocket::ConnectedState && !m_answer.isEmpty()) {
        judgeAnswer(m_answer.takeRest()); // the wait has ended on a line without its end
        return;
    }
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        CErrorLog::Instance()->write(QStringLiteral("alarm upload: no answer from the upload server in %1 ms")
                                         .arg(m_timeoutMs));
        finish(AnswerTimedOut, tr("Upload failed"));
        return;
    }
    // A connection that is not made in time fails like a refused one.
    m_socket->abort();
    displayError(QAbstractSocket::SocketTimeoutError);
}

void CTcpSocket::finish(Outcome outcome, const QString &warning)
{
    m_outcome = outcome;
    m_timer.stop();
    if (outcome == Succeeded || outcome == UploadFailed || outcome == AnswerTimedOut)
        m_socket->disconnectFromHost();
    if (!warning.isEmpty())
        warn(warning);
    emit finished(outcome);
}

bool CTcpSocket::appendLog(const QByteArray &text)
{
    const QString path = logFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return false;
    return file.write(text) == text.size();
}

void CTcpSocket::warn(const QString &text)
{
    CMessageBox::warning(QApplication::activeWindow(), tr("Prompt"), text, tr("Yes"), tr("No"));
}

} // namespace tavrin
