#include "COnvifFamily.h"
#include "COnvifSimDevice.h"
#include "COnvifStream.h"
#include "DevsimFixture.h"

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
    const bool arrived = QTest::qWaitFor([&] { return units >= count; }, 15000);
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
    void clientPlaysGstreamerRtsp();
};

void TestOnvifPeers::npmClientTalksToDevsim()
{
    DevsimFixture sim({"id=cam,family=onvif,type=ipc,channels=2,password=peer-pw"});
    QVERIFY2(sim.start(), sim.error().c_str());
    devsim::COnvifSimDevice *device = sim.sim().onvif().device("cam");
    QProcess node;
    node.setWorkingDirectory(peerDir());
    node.start(QStringLiteral("node"), {QStringLiteral("peer.js"), QStringLiteral("127.0.0.1"),
                                        QString::number(device->port()), QStringLiteral("admin"),
                                        QStringLiteral("peer-pw")});
    QVERIFY2(node.waitForFinished(30000), "node did not finish");
    const QByteArray out = node.readAllStandardOutput();
    const QJsonObject answer = QJsonDocument::fromJson(out.trimmed().split('\n').last()).object();
    QVERIFY2(answer.value(QStringLiteral("ok")).toBool(), (out + node.readAllStandardError()).constData());
    QCOMPARE(answer.value(QStringLiteral("serial")).toString().toStdString(), device->settings().serial);
    QCOMPARE(answer.value(QStringLiteral("profiles")).toVariant().toStringList(),
             (QStringList{QStringLiteral("Profile_1"), QStringLiteral("Profile_2")}));
    const QString uri = answer.value(QStringLiteral("uri")).toString();
    QCOMPARE(uri, QStringLiteral("rtsp://127.0.0.1:%1/ch0").arg(device->rtspPort()));
    const Json::Value counters = device->counters();
    QCOMPARE(counters["moves"].asInt(), 1);
    QCOMPARE(counters["stops"].asInt(), 1);
    QCOMPARE(counters["presetGotos"].asInt(), 1);
    // The URI the peer was given plays.
    bool firstKey = false;
    QString error;
    QVERIFY2(playsUnits(uri, 10, &firstKey, &error), qPrintable(error));
    QVERIFY(firstKey);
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

QTEST_GUILESS_MAIN(TestOnvifPeers)
#include "TestOnvifPeers.moc"
