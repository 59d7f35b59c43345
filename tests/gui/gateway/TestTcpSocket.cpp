#include "CTcpSocket.h"
#include "FancyMessageBox.h"
#include "TestAppDir.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {
// A loopback upload server answering each message with the next of its
// answers; an answer "a|b" is sent as "a", then "b" and the line end later.
class UploadServer : public QObject
{
public:
    explicit UploadServer(QStringList answers) : m_answers(std::move(answers))
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *peer = m_server.nextPendingConnection();
            connect(peer, &QTcpSocket::readyRead, this, [this, peer] {
                received.append(peer->readAll());
                const QString answer = m_answers.isEmpty() ? QStringLiteral("0") : m_answers.takeFirst();
                const QByteArray first = answer.section(QLatin1Char('|'), 0, 0).toLatin1();
                if (!answer.contains(QLatin1Char('|'))) {
                    peer->write(first + "\n");
                    return;
                }
                peer->write(first);
                peer->flush();
                const QByteArray rest = answer.section(QLatin1Char('|'), 1).toLatin1();
                QTimer::singleShot(300, peer, [peer, rest] { peer->write(rest + "\n"); });
            });
            connect(peer, &QTcpSocket::disconnected, this, [this] { ++disconnects; });
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString port() const { return QString::number(m_server.serverPort()); }

    QList<QByteArray> received;
    int disconnects = 0;

private:
    QTcpServer m_server;
    QStringList m_answers;
};

QStringList logLines()
{
    QFile file(CTcpSocket::logFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace

class TestTcpSocket : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answers_data();
    void answers();
    void connectFailsAfterRetries();

private:
    std::unique_ptr<TestAppDir> m_appDir;
};

void TestTcpSocket::init()
{
    m_appDir = std::make_unique<TestAppDir>();
    FancyMessageBox::Instance()->setText(QString());
}

void TestTcpSocket::cleanup() { m_appDir.reset(); }

void TestTcpSocket::answers_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("sends");
    QTest::addColumn<QString>("toast");
    QTest::newRow("success at once") << QStringList{"01"} << 1 << QString();
    QTest::newRow("1 later in the answer") << QStringList{"ok 21"} << 1 << QString();
    QTest::newRow("success on the third send") << QStringList{"0", "1", "x1"} << 3 << QString();
    // A lone "1" is no success; the fourth failed answer gives up.
    // An answer that arrives in two pieces is judged once its line is whole.
    QTest::newRow("split answer") << QStringList{"{\"result\":|1}"} << 1 << QString();
    QTest::newRow("four failures") << QStringList{"1", "0", "1", "0", "01"} << 4 << QStringLiteral("Upload failed");
}

void TestTcpSocket::answers()
{
    QFETCH(QStringList, answers);
    QFETCH(int, sends);
    QFETCH(QString, toast);
    UploadServer server(answers);
    CTcpSocket socket(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("{\"alarm\":1}"));
    socket.connectToServer();
    QTRY_COMPARE_WITH_TIMEOUT(server.disconnects, 1, 30000);
    QTest::qWait(50);
    QCOMPARE(server.received.join().count("{\"alarm\":1}"), sends);
    QCOMPARE(FancyMessageBox::Instance()->text(), toast);
    const QStringList lines = logLines();
    QCOMPARE(lines.size(), sends * 3);     // two lines per send, one per answer
    QVERIFY(lines.at(0).endsWith(QLatin1Char(':')));
    QCOMPARE(lines.at(1), QStringLiteral("Msg:{\"alarm\":1}"));
    QCOMPARE(lines.filter(QStringLiteral("Result:")), answers.mid(0, sends).replaceInStrings(QStringLiteral("|"), QString())
                                                         .replaceInStrings(QRegularExpression("^"), "Result:"));
}

void TestTcpSocket::connectFailsAfterRetries()
{
    quint16 port = 0;
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        port = closed.serverPort();
    }
    CTcpSocket socket(QStringLiteral("127.0.0.1"), QString::number(port), QStringLiteral("x"));
    socket.connectToServer();
    QTRY_COMPARE_WITH_TIMEOUT(FancyMessageBox::Instance()->text(), QStringLiteral("Connect failed"), 30000);
    QVERIFY(logLines().isEmpty());
}

QTEST_MAIN(TestTcpSocket)
#include "TestTcpSocket.moc"
