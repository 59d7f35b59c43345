#include "COnvifFamily.h"
#include "COnvifSimDevice.h"
#include "COnvifStream.h"
#include "DevsimFixture.h"
#include "OnvifStreamUri.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <atomic>

using namespace onvif;

namespace {

QString peerDir()
{
    return qEnvironmentVariable("TAVRIN_SOURCE_DIR") + QStringLiteral("/tools/onvif-peer");
}

// Runs peer.js against the device; its JSON answer, or an empty object with *output.
QJsonObject npmPeer(devsim::COnvifSimDevice *device, const QString &password, const QStringList &extra,
                    QByteArray *output)
{
    QProcess node;
    node.setWorkingDirectory(peerDir());
    node.start(QStringLiteral("node"), QStringList{QStringLiteral("peer.js"), QStringLiteral("127.0.0.1"),
                                                   QString::number(device->port()), QStringLiteral("admin"), password}
                                           + extra);
    if (!node.waitForFinished(30000))
        return {};
    *output = node.readAllStandardOutput() + node.readAllStandardError();
    return QJsonDocument::fromJson(output->trimmed().split('\n').first()).object();
}

QStringList texts(const QJsonValue &array)
{
    return array.toVariant().toStringList();
}

// Reads access units from uri until count arrived; the first one's key flag.
bool playsUnits(const QString &uri, int count, bool *firstKey, QString *error)
{
    COnvifStream stream;
    if (!stream.open(uri, 5000, error))
        return false;
    std::atomic<int> units{0};
    std::atomic<int> first{-1};
    stream.start(
        [&](const COnvifStream::AccessUnit &unit) {
            int none = -1;
            first.compare_exchange_strong(none, unit.key ? 1 : 0);
            ++units;
        },
        {});
    const bool arrived = QTest::qWaitFor([&] { return units >= count; }, 30000);
    stream.close();
    *firstKey = first == 1;
    return arrived;
}

} // namespace

// Each side checked by a peer written by others.
class TestOnvifPeers : public QObject
{
    Q_OBJECT

private slots:
    void npmClientTalksToDevsim();
    void npmClientReadsTheRealCameraVariants();
    void clientPlaysGstreamerRtsp();
    void clientAnswersGstreamerDigest_data();
    void clientAnswersGstreamerDigest();
};

void TestOnvifPeers::npmClientTalksToDevsim()
{
    DevsimFixture sim({"id=cam,family=onvif,type=ipc,channels=2,password=peer-pw"});
    QVERIFY2(sim.start(), sim.error().c_str());
    devsim::COnvifSimDevice *device = sim.sim().onvif().device("cam");
    QByteArray out;
    const QJsonObject answer = npmPeer(device, QStringLiteral("peer-pw"), {}, &out);
    QVERIFY2(answer.value(QStringLiteral("ok")).toBool(), out.constData());
    QCOMPARE(answer.value(QStringLiteral("serial")).toString().toStdString(), device->settings().serial);
    QCOMPARE(texts(answer.value(QStringLiteral("profiles"))),
             (QStringList{QStringLiteral("Profile_1"), QStringLiteral("Profile_2")}));
    const QString uri = answer.value(QStringLiteral("uri")).toString();
    QCOMPARE(uri, QStringLiteral("rtsp://127.0.0.1:%1/ch0").arg(device->rtspPort()));
    const Json::Value counters = device->counters();
    QCOMPARE(counters["moves"].asInt(), 1);
    QCOMPARE(counters["stops"].asInt(), 1);
    QCOMPARE(counters["presetSets"].asInt(), 1);
    QCOMPARE(counters["presetGotos"].asInt(), 1);
    // The URI the peer was given plays.
    bool firstKey = false;
    QString error;
    QVERIFY2(playsUnits(uri, 10, &firstKey, &error), qPrintable(error));
    QVERIFY(firstKey);
}

