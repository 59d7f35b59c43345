// The alarm-link thread's HTTP client: what it takes from the alarm server's
// reply, what it refuses, and that a silent server ends the request with a
// time-out.
#include "AlarmHttpServer.h"
#include "HttpGet.h"
#include "StalledListener.h"
#include "TestAppDir.h"

#include <QtTest>

using namespace tavrin;

namespace {

QByteArray windows(const QByteArray &entries)
{
    return "{\"windows\":[" + entries + "]}";
}

const QByteArray OpenByAddress =
    R"({"window":1,"state":1,"kind":1,"stream":1,"channel":3,"address":"127.0.0.1:4000","user":"admin","password":"pw"})";

} // namespace

class TestAlarmServerReply : public QObject
{
    Q_OBJECT

private slots:
    void acceptedEntries();
    void refusedEntries_data();
    void refusedEntries();
    void badReplies_data();
    void badReplies();
    void silentServerTimesOut();
    void unreachableAddressFails();

private:
    TestAppDir m_app;
};

void TestAlarmServerReply::acceptedEntries()
{
    AlarmHttpServer server;
    server.setReply(200, windows(OpenByAddress + R"(,{"window":63,"state":2},)"
                                 R"({"window":0,"state":1,"kind":0,"channel":1,"serial":"AB12cd","user":"u","password":""})"));
    HttpGet http;
    QCOMPARE(http.get(server.base() + "alarm/bastrelMnt/7/2"), int(HttpGet::Ok));
    QCOMPARE(server.paths(), QStringList{"/alarm/bastrelMnt/7/2"});
    QVERIFY(http.isReady());
    const AlarmServerEntry &open = http.entry(1);
    QCOMPARE(open.state, 1);
    QCOMPARE(open.kind, 1);
    QCOMPARE(open.streamType, 1);
    QCOMPARE(open.channel, 3);
    QCOMPARE(open.address, QByteArray("127.0.0.1:4000"));
    QCOMPARE(open.userName, QByteArray("admin"));
    QCOMPARE(open.password, QByteArray("pw"));
    QCOMPARE(http.entry(63).state, 2);
    QCOMPARE(http.entry(0).serial, QByteArray("AB12cd"));
    QCOMPARE(http.entry(2).state, 0); // not named: nothing to do

    // A reply that asks for nothing leaves the flag down.
    server.setReply(200, windows(R"({"window":4,"state":0})"));
    http.clearReady();
    QCOMPARE(http.get(server.base()), int(HttpGet::Ok));
    QVERIFY(!http.isReady());
    QCOMPARE(http.entry(1).state, 0);
}

void TestAlarmServerReply::refusedEntries_data()
{
    QTest::addColumn<QByteArray>("entry");
    const QByteArray base = R"("window":1,"state":1,"kind":1,"channel":3,"address":"10.0.0.1","user":"admin","password":"pw")";
    QTest::newRow("window 64") << QByteArray(R"({"window":64,"state":2})");
    QTest::newRow("negative window") << QByteArray(R"({"window":-1,"state":2})");
    QTest::newRow("no window") << QByteArray(R"({"state":2})");
    QTest::newRow("state 7") << QByteArray(R"({"window":1,"state":7})");
    QTest::newRow("channel 0") << QByteArray("{" + base + R"(,"channel":0})");
    QTest::newRow("channel 257") << QByteArray("{" + base + R"(,"channel":257})");
    QTest::newRow("channel as text") << QByteArray("{" + base + R"(,"channel":"3"})");
    QTest::newRow("password too long") << QByteArray("{" + base + R"(,"password":")" + QByteArray(64, 'p') + "\"}");
    QTest::newRow("address with a path") << QByteArray("{" + base + R"(,"address":"10.0.0.1/x"})");
    QTest::newRow("address with user info") << QByteArray("{" + base + R"(,"address":"u:p@10.0.0.1"})");
    QTest::newRow("serial with blanks") << QByteArray(R"({"window":1,"state":1,"kind":0,"channel":1,"serial":"AB 12"})");
    QTest::newRow("no address for kind 1") << QByteArray(R"({"window":1,"state":1,"kind":1,"channel":1})");
    QTest::newRow("not an object") << QByteArray("5");
}

// A refused entry is dropped alone: the other windows of the reply still apply.
void TestAlarmServerReply::refusedEntries()
{
    QFETCH(QByteArray, entry);
    HttpGet http;
    QCOMPARE(http.parseReply(windows(entry + R"(,{"window":5,"state":2})")), int(HttpGet::Ok));
    QVERIFY(http.isReady());
    QCOMPARE(http.entry(5).state, 2);
    QCOMPARE(http.entry(1).state, 0);
}

void TestAlarmServerReply::badReplies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<int>("result");
    QTest::newRow("not JSON") << 200 << QByteArray("<html/>") << QByteArray() << int(HttpGet::BadReply);
    QTest::newRow("no windows") << 200 << QByteArray("{\"window\":[]}") << QByteArray() << int(HttpGet::BadReply);
    QTest::newRow("not found") << 404 << windows(OpenByAddress) << QByteArray() << int(HttpGet::RequestFailed);
    QTest::newRow("redirect not followed")
        << 302 << windows(OpenByAddress) << QByteArray("Location: http://127.0.0.1:9/\r\n") << int(HttpGet::BadReply);
    QTest::newRow("too large") << 200 << windows(OpenByAddress + "," + QByteArray(70 * 1024, ' ')) << QByteArray()
                               << int(HttpGet::BadReply);
}

void TestAlarmServerReply::badReplies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, headers);
    QFETCH(int, result);
    AlarmHttpServer server;
    server.setReply(status, body, headers);
    HttpGet http;
    QCOMPARE(http.get(server.base() + "alarm/bastrelMnt/1/1"), result);
    QVERIFY(!http.isReady());
    QCOMPARE(http.entry(1).state, 0);
}

void TestAlarmServerReply::silentServerTimesOut()
{
    AlarmHttpServer server;
    server.setReply(0, QByteArray());
    HttpGet http;
    http.setTimeoutMs(300);
    QCOMPARE(http.get(server.base() + "alarm/bastrelMnt/1/1"), int(HttpGet::TimedOut));
    QCOMPARE(server.paths().size(), 1);
    QVERIFY(!http.isReady());

    // A server that never takes the connection ends the same way.
    StalledListener stalled;
    QVERIFY(stalled.port() > 0);
    QCOMPARE(http.get(QString("http://127.0.0.1:%1/alarm/bastrelMnt/1/1").arg(stalled.port())), int(HttpGet::TimedOut));
}

void TestAlarmServerReply::unreachableAddressFails()
{
    HttpGet http;
    // No scheme (an empty AlarmAddress): the request fails at once.
    QCOMPARE(http.get("alarm/bastrelMnt/1/1"), int(HttpGet::RequestFailed));
}

QTEST_GUILESS_MAIN(TestAlarmServerReply)
#include "TestAlarmServerReply.moc"
