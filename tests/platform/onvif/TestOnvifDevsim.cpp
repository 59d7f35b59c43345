#include "COnvifClient.h"
#include "COnvifDiscovery.h"
#include "COnvifFamily.h"
#include "COnvifSimDevice.h"
#include "COnvifStream.h"
#include "DevsimFixture.h"

#include <QProcess>
#include <QtTest>

#include <mutex>

using namespace onvif;

namespace {

constexpr const char *Camera = "cam";
constexpr const char *Password = "s3cret&<pw>";

} // namespace

// The ONVIF client against devsim's ONVIF family on loopback.
class TestOnvifDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void unicastProbeFindsTheDevice();
    void loginFollowsTheDeviceClock();
    void wrongPasswordIsRefused_data();
    void wrongPasswordIsRefused();
    void httpDigestWhenTheDeviceHasNoWsSecurity();
    void streamUriPlays();
    void ptzAndPresetsReachTheDevice();
    void rebootThenLoginAgain();
    void setTimeMovesTheDeviceClock();

private:
    devsim::COnvifSimDevice *device() { return m_sim->sim().onvif().device(Camera); }
    COnvifClient client(const QString &password = QString::fromLatin1(Password))
    {
        return COnvifClient(QUrl(QString::fromStdString(device()->serviceUrl())), QStringLiteral("admin"), password);
    }

    std::unique_ptr<DevsimFixture> m_sim;
};

void TestOnvifDevsim::initTestCase()
{
    m_sim = std::make_unique<DevsimFixture>(std::vector<std::string>{
        std::string("id=") + Camera + ",family=onvif,type=ipc,channels=2,name=Gate Cam,password=" + Password});
    QVERIFY2(m_sim->start(), m_sim->error().c_str());
    QVERIFY(device());
    device()->setRebootSeconds(1);
}

void TestOnvifDevsim::cleanupTestCase()
{
    m_sim.reset();
}

void TestOnvifDevsim::unicastProbeFindsTheDevice()
{
    QString error;
    const QList<ProbeMatch> matches = COnvifDiscovery::probe(
        QHostAddress::LocalHost, quint16(m_sim->sim().onvif().discoveryPort()), 1500, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(matches.size(), 1);
    QCOMPARE(matches[0].uuid.toStdString(), device()->endpointUuid());
    QCOMPARE(matches[0].xaddrs.value(0).toStdString(), device()->serviceUrl());
    QCOMPARE(matches[0].name, QStringLiteral("Gate Cam"));
}

void TestOnvifDevsim::loginFollowsTheDeviceClock()
{
    // Two hours behind: a token stamped with this machine's clock would be stale.
    device()->setClockOffset(-7200);
    COnvifClient c = client();
    QVERIFY2(c.login(), qPrintable(c.error()));
    QVERIFY(qAbs(c.clockOffsetSeconds() + 7200) <= 2);
    QCOMPARE(c.information().serialNumber.toStdString(), device()->settings().serial);
    QCOMPARE(c.profiles().size(), 2);
    QCOMPARE(c.profiles()[0].width, 640);
    QVERIFY(c.profiles()[0].hasPtz);
    QString mac;
    QVERIFY2(c.readMac(&mac), qPrintable(c.error()));
    QCOMPARE(mac.toStdString(), device()->settings().mac);
    device()->setClockOffset(0);
}

void TestOnvifDevsim::wrongPasswordIsRefused_data()
{
    QTest::addColumn<bool>("httpDigestOnly");
    QTest::newRow("ws-security") << false;
    QTest::newRow("http digest") << true;
}

void TestOnvifDevsim::wrongPasswordIsRefused()
{
    QFETCH(bool, httpDigestOnly);
    device()->setHttpDigestOnly(httpDigestOnly);
    COnvifClient c = client(QStringLiteral("wrong"));
    const bool loggedIn = c.login();
    device()->setHttpDigestOnly(false);
    QVERIFY(!loggedIn);
    QCOMPARE(c.failure(), COnvifClient::NotAuthorized);
}

void TestOnvifDevsim::httpDigestWhenTheDeviceHasNoWsSecurity()
{
    device()->setHttpDigestOnly(true);
    const int before = device()->counters()["httpDigestLogins"].asInt();
    COnvifClient c = client();
    const bool loggedIn = c.login();
    device()->setHttpDigestOnly(false);
    QVERIFY2(loggedIn, qPrintable(c.error()));
    QVERIFY(device()->counters()["httpDigestLogins"].asInt() > before);
}

void TestOnvifDevsim::streamUriPlays()
{
    COnvifClient c = client();
    QVERIFY2(c.login(), qPrintable(c.error()));
    QString uri;
    QVERIFY2(c.readStreamUri(c.profiles()[1].token, &uri), qPrintable(c.error()));
    QVERIFY(uri.startsWith(QLatin1String("rtsp://127.0.0.1:")));

    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-rtsp_transport"),
                                            QStringLiteral("tcp"), QStringLiteral("-show_entries"),
                                            QStringLiteral("stream=codec_name,width,height"), QStringLiteral("-of"),
                                            QStringLiteral("csv=p=0"), uri});
    QVERIFY(probe.waitForFinished(20000));
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(probe.readAllStandardOutput().trimmed(), QByteArray("h264,640,360"));

    COnvifStream stream;
    QString error;
    QVERIFY2(stream.open(uri, 5000, &error), qPrintable(error));
    QCOMPARE(stream.codec(), COnvifStream::H264);
    std::mutex lock;
    QList<bool> keys;
    bool firstHasSps = false;
    stream.start(
        [&](const COnvifStream::AccessUnit &unit) {
            std::lock_guard<std::mutex> guard(lock);
            if (keys.isEmpty())
                firstHasSps = QByteArray::fromRawData(reinterpret_cast<const char *>(unit.data), unit.size)
                                  .contains(QByteArray("\x00\x00\x01\x67", 4));
            keys.append(unit.key);
        },
        {});
    QTRY_VERIFY_WITH_TIMEOUT(([&] { std::lock_guard<std::mutex> g(lock); return keys.size() >= 20; }()), 30000);
    stream.close();
    QVERIFY(keys.first());
    QVERIFY(firstHasSps);
}

