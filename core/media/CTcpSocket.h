#pragma once

#include "LineBuffer.h"

#include <QAbstractSocket>
#include <QObject>
#include <QString>
#include <QTimer>

class QTcpSocket;

namespace tavrin {

// Sends one alarm upload message to the upload server and judges its answer.
// Runs on the thread that created it, driven by that thread's event loop.
//
// The upload server's answer: one or more text lines; the last complete
// line counts (a line that has not ended is judged only when the time-out
// ends the wait). The upload succeeded when that line holds the character "1" at
// its second position or later (for example {"result":1}); an answer that
// is just "1", or has no "1" after its first character, is a failure and the
// message is sent again (at most three times). A refused or failed connection
// is tried again at once, at most three times.
//
// Every exchange is bounded: a connection not made, or an answer not
// received, within the time-out counts as failed (the connection is tried
// again, or the upload given up), so an upload always ends and the object
// announces it with finished().
class CTcpSocket : public QObject
{
    Q_OBJECT

public:
    enum Outcome { Pending = 0, Succeeded, ConnectFailed, SendFailed, UploadFailed, AnswerTimedOut };
    static constexpr int MaxReconnects = 3;
    static constexpr int MaxResends = 3;
    static constexpr int DefaultTimeoutMs = 10000;
    static constexpr int MaxAnswerLineBytes = 4096;

    CTcpSocket(const QString &host, const QString &port, const QString &message, QObject *parent = nullptr);
    ~CTcpSocket() override;

    void setTimeoutMs(int timeoutMs) { m_timeoutMs = timeoutMs > 0 ? timeoutMs : DefaultTimeoutMs; }
    void connectToServer();
    void sendMessage(const QString &text);
    Outcome outcome() const { return m_outcome; }

    // <application folder>/UploadLog/Log.txt
    static QString logFilePath();

signals:
    void reciveMsg(QString message);
    void connectSucess();
    // The upload has ended (an Outcome other than Pending).
    void finished(int outcome);

private slots:
    void connectedSlot();
    void disconnectedSlot();
    void dataReceived();
    void displayError(QAbstractSocket::SocketError error);
    void timedOut();

private:
    void judgeAnswer(const QByteArray &line);
    void finish(Outcome outcome, const QString &warning);
    bool appendLog(const QByteArray &text);
    static void warn(const QString &text);

    QString m_host;
    QString m_port;
    QString m_message;
    QTcpSocket *m_socket = nullptr;
    QTimer m_timer;
    LineBuffer m_answer{MaxAnswerLineBytes};
    int m_timeoutMs = DefaultTimeoutMs;
    int m_reconnects = 0;
    int m_resends = 0;
    Outcome m_outcome = Pending;
};

} // namespace tavrin
