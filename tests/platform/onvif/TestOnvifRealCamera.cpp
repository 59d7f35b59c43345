// The ONVIF client against devsim's ONVIF devices set up as real cameras
// are: streams that ask for a password, several profiles per video source,
// addresses that are not where the camera was added, lean replies, a clock
// that jumps, conformant presets and stream addresses that are not RTSP.
#include "COnvifClient.h"
#include "COnvifFamily.h"
#include "COnvifSimDevice.h"
#include "COnvifStream.h"
#include "DevsimFixture.h"
#include "OnvifStreamUri.h"

#include <QtTest>

#include <atomic>

using namespace onvif;

namespace {

constexpr const char *Password = "p@ss:w/rd %";

// Reads units from an opened stream until count arrived.
bool receivesUnits(COnvifStream &stream, int count)
{
    std::atomic<int> units{0};
    stream.start([&](const COnvifStream::AccessUnit &) { ++units; }, {});
    const bool arrived = QTest::qWaitFor([&] { return units >= count; }, 30000);
    stream.close();
    return arrived;
}

} // namespace

class TestOnvifRealCamera : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void streamAsksForThePassword_data();
    void streamAsksForThePassword();
    void channelsAreVideoSources();
    void reportedAddressesLeadToTheAddedHost();
    void leanDeviceInformationLogsIn();
    void clockRefusedToAnonymousCallers();
    void clockJumpAfterLoginIsFollowed();
    void onlyRtspStreamsOpen_data();
    void onlyRtspStreamsOpen();
    void ptzFollowsTheStandard();

private:
    devsim::COnvifSimDevice *device(const char *id) { return m_sim->sim().onvif().device(id); }
    COnvifClient client(const char *id, const QString &password = QString::fromLatin1(Password))
    {
        return COnvifClient(QUrl(QString::fromStdString(device(id)->serviceUrl())), QStringLiteral("admin"), password);
    }

    std::unique_ptr<DevsimFixture> m_sim;
};

void TestOnvifRealCamera::initTestCase()
{
    const std::string pw = std::string(",password=") + Password;
    m_sim = std::make_unique<DevsimFixture>(std::vector<std::string>{
        "id=auth,family=onvif,type=ipc,channels=1,rtsp-auth=1" + pw,
        "id=full,family=onvif,type=ipc,channels=2,profiles=full" + pw,
        "id=nat,family=onvif,type=ipc,channels=1,reported-address=127.0.0.77" + pw,
        "id=lean,family=onvif,type=ipc,channels=1,no-hardware-id=1,anonymous-time=refuse" + pw,
        "id=file,family=onvif,type=ipc,channels=1,stream-uri=file:///etc/passwd" + pw,
        "id=nozoom,family=onvif,type=ipc,channels=1,zoom=0" + pw});
    QVERIFY2(m_sim->start(), m_sim->error().c_str());
}

void TestOnvifRealCamera::streamAsksForThePassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("plays");
    QTest::newRow("right password") << QString::fromLatin1(Password) << true;
    QTest::newRow("wrong password") << QStringLiteral("wrong") << false;
}

// The camera answers DESCRIBE with 401 until the URI carries the
// credentials; FFmpeg then answers the digest challenge.
void TestOnvifRealCamera::streamAsksForThePassword()
{
    QFETCH(QString, password);
    QFETCH(bool, plays);
    COnvifClient c = client("auth");
    QVERIFY2(c.login(), qPrintable(c.error()));
    QString uri;
    QVERIFY2(c.readPlayableStreamUri(c.channels()[0].main.token, &uri), qPrintable(c.error()));
    QUrl url(uri);
    url.setUserInfo(QString());
    uri = withCredentials(url, QStringLiteral("admin"), password);
    COnvifStream stream;
    QString error;
    QCOMPARE(stream.open(uri, 5000, &error), plays);
    if (plays) {
        QVERIFY(receivesUnits(stream, 10));
    } else {
        QCOMPARE(stream.openFailure(), onvif::COnvifStream::CredentialsRefused);
        QVERIFY2(error.contains(QLatin1String("401")) && !error.contains(password), qPrintable(error));
    }
    QVERIFY(device("auth")->counters()["rtspRefused"].asInt() >= 1);
}

void TestOnvifRealCamera::channelsAreVideoSources()
{
    COnvifClient c = client("full");
    QVERIFY2(c.login(), qPrintable(c.error()));
    QCOMPARE(c.profiles().size(), 6); // two sources of two profiles, MJPEG, metadata only
    QCOMPARE(c.channels().size(), 2);
    QCOMPARE(c.channels()[0].main.token, QStringLiteral("Profile_1_main"));
    QCOMPARE(c.channels()[0].sub.token, QStringLiteral("Profile_1_sub"));
    QCOMPARE(c.channels()[1].main.token, QStringLiteral("Profile_2_main"));
    QCOMPARE(c.channels()[1].sub.token, QStringLiteral("Profile_2_sub"));
    // The sub profile plays the small picture.
    QString uri;
    QVERIFY2(c.readPlayableStreamUri(c.channels()[1].sub.token, &uri), qPrintable(c.error()));
    COnvifStream stream;
    QString error;
    QVERIFY2(stream.open(uri, 5000, &error), qPrintable(error));
    QCOMPARE(stream.width(), 352);
    QCOMPARE(stream.height(), 288);
}

