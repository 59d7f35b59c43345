#include "CCloudClient.h"
#include "CloudTestSupport.h"
#include "CloudWire.h"

#include <QtTest>
#include <atomic>
#include <functional>
#include <thread>
#include <unistd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <poll.h>

using namespace cloudtest;
using cloudsim::CloudSimAction;
using nimbalink::CCloudClient;
using nimbalink::CloudTiming;

using CloudCall = std::function<int32_t()>;
Q_DECLARE_METATYPE(CloudCall)

// The transport under trouble: no server, a server that refuses the peer
// check, stalls, drips, or sends truncated, malformed or oversized replies.
// Every case ends with its error code within the time bounds, never a hang.
class TestNimbalinkTransport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exportsOnlyCloudCalls();
    void init();
    void cleanup();
    void refusedConnection_data();
    void refusedConnection();
    void peerCheckFailures_data();
    void peerCheckFailures();
    void silentServerTimesOut();
    void stalledRequest();
    void hostNameIsResolved();
    void sendOnly_data();
    void sendOnly();
    void blockedLookupIsBounded();
    void eachThreadKeepsItsServer();
    void replyInPiecesIsJoined();
    void pauseEndsReply();
    void drippingReplyIsBounded();
    void truncatedReplies();
    void oversizedReplies();
    void serverProgram();

private:
    static void addEveryCall();
    std::unique_ptr<cloudsim::CCloudSim> m_sim;
};

namespace {

CloudTiming quickTiming()
{
    CloudTiming t;
    t.waitMs = 200;
    t.receiveLimitMs = 3000;
    return t;
}

// A name lookup that hangs until released (a resolver with no answer).
std::atomic<bool> g_lookupEntered{false};
std::atomic<bool> g_lookupReleased{false};
std::atomic<bool> g_lookupEnded{false};

bool blockingResolver(const std::string &, uint32_t &)
{
    g_lookupEntered = true;
    for (int i = 0; i < 1200 && !g_lookupReleased; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    g_lookupEnded = true;
    return false;
}

std::string deviceListBody(int devices, size_t aliasLength)
{
    std::string body = "<LoginMessage>";
    for (int i = 0; i < devices; ++i)
        body += "<Device><DeviceID>D" + std::to_string(i) + "</DeviceID><Alias>" + std::string(aliasLength, 'a')
                + "</Alias><LoginName>u</LoginName><LoginPsw>p</LoginPsw></Device>";
    return body + "</LoginMessage>";
}

bool failingResolver(const std::string &, uint32_t &) { return false; }

// A loopback listener that takes one connection after the fact and reads it
// to its end (the kernel holds the connection and its bytes until then).
class OneShotListener
{
public:
    OneShotListener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr *>(&at), sizeof at) == 0 && ::listen(m_fd, 4) == 0
            && ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&at), &size) == 0)
            m_port = ntohs(at.sin_port);
    }
    ~OneShotListener()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int port() const { return m_port; }
    // What the connections carried; the first is waited for up to
    // firstWaitMs (0 when none is expected: the kernel queues a connection
    // before its connect returns).
    QByteArray take(int firstWaitMs, int *connections)
    {
        QByteArray bytes;
        *connections = 0;
        for (;;) {
            pollfd waiting{m_fd, POLLIN, 0};
            if (::poll(&waiting, 1, *connections == 0 ? firstWaitMs : 0) <= 0)
                return bytes;
            const int peer = ::accept(m_fd, nullptr, nullptr);
            if (peer < 0)
                return bytes;
            ++*connections;
            char chunk[256];
            ssize_t n;
            while ((n = ::recv(peer, chunk, sizeof chunk, 0)) > 0)
                bytes.append(chunk, int(n));
            ::close(peer);
        }
    }

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace

// Runs before any server is set: the host is empty and the port 0.
void TestNimbalinkTransport::initTestCase()
{
    std::vector<char> out(18000, 'x');
    QCOMPARE(OrvantaCloudClient_GetDeviceByUserName(out.data(), "alice", "secret1"), -30);
    QCOMPARE(OrvantaCloudClient_UserCheckValid("alice"), -30);
    // An empty host is no address and no name.
    unsigned char reply[nimbalink::ReplyBufferSize] = {};
    const unsigned char request[4] = {};
    QCOMPARE(nimbalink::CCloudTransport::exchange({}, CloudTiming{}, request, 4, reply, 1), -11);
}

