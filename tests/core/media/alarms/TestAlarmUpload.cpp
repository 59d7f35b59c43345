// The alarm upload: its JSON text, the exchange with a local upload server
// (answers, resends, reconnects, the upload log) and the time-outs.
#include "AlarmHostNotes.h"
#include "AppPaths.h"
#include "CDataCenter.h"
#include "CIniFile.h"
#include "CMessageBox.h"
#include "CPlayWindowManager.h"
#include "CTcpSocket.h"
#include "CAlarmUpload.h"
#include "StalledListener.h"
#include "TextField.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <json/json.h>

using namespace tavrin;

namespace {

constexpr int DeviceId = 77;

// A loopback upload server that answers each message with the next of its
// answers (the last one repeated); an empty list never answers. An answer
// "a|b" goes out as "a" and, 300 ms later, "b".
class UploadServer : public QObject
{
public:
    explicit UploadServer(QStringList answers) : m_answers(std::move(answers))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *peer = m_server.nextPendingConnection()) {
                ++connections;
                connect(peer, &QTcpSocket::readyRead, this, [this, peer] { onData(peer); });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    QStringList messages;
    int connections = 0;

private:
    void onData(QTcpSocket *peer)
    {
        m_buffer += peer->readAll();
        // Messages carry no line end: each is one JSON object.
        int end;
        while ((end = m_buffer.indexOf('}')) >= 0) {
            messages << QString::fromLatin1(m_buffer.left(end + 1));
            m_buffer.remove(0, end + 1);
            if (!m_answers.isEmpty())
                answer(peer, m_answers.size() > 1 ? m_answers.takeFirst().toLatin1() : m_answers.first().toLatin1());
        }
    }
    static void answer(QTcpSocket *peer, const QByteArray &text)
    {
        const qsizetype split = text.indexOf('|');
        if (split < 0) {
            peer->write(text);
            return;
        }
        peer->write(text.left(split));
        peer->flush();
        const QByteArray rest = text.mid(split + 1);
        QTimer::singleShot(300, peer, [peer, rest] { peer->write(rest); });
    }

    QTcpServer m_server;
    QStringList m_answers;
    QByteArray m_buffer;
};

QByteArray uploadLog()
{
    QFile f(CTcpSocket::logFilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestAlarmUpload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void messageText_data();
    void messageText();
    void answers_data();
    void answers();
    void answerInPieces_data();
    void answerInPieces();
    void missingSettingsSendNothing_data();
    void missingSettingsSendNothing();
    void windowWithoutDeviceSendsNothing();
    void noServerGivesConnectFailed();
    void silentServerTimesOut();
    void unreachableServerTimesOut();

private:
    void setServer(const QString &ip, const QString &port, int timeoutMs = 10000);
    bool waitForWarning(int count = 1) { return QTest::qWaitFor([&] { return m_warnings.size() >= count; }, 30000); }

    std::unique_ptr<ClientSession> m_session;
    QStringList m_warnings;
};

void TestAlarmUpload::initTestCase()
{
    m_session = std::make_unique<ClientSession>();
    CMessageBox::setSink([this](int icon, const QString &title, const QString &text) {
        QCOMPARE(icon, int(CMessageBox::Warning));
        QCOMPARE(title, QString("Prompt"));
        m_warnings << text;
    });
    // Live window 0 shows channel 2 of a device with cloud serial ABC.
    Tavrin_DeviceInfo device;
    device.ID = DeviceId;
    setField(device.CloudID, "ABC");
    CDataCenter::Instance()->appendDevice(device);
    CPlayWindow *window = CPlayWindowManager::Instance()->getWindow(0);
    window->setDeviceId(DeviceId);
    window->setChannel(2);
}

void TestAlarmUpload::init()
{
    m_warnings.clear();
    QFile::remove(CTcpSocket::logFilePath());
}

void TestAlarmUpload::cleanupTestCase()
{
    CMessageBox::setSink(nullptr);
    m_session.reset();
}

void TestAlarmUpload::setServer(const QString &ip, const QString &port, int timeoutMs)
{
    CIniFile ini(AppPaths::globalConfigPath());
    ini.setValue("Upload/IP", ip);
    ini.setValue("Upload/Port", port);
    ini.setValue("Upload/TimeoutMs", timeoutMs);
    QVERIFY(ini.sync());
}

void TestAlarmUpload::messageText_data()
{
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<QString>("expected"); // empty: only checked by parsing
    QTest::newRow("plain") << QByteArray("ABC") << QString(R"({"uid":"ABC","chNo":3,"type":1,"alarm":5})");
    QTest::newRow("quote and backslash") << QByteArray("A\"B\\C") << QString(R"({"uid":"A\"B\\C","chNo":3,"type":1,"alarm":5})");
    QTest::newRow("control and non-ASCII") << QByteArray("A\nB\xc3\xa9") << QString();
}

void TestAlarmUpload::messageText()
{
    QFETCH(QByteArray, serial);
    QFETCH(QString, expected);
    const QString text = CAlarmUpload::messageText(serial, 2, 5);
    if (!expected.isEmpty())
        QCOMPARE(text, expected);
    QVERIFY(!text.contains(' ') && !text.endsWith('\n'));
    QCOMPARE(text.toLatin1(), text.toUtf8()); // plain ASCII on the wire
    Json::Value parsed;
    Json::CharReaderBuilder builder;
    std::string errors;
    const std::string bytes = text.toStdString();
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    QVERIFY(reader->parse(bytes.data(), bytes.data() + bytes.size(), &parsed, &errors));
    QCOMPARE(QByteArray::fromStdString(parsed["uid"].asString()), serial);
    QCOMPARE(parsed["chNo"].asInt(), 3);
    QCOMPARE(parsed["type"].asInt(), 1);
    QCOMPARE(parsed["alarm"].asInt(), 5);
}

void TestAlarmUpload::answers_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("sends");
    QTest::addColumn<QString>("warning");
    QTest::newRow("accepted at once") << QStringList{"{\"result\":1}\n"} << 1 << QString();
    QTest::newRow("1 only after its first character") << QStringList{"11\n"} << 1 << QString();
    QTest::newRow("two refusals, then accepted") << QStringList{"1\n", "{\"result\":0}\n", "ok 1\n"} << 3 << QString();
    QTest::newRow("always refused: four sends") << QStringList{"1\n"} << 4 << QString("Upload failed");
}

