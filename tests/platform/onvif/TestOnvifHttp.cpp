// The ONVIF client's HTTP exchange against a peer on loopback that answers
// every connection with the same bytes: replies that are cut short, framed
// with absurd sizes or carry no status code end in a clear error naming
// the device, never in a garbled body or a device reported unreachable.
#include "COnvifClient.h"
#include "COnvifHttp.h"

#include <QtTest>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace onvif;

namespace {

constexpr int PollMs = 50; // how soon the peer sees the end of the test

// Answers each connection with `reply` once it has read the request.
class CannedHttpPeer
{
public:
    explicit CannedHttpPeer(QByteArray reply) : m_reply(std::move(reply)) {}
    ~CannedHttpPeer()
    {
        m_stopping = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool start()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
            || ::listen(m_fd, 4) != 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return false;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
        return true;
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/onvif/device_service").arg(m_port)); }
    QString authority() const { return url().authority(); }

private:
    void serve()
    {
        while (!m_stopping) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, PollMs) <= 0)
                continue;
            const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            readRequest(client);
            ::send(client, m_reply.constData(), size_t(m_reply.size()), MSG_NOSIGNAL);
            ::shutdown(client, SHUT_RDWR);
            ::close(client);
        }
    }

    // The head and as many body bytes as its Content-Length names.
    static void readRequest(int client)
    {
        QByteArray request;
        char chunk[4096];
        for (;;) {
            const qsizetype headEnd = request.indexOf("\r\n\r\n");
            if (headEnd >= 0) {
                static const QRegularExpression lengthField(QStringLiteral("Content-Length: (\\d+)"));
                const auto m = lengthField.match(QString::fromLatin1(request.left(headEnd)));
                if (request.size() >= headEnd + 4 + (m.hasMatch() ? m.captured(1).toLongLong() : 0))
                    return;
            }
            const ssize_t n = ::recv(client, chunk, sizeof(chunk), 0);
            if (n <= 0)
                return;
            request.append(chunk, n);
        }
    }

    QByteArray m_reply;
    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace

class TestOnvifHttp : public QObject
{
    Q_OBJECT

private slots:
    void malformedRepliesEndInAClearError_data();
    void malformedRepliesEndInAClearError();
};

void TestOnvifHttp::malformedRepliesEndInAClearError_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error"); // %1: the device's host and port
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("failure");

    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    QTest::newRow("chunked body") << chunked + "5\r\nhello\r\n6\r\nworld!\r\n0\r\n\r\n" << 200 << QString()
                                  << QByteArray("helloworld!") << int(COnvifClient::BadReply);
    QTest::newRow("chunk size near the 64-bit limit")
        << chunked + "5\r\nhello\r\n7FFFFFFFFFFFFFFF\r\nworld!\r\n0\r\n\r\n" << 200
        << "HTTP reply from %1 cut short" << QByteArray("hello") << int(COnvifClient::BadReply);
    QTest::newRow("chunk size past the body limit")
        << chunked + "5\r\nhello\r\n400001\r\nworld!\r\n0\r\n\r\n" << 200 << "HTTP reply from %1 cut short"
        << QByteArray("hello") << int(COnvifClient::BadReply);

    const QString badStatus = QStringLiteral("bad HTTP status line from %1");
    const QByteArray empty = "\r\nContent-Length: 0\r\n\r\n";
    QTest::newRow("status code not a number")
        << "HTTP/1.1 2x0 OK" + empty << 0 << badStatus << QByteArray() << int(COnvifClient::BadReply);
    QTest::newRow("status code missing") << "HTTP/1.1" + empty << 0 << badStatus << QByteArray()
                                         << int(COnvifClient::BadReply);
    QTest::newRow("status code past int") << "HTTP/1.1 99999999999 OK" + empty << 0 << badStatus << QByteArray()
                                          << int(COnvifClient::BadReply);
    QTest::newRow("status code negative") << "HTTP/1.1 -20 OK" + empty << 0 << badStatus << QByteArray()
                                          << int(COnvifClient::BadReply);
    QTest::newRow("no answer") << QByteArray() << 0 << "no HTTP answer from %1" << QByteArray()
                               << int(COnvifClient::Unreachable);
}

void TestOnvifHttp::malformedRepliesEndInAClearError()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, status);
    QFETCH(QString, error);
    QFETCH(QByteArray, body);
    QFETCH(int, failure);

    CannedHttpPeer peer(reply);
    QVERIFY(peer.start());
    const QString expectedError = error.isEmpty() ? QString() : error.arg(peer.authority());
    COnvifHttp http(3000);
    const COnvifHttp::Reply answer = http.post(peer.url(), "<soap/>");
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.error, expectedError);
    QCOMPARE(answer.body, body);

    COnvifClient client(peer.url(), QStringLiteral("admin"), QStringLiteral("pw"), 3000);
    QDateTime deviceTime;
    QVERIFY(!client.readSystemTime(&deviceTime));
    QCOMPARE(int(client.failure()), failure);
    if (status == 0)
        QCOMPARE(client.error(), expectedError);
}

QTEST_GUILESS_MAIN(TestOnvifHttp)
#include "TestOnvifHttp.moc"