void TestNimbalinkTransport::exportsOnlyCloudCalls()
{
    const QString library = qEnvironmentVariable("TAVRIN_BIN_DIR") + "/libNimbalink.so";
    if (!QFile::exists(library) || QStandardPaths::findExecutable("nm").isEmpty())
        QSKIP("the shared library or nm is not at hand");
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", library});
    QVERIFY(nm.waitForFinished(20000));
    QStringList functions;
    for (const QString &line : QString::fromUtf8(nm.readAllStandardOutput()).split('\n')) {
        const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
        if (parts.size() == 3 && (parts[1] == "T" || parts[1] == "W"))
            functions << parts[2];
    }
    QCOMPARE(functions.size(), 13);
    for (const QString &name : functions)
        QVERIFY2(name.startsWith("OrvantaCloudClient_"), qPrintable(name));
}

void TestNimbalinkTransport::init()
{
    m_sim = startServer();
    QVERIFY(m_sim);
    m_sim->accounts().addAccount("alice", "secret1");
    m_sim->accounts().addDevice("alice", {"SN0001", "Front door", {}, {}, "admin", "pw1"});
    CCloudClient::instance().setTiming(quickTiming());
}

void TestNimbalinkTransport::cleanup()
{
    m_sim.reset();
    CCloudClient::instance().setTiming(CloudTiming{});
}

void TestNimbalinkTransport::addEveryCall()
{
    QTest::addColumn<CloudCall>("call");
    QTest::newRow("GetDeviceByUserName") << CloudCall([] {
        std::vector<char> out(18000);
        return OrvantaCloudClient_GetDeviceByUserName(out.data(), "alice", "secret1");
    });
    QTest::newRow("GetDevicesState") << CloudCall([] {
        const char *ids[] = {"SN0001"};
        char state = 7;
        const int32_t r = OrvantaCloudClient_GetDevicesState(ids, 1, &state, 0, 0);
        return state == 7 ? r : 99; // the states stay untouched
    });
    QTest::newRow("GetDeviceState") << CloudCall([] { return OrvantaCloudClient_GetDeviceState("SN0001", 0, 0); });
    QTest::newRow("UserRegister") << CloudCall([] { return OrvantaCloudClient_UserRegister("carol", "p", "e"); });
    QTest::newRow("UserCheckValid") << CloudCall([] { return OrvantaCloudClient_UserCheckValid("alice"); });
    QTest::newRow("ChangePsw") << CloudCall([] { return OrvantaCloudClient_ChangePsw("alice", "secret1", "n"); });
    QTest::newRow("AddDevice") << CloudCall([] {
        return OrvantaCloudClient_AddDevice(deviceRecord("SN5", "n"), "alice", "secret1");
    });
    QTest::newRow("ChangeDevInfo") << CloudCall([] {
        OrvantaCloudDeviceEntry e{};
        setText(e.DeviceID, "SN0001");
        return OrvantaCloudClient_ChangeDevInfo(&e, "alice", "secret1");
    });
    QTest::newRow("DeleteDevice") << CloudCall([] { return OrvantaCloudClient_DeleteDevice("SN0001", "alice", "secret1"); });
    QTest::newRow("TestUpdate") << CloudCall([] {
        OrvantaUpdateTestRecord r{};
        r.updateFlag = 7;
        setText(r.AppVision, "1.0");
        const int32_t result = OrvantaCloudClient_TestUpdate(&r, nullptr, 0);
        return (r.updateFlag == 7 && text(r.AppVision) == "1.0") ? result : 99; // the record stays untouched
    });
    QTest::newRow("RestorePsw") << CloudCall([] { return OrvantaCloudClient_RestorePsw("alice", "n"); });
    QTest::newRow("CopyDeviceInfo") << CloudCall([] {
        return OrvantaCloudClient_CopyDeviceInfo("SN0001", "alice", "alice", "n");
    });
}

void TestNimbalinkTransport::refusedConnection_data() { addEveryCall(); }

void TestNimbalinkTransport::refusedConnection()
{
    QFETCH(CloudCall, call);
    ClosedPort closed;
    QVERIFY(closed.port() != 0);
    QCOMPARE(OrvantaCloudClient_Init("127.0.0.1", closed.port(), 5000), 1);
    QCOMPARE(call(), -30);
}

void TestNimbalinkTransport::peerCheckFailures_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("kindWord");
    QTest::newRow("closed at once") << int(CloudSimAction::CloseAtOnce) << 0;
    QTest::newRow("stalled") << int(CloudSimAction::Stall) << 0;
    QTest::newRow("wrong kind word") << int(CloudSimAction::Normal) << 104;
    QTest::newRow("request kind word") << int(CloudSimAction::Normal) << 102;
}