void TestAlarmUpload::answers()
{
    QFETCH(QStringList, answers);
    QFETCH(int, sends);
    QFETCH(QString, warning);
    UploadServer server(answers);
    setServer("127.0.0.1", QString::number(server.port()));
    QCOMPARE(Tavrin_Client_UploadAlarm(0, 5), 1);
    QVERIFY(QTest::qWaitFor([&] { return uploadLog().count("Result:") >= sends; }, 30000));
    if (!warning.isEmpty())
        QVERIFY(waitForWarning());
    QTest::qWait(200); // nothing more arrives
    QCOMPARE(server.messages.size(), sends);
    QCOMPARE(server.connections, 1);
    for (const QString &m : server.messages)
        QCOMPARE(m, QString(R"({"uid":"ABC","chNo":3,"type":1,"alarm":5})"));
    QCOMPARE(m_warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
    const QByteArray log = uploadLog();
    QCOMPARE(log.count("Msg:{\"uid\":\"ABC\",\"chNo\":3,\"type\":1,\"alarm\":5}\n"), sends);
    QCOMPARE(log.count("Result:"), sends);
    QVERIFY(QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\nMsg:)").match(QString::fromLatin1(log)).hasMatch());
    QVERIFY(log.endsWith("Result:" + answers.last().toLatin1()));
}

// A piece of a line is no answer: judging it would send the alarm again.
void TestAlarmUpload::answerInPieces_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("logged");
    QTest::newRow("line in two pieces") << QString("{\"result\":|1}\n") << QByteArray("Result:{\"result\":1}\n");
    // Without a line end the answer is judged when the time-out ends the wait.
    QTest::newRow("no line end") << QString("{\"result\":|1}") << QByteArray("Result:{\"result\":1}");
}