void TestOnvifDevsim::ptzAndPresetsReachTheDevice()
{
    COnvifClient c = client();
    QVERIFY2(c.login(), qPrintable(c.error()));
    const Json::Value before = device()->counters();
    const MediaProfile profile = c.profiles()[0];
    QVERIFY2(c.continuousMove(profile, 0.5, 0, 0), qPrintable(c.error()));
    QVERIFY(c.stop(profile.token));
    QString token;
    QVERIFY(c.setPreset(profile.token, QStringLiteral("4"), {}, &token));
    QVERIFY(c.gotoPreset(profile.token, token));
    QVERIFY(c.removePreset(profile.token, token));
    MediaProfile unknown;
    unknown.token = QStringLiteral("NoSuchProfile");
    QVERIFY(!c.continuousMove(unknown, 0, 0.5, 0));
    QCOMPARE(c.failure(), COnvifClient::BadReply);
    QVERIFY(c.error().contains(QLatin1String("NoProfile")));
    const Json::Value after = device()->counters();
    for (const char *name : {"moves", "stops", "presetSets", "presetGotos", "presetRemoves"})
        QVERIFY2(after[name].asInt() == before[name].asInt() + 1, name);
}

void TestOnvifDevsim::rebootThenLoginAgain()
{
    COnvifClient c = client();
    QVERIFY2(c.login(), qPrintable(c.error()));
    const int returns = device()->counters()["returns"].asInt();
    QVERIFY2(c.reboot(), qPrintable(c.error()));
    QCOMPARE(device()->counters()["reboots"].asInt(), 1);
    // Down for its reboot time, then back: the device answers logins again.
    QTRY_VERIFY_WITH_TIMEOUT(device()->counters()["returns"].asInt() > returns, 30000);
    COnvifClient again = client();
    QVERIFY2(again.login(), qPrintable(again.error()));
}

void TestOnvifDevsim::setTimeMovesTheDeviceClock()
{
    COnvifClient c = client();
    QVERIFY2(c.login(), qPrintable(c.error()));
    const QDateTime target = QDateTime::currentDateTimeUtc().addSecs(3 * 3600);
    QVERIFY2(c.setSystemTime(target), qPrintable(c.error()));
    QCOMPARE(device()->counters()["timeSets"].asInt(), 1);
    QVERIFY(qAbs(device()->clockOffset() - 3 * 3600) <= 2);
    // Later calls stamp their tokens with the new device time.
    QDateTime read;
    QVERIFY(c.readSystemTime(&read));
    QVERIFY(qAbs(read.secsTo(target)) <= 2);
    QList<MediaProfile> profiles;
    QVERIFY2(c.readProfiles(&profiles), qPrintable(c.error()));
    device()->setClockOffset(0);
}

QTEST_GUILESS_MAIN(TestOnvifDevsim)
#include "TestOnvifDevsim.moc"