void TestNimbalinkTransport::peerCheckFailures()
{
    QFETCH(int, kind);
    QFETCH(int, kindWord);
    std::vector<char> out(18000);
    for (int i = 0; i < 2; ++i) {
        CloudSimAction action = ofKind(CloudSimAction::Kind(kind));
        if (kindWord)
            action.kindWord = kindWord;
        m_sim->scriptPeerCheck(action);
    }
    QCOMPARE(OrvantaCloudClient_GetDeviceByUserName(out.data(), "alice", "secret1"), -30);
    QCOMPARE(OrvantaCloudClient_DeleteDevice("SN0001", "alice", "secret1"), -30);
    QVERIFY(m_sim->requests().empty()); // no second connection
    QCOMPARE(m_sim->accounts().account("alice")->devices.size(), size_t(1));
}

// With the real time bounds: a server that accepts and never answers gives up
// after five quiet one-second waits.
void TestNimbalinkTransport::silentServerTimesOut()
{
    CCloudClient::instance().setTiming(CloudTiming{});
    m_sim->scriptPeerCheck(ofKind(CloudSimAction::Stall));
    QCOMPARE(OrvantaCloudClient_UserCheckValid("alice"), -30);
}

// A request that gets no answer reports the time-out; the login reports it too,
// not as a wrong password.
void TestNimbalinkTransport::stalledRequest()
{
    for (int i = 0; i < 3; ++i)
        m_sim->scriptRequest(ofKind(CloudSimAction::Stall));
    QCOMPARE(OrvantaCloudClient_AddDevice(deviceRecord("SN5", "n"), "alice", "secret1"), -12);
    std::vector<char> out(18000, 'x');
    QCOMPARE(OrvantaCloudClient_GetDeviceByUserName(out.data(), "alice", "secret1"), -12);
    QVERIFY(std::all_of(out.begin(), out.end(), [](char c) { return c == 'x'; }));
    OrvantaUpdateTestRecord record{};
    setText(record.AppVision, "1.0");
    record.updateFlag = 5;
    QCOMPARE(OrvantaCloudClient_TestUpdate(&record, nullptr, 0), -12);
    QCOMPARE(record.updateFlag, 5);
}

void TestNimbalinkTransport::hostNameIsResolved()
{
    QCOMPARE(OrvantaCloudClient_Init("localhost", m_sim->port(), 5000), 1);
    QCOMPARE(OrvantaCloudClient_UserCheckValid("alice"), 1);
}

void TestNimbalinkTransport::sendOnly_data()
{
    QTest::addColumn<QString>("peer"); // "listener", "closed" or "unknown name"
    QTest::addColumn<int>("result");
    QTest::newRow("bytes reach the server once") << "listener" << 0;
    QTest::newRow("refused port") << "closed" << -9;
    QTest::newRow("name that cannot be found") << "unknown name" << -11;
}

// The one-way send: the bytes arrive once on one connection and nothing is
// waited for; a peer that cannot be reached gives its code.
void TestNimbalinkTransport::sendOnly()
{
    QFETCH(QString, peer);
    QFETCH(int, result);
    OneShotListener listener;
    ClosedPort closed;
    QVERIFY(listener.port() != 0 && closed.port() != 0);
    nimbalink::CCloudTransport::setResolver(&failingResolver);
    if (peer == "listener")
        QCOMPARE(OrvantaCloudClient_Init("127.0.0.1", listener.port(), 5000), 1);
    else if (peer == "closed")
        QCOMPARE(OrvantaCloudClient_Init("127.0.0.1", closed.port(), 5000), 1);
    else
        QCOMPARE(OrvantaCloudClient_Init("cloud.test", listener.port(), 5000), 1);
    const QByteArray data("\x66\x00\x00\x00one-way\x00bytes", 17);
    const int32_t sent =
        CCloudClient::instance().sendOnly(reinterpret_cast<const unsigned char *>(data.constData()), data.size());
    nimbalink::CCloudTransport::setResolver(nullptr);
    QCOMPARE(sent, result);
    int connections = 0;
    const QByteArray received = listener.take(result == 0 ? 30000 : 0, &connections);
    QCOMPARE(received, result == 0 && peer == "listener" ? data : QByteArray());
    QCOMPARE(connections, result == 0 ? 1 : 0);
}

