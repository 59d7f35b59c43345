#pragma once

#include "LineBuffer.h"

#include <QAbstractSocket>
#include <QObject>
#include <QString>

class QTcpSocket;
class QTimer;

// Sends one text message to an upload server, checks its one-line answer,
// retries a few times and keeps UploadLog/Log.txt of what went each way.
class CTcpSocket : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxRetries = 2;           // retries after the counter passes this
    static constexpr int kAnswerTimeoutMs = 10000;
    static constexpr int kMaxAnswerBytes = 4096;

    CTcpSocket(const QString &host, const QString &port, const QString &message, QObject *parent = nullptr);

    void connectToServer();
    void disconnectFromServer();
    void sendMessage(const QString &text);

    static QString logFilePath();

signals:
    void reciveMsg(QString message);
    void connectSucess();

public slots:
    void connectedSlot();
    void disconnectedSlot();
    void dataReceived();
    void displayError(QAbstractSocket::SocketError error);

private:
    void appendLog(const QStringList &lines);
    void onAnswerTimeout();
    // Judges one answer line: only a complete one, or what came when the wait ended.
    void judgeAnswer(const QByteArray &line);

    QTcpSocket *m_socket;
    QTimer *m_answerTimer;
    LineBuffer m_answer{kMaxAnswerBytes};
    QString m_host;
    QString m_port;
    QString m_message;
    int m_sendRetries = 0;
    int m_connectRetries = 0;
};
