#include "CTcpSocket.h"

#include "AppPaths.h"
#include "FancyMessageBox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

CTcpSocket::CTcpSocket(const QString &host, const QString &port, const QString &message, QObject *parent)
    : QObject(parent), m_socket(new QTcpSocket(this)), m_answerTimer(new QTimer(this)), m_host(host),
      m_port(port), m_message(message)
{
    connect(m_socket, &QTcpSocket::connected, this, &CTcpSocket::connectedSlot);
    connect(m_socket, &QTcpSocket::disconnected, this, &CTcpSocket::disconnectedSlot);
    connect(m_socket, &QTcpSocket::readyRead, this, &CTcpSocket::dataReceived);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &CTcpSocket::displayError);
    // A server that never answers must not keep the connection forever.
    m_answerTimer->setSingleShot(true);
    m_answerTimer->setInterval(kAnswerTimeoutMs);
    connect(m_answerTimer, &QTimer::timeout, this, &CTcpSocket::onAnswerTimeout);
}

QString CTcpSocket::logFilePath() { return AppPaths::appDir() + QStringLiteral("/UploadLog/Log.txt"); }

void CTcpSocket::connectToServer()
{
    m_sendRetries = 0;
    m_answer.clear();
    m_socket->connectToHost(m_host, m_port.toUShort(), QIODevice::ReadWrite);
}

void CTcpSocket::disconnectFromServer()
{
    m_answerTimer->stop();
    m_socket->disconnectFromHost();
}

void CTcpSocket::sendMessage(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    if (m_socket->write(bytes) != text.length()) {
        FancyMessageBox::showMessage(tr("Send failed !"));
        return;
    }
    m_answerTimer->start();
    appendLog({QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char(':'),
               QStringLiteral("Msg:") + text});
}

void CTcpSocket::connectedSlot() { sendMessage(m_message); }

void CTcpSocket::disconnectedSlot() {}

void CTcpSocket::dataReceived()
{
    // A piece of a line waits for the rest; the time-out bounds the wait.
    QByteArray line;
    if (m_answer.readFrom(*m_socket, &line))
        judgeAnswer(line);
}

void CTcpSocket::judgeAnswer(const QByteArray &line)
{
    const QString answer = QString::fromLatin1(line).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    m_answerTimer->stop();
    // A "1" after the first character marks success.
    if (answer.indexOf(QLatin1Char('1'), 1) > 0) {
        m_sendRetries = 0;
        disconnectFromServer();
    } else if (m_sendRetries > kMaxRetries) {
        disconnectFromServer();
        FancyMessageBox::showMessage(tr("Upload failed"));
    } else {
        sendMessage(m_message);
        ++m_sendRetries;
    }
    appendLog({QStringLiteral("Result:") + answer});
}

void CTcpSocket::displayError(QAbstractSocket::SocketError error)
{
    // The server closing its side after an exchange is no connection failure.
    if (error == QAbstractSocket::RemoteHostClosedError)
        return;
    if (m_connectRetries > kMaxRetries) {
        FancyMessageBox::showMessage(tr("Connect failed"));
        return;
    }
    ++m_connectRetries;
    // Retry once the socket has settled; reconnecting inside its error signal is refused.
    QTimer::singleShot(0, this, &CTcpSocket::connectToServer);
}

void CTcpSocket::onAnswerTimeout()
{
    if (!m_answer.isEmpty()) {
        judgeAnswer(m_answer.takeRest()); // the wait has ended on a line without its end
        return;
    }
    disconnectFromServer();
    FancyMessageBox::showMessage(tr("Upload failed"));
}

void CTcpSocket::appendLog(const QStringList &lines)
{
    const QString folder = AppPaths::appDir() + QStringLiteral("/UploadLog");
    QDir().mkpath(folder);
    QFile file(logFilePath());
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Text)) {
        FancyMessageBox::showMessage(tr("Can not creat log.txt!"));
        return;
    }
    QTextStream out(&file);
    for (const QString &line : lines)
        out << line << '\n';
}