void TestAlarmUpload::answerInPieces()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, logged);
    UploadServer server({answer});
    setServer("127.0.0.1", QString::number(server.port()), 1500);
    QCOMPARE(Tavrin_Client_UploadAlarm(0, 5), 1);
    QVERIFY(QTest::qWaitFor([&] { return uploadLog().count("Result:") >= 1; }, 30000));
    QTest::qWait(500); // nothing more goes out
    QCOMPARE(server.messages.size(), 1);
    QCOMPARE(m_warnings, QStringList());
    QVERIFY2(uploadLog().endsWith(logged), uploadLog().constData());
}

void TestAlarmUpload::missingSettingsSendNothing_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::newRow("no port") << "127.0.0.1" << "";
    QTest::newRow("no address") << "" << "5000";
}

void TestAlarmUpload::missingSettingsSendNothing()
{
    QFETCH(QString, ip);
    QFETCH(QString, port);
    setServer(ip, port);
    QCOMPARE(Tavrin_Client_UploadAlarm(0, 5), 0);
    QCOMPARE(m_warnings, QStringList{"Please set ip or port !"});
    QVERIFY(!QFile::exists(CTcpSocket::logFilePath()));
}

void TestAlarmUpload::windowWithoutDeviceSendsNothing()
{
    UploadServer server({"x1\n"});
    setServer("127.0.0.1", QString::number(server.port()));
    QCOMPARE(Tavrin_Client_UploadAlarm(1, 5), 0);   // window 1 shows nothing
    QCOMPARE(Tavrin_Client_UploadAlarm(300, 5), 0); // not a live window
    QCOMPARE(Tavrin_Client_UploadAlarm(-1, 5), 0);
    QTest::qWait(100);
    QCOMPARE(server.connections, 0);
}

void TestAlarmUpload::noServerGivesConnectFailed()
{
    quint16 closedPort;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    setServer("127.0.0.1", QString::number(closedPort));
    QCOMPARE(Tavrin_Client_UploadAlarm(0, 5), 1);
    QVERIFY(waitForWarning());
    QTest::qWait(200);
    QCOMPARE(m_warnings, QStringList{"Connect failed"});
    QVERIFY(!QFile::exists(CTcpSocket::logFilePath()));
}

void TestAlarmUpload::silentServerTimesOut()
{
    UploadServer server({}); // reads, never answers
    setServer("127.0.0.1", QString::number(server.port()), 300);
    QCOMPARE(Tavrin_Client_UploadAlarm(0, 5), 1);
    QVERIFY(waitForWarning());
    QCOMPARE(m_warnings, QStringList{"Upload failed"});
    // The server reads on this thread and never answers, so on a busy
    // machine the time-out's warning can come in before the server's read.
    QTRY_COMPARE_WITH_TIMEOUT(server.messages.size(), 1, 30000);

    // The socket itself reports the time-out.
    CTcpSocket socket("127.0.0.1", QString::number(server.port()), "{\"uid\":\"X\"}");
    socket.setTimeoutMs(300);
    QSignalSpy finished(&socket, &CTcpSocket::finished);
    socket.connectToServer();
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.first().first().toInt(), int(CTcpSocket::AnswerTimedOut));
}

// Connections that never complete are given up after the time-out, like
// refused ones: four attempts, then the warning.
void TestAlarmUpload::unreachableServerTimesOut()
{
    StalledListener stalled;
    QVERIFY(stalled.port() > 0);
    CTcpSocket socket("127.0.0.1", QString::number(stalled.port()), "{\"uid\":\"X\"}");
    socket.setTimeoutMs(200);
    QSignalSpy finished(&socket, &CTcpSocket::finished);
    socket.connectToServer();
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.first().first().toInt(), int(CTcpSocket::ConnectFailed));
    QCOMPARE(m_warnings, QStringList{"Connect failed"});
}

QTEST_GUILESS_MAIN(TestAlarmUpload)
#include "TestAlarmUpload.moc"