// The devsim variants that behave as real cameras, read by a client written
// by others: several profiles per source with MJPEG and metadata-only ones,
// another reported address (the peer keeps the added one, as our client
// does), no HardwareId, no zoom axis, presets with tokens of the device's.
void TestOnvifPeers::npmClientReadsTheRealCameraVariants()
{
    DevsimFixture sim({"id=cam,family=onvif,type=ipc,channels=2,password=peer-pw,profiles=full,"
                       "reported-address=127.0.0.77,no-hardware-id=1,zoom=0,rtsp-auth=1"});
    QVERIFY2(sim.start(), sim.error().c_str());
    devsim::COnvifSimDevice *device = sim.sim().onvif().device("cam");
    QByteArray out;
    const QJsonObject answer = npmPeer(device, QStringLiteral("peer-pw"), {QStringLiteral("preserve")}, &out);
    QVERIFY2(answer.value(QStringLiteral("ok")).toBool(), out.constData());
    QCOMPARE(texts(answer.value(QStringLiteral("profiles"))),
             (QStringList{"Profile_1_jpeg", "Profile_1_main", "Profile_1_sub", "Profile_2_main", "Profile_2_sub",
                          "Profile_1_meta"}));
    QCOMPARE(texts(answer.value(QStringLiteral("encodings"))), (QStringList{"JPEG", "H264", "H264", "H264", "H264", ""}));
    QCOMPARE(texts(answer.value(QStringLiteral("sources"))),
             (QStringList{"VideoSource_1", "VideoSource_1", "VideoSource_1", "VideoSource_2", "VideoSource_2",
                          "VideoSource_1"}));
    QVERIFY2(answer.value(QStringLiteral("hardwareId")).toString().isEmpty(), out.constData());
    const QJsonObject presets = answer.value(QStringLiteral("presets")).toObject();
    QVERIFY2(presets.contains(QStringLiteral("1")) && presets.value(QStringLiteral("1")).toString() != "1",
             out.constData());
    const QUrl uri(answer.value(QStringLiteral("uri")).toString());
    QCOMPARE(uri.host(), QStringLiteral("127.0.0.77"));
    QCOMPARE(device->counters()["presetGotos"].asInt(), 1);
    // The reported stream, moved to the added host, asks for the password.
    bool firstKey = false;
    QString error;
    QVERIFY(!playsUnits(onAddedHost(uri, QUrl("http://127.0.0.1")).toString(), 1, &firstKey, &error));
    QVERIFY2(error.contains(QLatin1String("401")), qPrintable(error));
    const QString withPassword = withCredentials(onAddedHost(uri, QUrl("http://127.0.0.1")), "admin", "peer-pw");
    QVERIFY2(playsUnits(withPassword, 10, &firstKey, &error), qPrintable(error));
}

void TestOnvifPeers::clientPlaysGstreamerRtsp()
{
    QProcess server;
    server.start(QStringLiteral("/usr/bin/python3"), {peerDir() + QStringLiteral("/gst_rtsp_server.py")});
    QVERIFY2(server.waitForReadyRead(15000), server.readAllStandardError().constData());
    const int port = server.readLine().trimmed().toInt();
    QVERIFY(port > 0);
    bool firstKey = false;
    QString error;
    const bool played = playsUnits(QStringLiteral("rtsp://127.0.0.1:%1/test").arg(port), 15, &firstKey, &error);
    server.kill();
    server.waitForFinished(5000);
    QVERIFY2(played, qPrintable(error));
    QVERIFY(firstKey);
}

void TestOnvifPeers::clientAnswersGstreamerDigest_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("plays");
    QTest::newRow("right password") << QStringLiteral("p@ss:w/rd %") << true;
    QTest::newRow("wrong password") << QStringLiteral("p@ss:w/rd") << false;
}

// GStreamer's RTSP server with its digest authentication, as cameras ask.
void TestOnvifPeers::clientAnswersGstreamerDigest()
{
    QFETCH(QString, password);
    QFETCH(bool, plays);
    QProcess server;
    server.start(QStringLiteral("/usr/bin/python3"), {peerDir() + QStringLiteral("/gst_rtsp_server.py"),
                                                      QStringLiteral("admin"), QStringLiteral("p@ss:w/rd %")});
    QVERIFY2(server.waitForReadyRead(15000), server.readAllStandardError().constData());
    const int port = server.readLine().trimmed().toInt();
    QVERIFY(port > 0);
    const QString uri = withCredentials(QUrl(QStringLiteral("rtsp://127.0.0.1:%1/test").arg(port)),
                                        QStringLiteral("admin"), password);
    COnvifStream stream;
    QString error;
    const bool opened = stream.open(uri, 5000, &error);
    stream.close();
    bool firstKey = false;
    QString playError;
    const bool played = opened && playsUnits(uri, 15, &firstKey, &playError);
    server.kill();
    server.waitForFinished(5000);
    QCOMPARE(opened, plays);
    if (plays) {
        QVERIFY2(played, qPrintable(playError));
        QVERIFY(firstKey);
    } else {
        QCOMPARE(stream.openFailure(), onvif::COnvifStream::CredentialsRefused);
        QVERIFY2(error.contains(QLatin1String("401")), qPrintable(error));
    }
}

QTEST_GUILESS_MAIN(TestOnvifPeers)
#include "TestOnvifPeers.moc"