// The camera reports 127.0.0.77, where nothing listens, for its services
// and its stream.
void TestOnvifRealCamera::reportedAddressesLeadToTheAddedHost()
{
    COnvifClient c = client("nat");
    QVERIFY2(c.login(), qPrintable(c.error()));
    QString reported;
    QVERIFY(c.readStreamUri(c.channels()[0].main.token, &reported));
    QCOMPARE(QUrl(reported).host(), QStringLiteral("127.0.0.77"));
    QString uri;
    QVERIFY2(c.readPlayableStreamUri(c.channels()[0].main.token, &uri), qPrintable(c.error()));
    QCOMPARE(QUrl(uri).host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(QUrl(uri).port(), device("nat")->rtspPort());
    QVERIFY2(c.continuousMove(c.channels()[0].main, 0.5, 0, 0), qPrintable(c.error()));
    COnvifStream stream;
    QString error;
    QVERIFY2(stream.open(uri, 5000, &error), qPrintable(error));
    QVERIFY(receivesUnits(stream, 5));
}

void TestOnvifRealCamera::leanDeviceInformationLogsIn()
{
    COnvifClient c = client("lean");
    QVERIFY2(c.login(), qPrintable(c.error()));
    QCOMPARE(c.information().serialNumber.toStdString(), device("lean")->settings().serial);
    QVERIFY(c.information().hardwareId.isEmpty());
}

// The "lean" camera answers an anonymous GetSystemDateAndTime with a
// NotAuthorized fault; the client asks again with credentials.
void TestOnvifRealCamera::clockRefusedToAnonymousCallers()
{
    COnvifClient c = client("lean");
    QVERIFY2(c.login(), qPrintable(c.error()));
    QVERIFY(qAbs(c.clockOffsetSeconds()) <= 2);
    QCOMPARE(client("lean", QStringLiteral("wrong")).login(), false);
}

// An NTP sync after login moves the camera's clock an hour: the next call's
// token is refused, the client reads the clock again and the call succeeds.
void TestOnvifRealCamera::clockJumpAfterLoginIsFollowed()
{
    COnvifClient c = client("full");
    QVERIFY2(c.login(), qPrintable(c.error()));
    device("full")->setClockOffset(3600);
    QList<MediaProfile> profiles;
    const bool read = c.readProfiles(&profiles);
    const qint64 offset = c.clockOffsetSeconds();
    device("full")->setClockOffset(0);
    QVERIFY2(read, qPrintable(c.error()));
    QVERIFY(qAbs(offset - 3600) <= 2);
    COnvifClient wrong = client("full", QStringLiteral("wrong"));
    QVERIFY(!wrong.login());
    QCOMPARE(wrong.failure(), COnvifClient::NotAuthorized);
}

void TestOnvifRealCamera::onlyRtspStreamsOpen_data()
{
    QTest::addColumn<QString>("uri");
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
    QTest::newRow("concat") << QStringLiteral("concat:/etc/passwd|/etc/hostname");
    QTest::newRow("http elsewhere") << QStringLiteral("http://127.0.0.1:9/stream");
    QTest::newRow("tcp") << QStringLiteral("tcp://127.0.0.1:9");
    QTest::newRow("no host") << QStringLiteral("rtsp:///etc/passwd");
}

void TestOnvifRealCamera::onlyRtspStreamsOpen()
{
    QFETCH(QString, uri);
    COnvifStream stream;
    QString error;
    QVERIFY(!stream.open(uri, 2000, &error));
    QCOMPARE(error, refusedStreamSchemeText());
    // The same refusal when a device answers GetStreamUri with a local file.
    COnvifClient c = client("file");
    QVERIFY2(c.login(), qPrintable(c.error()));
    QString playable;
    QVERIFY(!c.readPlayableStreamUri(c.channels()[0].main.token, &playable));
    QCOMPARE(c.failure(), COnvifClient::BadReply);
    QCOMPARE(c.error(), refusedStreamSchemeText());
}

void TestOnvifRealCamera::ptzFollowsTheStandard()
{
    COnvifClient c = client("nozoom");
    QVERIFY2(c.login(), qPrintable(c.error()));
    const MediaProfile profile = c.channels()[0].main;
    QVERIFY(profile.hasPtz && !profile.hasZoom);
    // No zoom space: the move names pan and tilt only, and ends by itself.
    QVERIFY2(c.continuousMove(profile, 0.5, -0.5, 0), qPrintable(c.error()));
    const Json::Value counters = device("nozoom")->counters();
    QCOMPARE(counters["moves"].asInt(), 1);
    QCOMPARE(counters["zoomMoves"].asInt(), 0);
    QCOMPARE(counters["lastMoveTimeout"].asString(), std::string("PT10S"));
    // A new preset is named by its number; the device chooses the token.
    QString token;
    QVERIFY(c.findPreset(profile.token, QStringLiteral("4"), &token));
    QVERIFY(token.isEmpty());
    QString stored;
    QVERIFY2(c.setPreset(profile.token, QStringLiteral("4"), {}, &stored), qPrintable(c.error()));
    QVERIFY(!stored.isEmpty() && stored != QLatin1String("4"));
    // A client that logs in afresh (a restart) finds it by its number.
    COnvifClient again = client("nozoom");
    QVERIFY(again.login());
    QVERIFY(again.findPreset(profile.token, QStringLiteral("4"), &token));
    QCOMPARE(token, stored);
    QVERIFY2(again.gotoPreset(profile.token, token), qPrintable(again.error()));
    QVERIFY(again.removePreset(profile.token, token));
    // A token the device does not know is refused, as conformant devices do.
    QVERIFY(!again.gotoPreset(profile.token, QStringLiteral("4")));
    QVERIFY2(again.error().contains(QLatin1String("NoToken")), qPrintable(again.error()));
}

QTEST_GUILESS_MAIN(TestOnvifRealCamera)
#include "TestOnvifRealCamera.moc"