// A lookup that never answers ends within the connect bound, and a call of
// another thread to another server meanwhile answers at once.
void TestNimbalinkTransport::blockedLookupIsBounded()
{
    // The bound is long enough for the other call to answer within it on a
    // busy machine.
    CloudTiming timing = quickTiming();
    timing.connectMs = 10000;
    CCloudClient::instance().setTiming(timing);
    g_lookupEntered = false;
    g_lookupReleased = false;
    g_lookupEnded = false;
    nimbalink::CCloudTransport::setResolver(blockingResolver);

    std::atomic<int> updateResult{1};
    std::atomic<bool> updateAnswered{false};
    std::thread update([&] {
        OrvantaCloudClient_Init("update.unanswered.test", m_sim->port(), 5000);
        OrvantaUpdateTestRecord record{};
        updateResult = OrvantaCloudClient_TestUpdate(&record, nullptr, 0);
        updateAnswered = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(g_lookupEntered.load(), 30000);
    QCOMPARE(OrvantaCloudClient_Init("127.0.0.1", m_sim->port(), 5000), 1);
    QCOMPARE(OrvantaCloudClient_UserCheckValid("alice"), 1);
    QVERIFY(!updateAnswered.load()); // the lookup still hangs
    update.join();
    QCOMPARE(updateResult.load(), -30);
    // The call gave up while the lookup was still held: it did not wait for it.
    QVERIFY(!g_lookupEnded.load());

    g_lookupReleased = true;
    nimbalink::CCloudTransport::setResolver(nullptr);
}

// Pointing the client at a server on one thread leaves the calls of another
// thread, pointed elsewhere before, where they were.
void TestNimbalinkTransport::eachThreadKeepsItsServer()
{
    ClosedPort closed;
    std::atomic<bool> pointed{false};
    std::atomic<bool> moved{false};
    std::atomic<int> result{0};
    std::thread caller([&] {
        OrvantaCloudClient_Init("127.0.0.1", m_sim->port(), 5000);
        pointed = true;
        while (!moved)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        result = OrvantaCloudClient_UserCheckValid("alice");
    });
    QTRY_VERIFY_WITH_TIMEOUT(pointed.load(), 30000);
    QCOMPARE(OrvantaCloudClient_Init("127.0.0.1", closed.port(), 5000), 1);
    moved = true;
    caller.join();
    QCOMPARE(result.load(), 1);
    QVERIFY(OrvantaCloudClient_UserCheckValid("alice") < 0); // this thread's server refuses
}

void TestNimbalinkTransport::replyInPiecesIsJoined()
{
    CCloudClient::instance().setTiming(CloudTiming{});
    const std::string reply = cloudsim::CCloudSim::replyBytes(101, 5031, 0, deviceListBody(3, 10));
    CloudSimAction pieces;
    pieces.kind = CloudSimAction::Pieces;
    pieces.pieces = {{reply.substr(0, 10), 300}, {reply.substr(10, 100), 300}, {reply.substr(110), 0}};
    m_sim->scriptRequest(pieces);
    std::vector<char> out(18000);
    QCOMPARE(OrvantaCloudClient_GetDeviceByUserName(out.data(), "alice", "secret1"), 3);
}

void TestNimbalinkTransport::pauseEndsReply()
{
    CCloudClient::instance().setTiming(CloudTiming{});
    const std::string reply = cloudsim::CCloudSim::replyBytes(101, 5031, 0, deviceListBody(3, 10));
    CloudSimAction pieces;
    pieces.kind = CloudSimAction::Pieces;
    pieces.pieces = {{reply.substr(0, 60), 2500}, {reply.substr(60), 0}};
    m_sim->scriptRequest(pieces);
    std::vector<char> out(18000, 'x');
    QCOMPARE(OrvantaCloudClient_GetDeviceByUserName(out.data(), "alice", "secret1"), -1); // a cut document
    QVERIFY(std::all_of(out.begin(), out.end(), [](char c) { return c == 'x'; }));
}

// A server that keeps sending a byte now and then cannot hold the caller past
// the receive limit; the reply is cut and read as what it is.
void TestNimbalinkTransport::drippingReplyIsBounded()
{
    CloudTiming timing;
    timing.receiveLimitMs = 1000;
    CCloudClient::instance().setTiming(timing);
    const std::string reply = cloudsim::CCloudSim::replyBytes(101, 5131, -2, {});
    CloudSimAction drip;
    drip.kind = CloudSimAction::Pieces;
    for (char c : reply)
        drip.pieces.push_back({std::string(1, c), 250});
    m_sim->scriptRequest(drip);
    const int32_t result = OrvantaCloudClient_UserCheckValid("alice");
    QVERIFY2(result == -6 || result == -26, qPrintable(QString::number(result))); // whole, it would say -22
}

void TestNimbalinkTransport::truncatedReplies()
{
    // Closed without a byte: the reply reads as zeros.
    for (int i = 0; i < 4; ++i)
        m_sim->scriptRequest(ofKind(CloudSimAction::CloseAtOnce));
    QCOMPARE(OrvantaCloudClient_UserCheckValid("alice"), -6);
    std::vector<char> out(18000, 'x');
    QCOMPARE(OrvantaCloudClient_GetDeviceByUserName(out.data(), "alice", "secret1"), -1);
    QCOMPARE(OrvantaCloudClient_GetDeviceState("SN0001", 0, 0), -1);
    const char *ids[] = {"SN0001"};
    char state = 0;
    QCOMPARE(OrvantaCloudClient_GetDevicesState(ids, 1, &state, 0, 0), -1);
    QCOMPARE(state, char(0xFF));

    // Half a header.
    m_sim->scriptRequest(raw(std::string("\x65\x00\x00\x00\xCB\x13", 6)));
    QCOMPARE(OrvantaCloudClient_UserCheckValid("alice"), -6);
    QVERIFY(std::all_of(out.begin(), out.end(), [](char c) { return c == 'x'; }));
}

// Replies longer than the reply buffer are cut, never overrun it.
void TestNimbalinkTransport::oversizedReplies()
{
    const std::string bigList = deviceListBody(1000, 200);
    QVERIFY(bigList.size() > 200000);
    m_sim->scriptRequest(raw(cloudsim::CCloudSim::replyBytes(101, 5031, 0, bigList)));
    std::vector<char> out(18000, 'x');
    QCOMPARE(OrvantaCloudClient_GetDeviceByUserName(out.data(), "alice", "secret1"), -1);
    QVERIFY(std::all_of(out.begin(), out.end(), [](char c) { return c == 'x'; }));

    m_sim->scriptRequest(raw(cloudsim::CCloudSim::replyBytes(101, 5131, 1, std::string(300000, 'z'))));
    QCOMPARE(OrvantaCloudClient_UserCheckValid("alice"), 1); // the header alone decides

    const std::string bigUpdate = "<UpdateMessage><AppUpdate><AppSignUpdate>1</AppSignUpdate><AppVision>9</AppVision>"
                                  "<AppUpdateTip>" + std::string(250000, 't') + "</AppUpdateTip></AppUpdate></UpdateMessage>";
    m_sim->scriptRequest(raw(cloudsim::CCloudSim::replyBytes(101, 5111, 1, bigUpdate)));
    OrvantaUpdateTestRecord record{};
    setText(record.AppVision, "1.0");
    QCOMPARE(OrvantaCloudClient_TestUpdate(&record, nullptr, 0), 0);
    QCOMPARE(record.updateFlag, 0); // an unreadable offer is no offer
    QCOMPARE(text(record.AppVision), QByteArray("1.0"));
}

// The stand-alone server answers like the in-process one.
void TestNimbalinkTransport::serverProgram()
{
    const QString program = qEnvironmentVariable("TAVRIN_BIN_DIR") + "/cloudsim";
    if (!QFile::exists(program))
        QSKIP("cloudsim is not built here");
    QProcess server;
    server.start(program, {"--port", "0", "--account", "dora:pw", "--device", "dora:SN42:Shed:admin:x",
                           "--update", "5.0|http://updates.example/5.0|new;things"});
    QVERIFY(server.waitForReadyRead(10000));
    const QString line = QString::fromUtf8(server.readLine()).trimmed();
    const int port = line.section(':', -1).toInt();
    QVERIFY2(port > 0, qPrintable(line));
    QCOMPARE(OrvantaCloudClient_Init("127.0.0.1", port, 5000), 1);

    std::vector<OrvantaCloudDeviceEntry> entries(OrvantaMaxCloudDevices);
    QCOMPARE(OrvantaCloudClient_GetDeviceByUserName(reinterpret_cast<char *>(entries.data()), "dora", "pw"), 1);
    QCOMPARE(text(entries[0].Alias), QByteArray("Shed"));
    OrvantaUpdateTestRecord record{};
    setText(record.AppVision, "4.0");
    QCOMPARE(OrvantaCloudClient_TestUpdate(&record, nullptr, 0), 0);
    QCOMPARE(record.updateFlag, 1);
    QCOMPARE(text(record.AppUpdateTip), QByteArray("new\nthings"));

    server.terminate();
    QVERIFY(server.waitForFinished(10000));
    QCOMPARE(server.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestNimbalinkTransport)
#include "TestNimbalinkTransport.moc"
