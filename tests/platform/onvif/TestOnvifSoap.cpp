#include "COnvifDiscovery.h"
#include "COnvifUsernameToken.h"
#include "OnvifNamespaces.h"
#include "OnvifReplies.h"
#include "OnvifRequests.h"
#include "OnvifXml.h"
#include "OnvifChannels.h"
#include "OnvifStreamUri.h"

#include <QProcess>
#include <QtTest>

using namespace onvif;

namespace {

// One step of an expected path: namespace URI and local name.
struct Step
{
    const char *ns;
    const char *name;
};

QByteArray runTool(const QString &program, const QStringList &args, const QByteArray &input, int *exitCode)
{
    QProcess p;
    p.start(program, args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(10000);
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

// An XPath counting the elements at the path below the SOAP body, so xmllint
// judges element names and namespaces, not the text of our builder.
QString xpathCount(const QList<Step> &path)
{
    QString xpath = QStringLiteral("count(/*[local-name()='Envelope' and namespace-uri()='%1']"
                                   "/*[local-name()='Body' and namespace-uri()='%1']")
                        .arg(QLatin1String(ns::Soap12));
    for (const Step &s : path)
        xpath += QStringLiteral("/*[local-name()='%1' and namespace-uri()='%2']").arg(QLatin1String(s.name), QLatin1String(s.ns));
    return xpath + QLatin1Char(')');
}

const char *const Tds = ns::Device;
const char *const Trt = ns::Media;
const char *const Tptz = ns::Ptz;
const char *const Tt = ns::Schema;

} // namespace

class TestOnvifSoap : public QObject
{
    Q_OBJECT

private slots:
    void requestsCarryTheStandardsElements_data();
    void requestsCarryTheStandardsElements();
    void usernameTokenDigestMatchesOpenssl();
    void securityHeaderIsWellFormed();
    void repliesMissingAFieldGiveClearErrors_data();
    void repliesMissingAFieldGiveClearErrors();
    void faultsAreRecognised();
    void probeMatchGivesSerialAndAddresses();
    void leftOutInformationFieldsAreEmpty();
    void probesGoOutOfUpMulticastIpv4Interfaces();
    void channelsAreVideoSources_data();
    void channelsAreVideoSources();
    void reportedAddressesMoveToTheAddedOne_data();
    void reportedAddressesMoveToTheAddedOne();
};

void TestOnvifSoap::requestsCarryTheStandardsElements_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QList<QList<Step>>>("paths");
    const QString p = QStringLiteral("Profile_1");
    // Required children as the Device (ver10), Media (ver10) and PTZ (ver20)
    // WSDLs define the request messages.
    QTest::newRow("GetSystemDateAndTime") << request::getSystemDateAndTime()
                                          << QList<QList<Step>>{{{Tds, "GetSystemDateAndTime"}}};
    QTest::newRow("SetSystemDateAndTime")
        << request::setSystemDateAndTime(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58), Qt::UTC))
        << QList<QList<Step>>{{{Tds, "SetSystemDateAndTime"}, {Tds, "DateTimeType"}},
                              {{Tds, "SetSystemDateAndTime"}, {Tds, "DaylightSavings"}},
                              {{Tds, "SetSystemDateAndTime"}, {Tds, "UTCDateTime"}, {Tt, "Date"}, {Tt, "Year"}},
                              {{Tds, "SetSystemDateAndTime"}, {Tds, "UTCDateTime"}, {Tt, "Date"}, {Tt, "Month"}},
                              {{Tds, "SetSystemDateAndTime"}, {Tds, "UTCDateTime"}, {Tt, "Date"}, {Tt, "Day"}},
                              {{Tds, "SetSystemDateAndTime"}, {Tds, "UTCDateTime"}, {Tt, "Time"}, {Tt, "Hour"}},
                              {{Tds, "SetSystemDateAndTime"}, {Tds, "UTCDateTime"}, {Tt, "Time"}, {Tt, "Minute"}},
                              {{Tds, "SetSystemDateAndTime"}, {Tds, "UTCDateTime"}, {Tt, "Time"}, {Tt, "Second"}}};
    QTest::newRow("GetDeviceInformation") << request::getDeviceInformation()
                                          << QList<QList<Step>>{{{Tds, "GetDeviceInformation"}}};
    QTest::newRow("GetCapabilities") << request::getCapabilities()
                                     << QList<QList<Step>>{{{Tds, "GetCapabilities"}, {Tds, "Category"}}};
    QTest::newRow("GetNetworkInterfaces") << request::getNetworkInterfaces()
                                          << QList<QList<Step>>{{{Tds, "GetNetworkInterfaces"}}};
    QTest::newRow("SystemReboot") << request::systemReboot() << QList<QList<Step>>{{{Tds, "SystemReboot"}}};
    QTest::newRow("GetProfiles") << request::getProfiles() << QList<QList<Step>>{{{Trt, "GetProfiles"}}};
    QTest::newRow("GetStreamUri")
        << request::getStreamUri(p)
        << QList<QList<Step>>{{{Trt, "GetStreamUri"}, {Trt, "StreamSetup"}, {Tt, "Stream"}},
                              {{Trt, "GetStreamUri"}, {Trt, "StreamSetup"}, {Tt, "Transport"}, {Tt, "Protocol"}},
                              {{Trt, "GetStreamUri"}, {Trt, "ProfileToken"}}};
    QTest::newRow("ContinuousMove")
        << request::continuousMove(p, 0.5, -0.25, 0, true, 10)
        << QList<QList<Step>>{{{Tptz, "ContinuousMove"}, {Tptz, "ProfileToken"}},
                              {{Tptz, "ContinuousMove"}, {Tptz, "Velocity"}, {Tt, "PanTilt"}},
                              {{Tptz, "ContinuousMove"}, {Tptz, "Velocity"}, {Tt, "Zoom"}},
                              {{Tptz, "ContinuousMove"}, {Tptz, "Timeout"}}};
    QTest::newRow("Stop") << request::stop(p) << QList<QList<Step>>{{{Tptz, "Stop"}, {Tptz, "ProfileToken"}}};
    QTest::newRow("GotoPreset") << request::gotoPreset(p, QStringLiteral("3"))
                                << QList<QList<Step>>{{{Tptz, "GotoPreset"}, {Tptz, "ProfileToken"}},
                                                      {{Tptz, "GotoPreset"}, {Tptz, "PresetToken"}}};
    QTest::newRow("SetPreset") << request::setPreset(p, QStringLiteral("3"), QStringLiteral("Preset_7"))
                               << QList<QList<Step>>{{{Tptz, "SetPreset"}, {Tptz, "ProfileToken"}},
                                                     {{Tptz, "SetPreset"}, {Tptz, "PresetName"}},
                                                     {{Tptz, "SetPreset"}, {Tptz, "PresetToken"}}};
    QTest::newRow("GetPresets") << request::getPresets(p)
                                << QList<QList<Step>>{{{Tptz, "GetPresets"}, {Tptz, "ProfileToken"}}};
    QTest::newRow("RemovePreset") << request::removePreset(p, QStringLiteral("3"))
                                  << QList<QList<Step>>{{{Tptz, "RemovePreset"}, {Tptz, "ProfileToken"}},
                                                        {{Tptz, "RemovePreset"}, {Tptz, "PresetToken"}}};
}

void TestOnvifSoap::requestsCarryTheStandardsElements()
{
    QFETCH(QByteArray, body);
    QFETCH(QList<QList<Step>>, paths);
    const QByteArray envelope = soapEnvelope({}, body);
    int code = 0;
    runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")}, envelope, &code);
    QVERIFY2(code == 0, envelope.constData());
    for (const auto &path : paths) {
        const QByteArray count =
            runTool(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), xpathCount(path), QStringLiteral("-")},
                    envelope, &code);
        QVERIFY2(code == 0 && count.trimmed() == "1", qPrintable(xpathCount(path) + QLatin1Char('\n') + envelope));
    }
}

void TestOnvifSoap::usernameTokenDigestMatchesOpenssl()
{
    const QByteArray nonce = QByteArray::fromHex("00ff10203040506070808a9bacbdcedf");
    const QByteArray created = "2026-01-02T03:04:05.678Z";
    const QByteArray password = "pa<ss>&word";
    int code = 0;
    const QByteArray sha = runTool(QStringLiteral("openssl"), {QStringLiteral("dgst"), QStringLiteral("-sha1"),
                                                               QStringLiteral("-binary")},
                                   nonce + created + password, &code);
    QCOMPARE(code, 0);
    const QByteArray expected = runTool(QStringLiteral("base64"), {}, sha, &code).trimmed();
    QCOMPARE(code, 0);
    QCOMPARE(COnvifUsernameToken::digest(nonce, created, password), expected);
}

void TestOnvifSoap::securityHeaderIsWellFormed()
{
    const QDateTime created(QDate(2026, 1, 2), QTime(3, 4, 5, 678), Qt::UTC);
    COnvifUsernameToken token(QStringLiteral("ad<min"), QStringLiteral("pw"), QByteArray(16, 'n'), created);
    const QByteArray envelope = soapEnvelope(token.securityHeader(), request::getDeviceInformation());
    int code = 0;
    runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")}, envelope, &code);
    QCOMPARE(code, 0);
    QVERIFY(envelope.contains("<wsu:Created>2026-01-02T03:04:05.678Z</wsu:Created>"));
    QVERIFY(envelope.contains(COnvifUsernameToken::digest(QByteArray(16, 'n'), "2026-01-02T03:04:05.678Z", "pw")));
    QVERIFY(envelope.contains(ns::PasswordDigest));
}

void TestOnvifSoap::repliesMissingAFieldGiveClearErrors_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("expected");
    QTest::newRow("not xml") << QByteArray("<<<") << "info" << "not XML";
    QTest::newRow("no envelope") << QByteArray("<a/>") << "info" << "not a SOAP envelope";
    QTest::newRow("info of another call")
        << QByteArray("<tds:GetCapabilitiesResponse xmlns:tds=\"x\"/>") << "info" << "GetDeviceInformationResponse";
    QTest::newRow("uri without Uri") << QByteArray("<r:GetStreamUriResponse xmlns:r=\"x\"><r:MediaUri/></r:GetStreamUriResponse>")
                                     << "uri" << "MediaUri/Uri";
    QTest::newRow("no profiles") << QByteArray("<r:GetProfilesResponse xmlns:r=\"x\"/>") << "profiles" << "Profiles";
    QTest::newRow("time without date")
        << QByteArray("<r:GetSystemDateAndTimeResponse xmlns:r=\"x\"><r:SystemDateAndTime><r:UTCDateTime/>"
                      "</r:SystemDateAndTime></r:GetSystemDateAndTimeResponse>")
        << "time" << "UTCDateTime";
}

void TestOnvifSoap::repliesMissingAFieldGiveClearErrors()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, which);
    QFETCH(QString, expected);
    const QByteArray reply = body.startsWith('<') && body.contains("Response") ? soapEnvelope({}, body) : body;
    QString error;
    bool ok = true;
    if (which == QLatin1String("info")) {
        DeviceInformation info;
        ok = parseDeviceInformation(reply, &info, &error);
    } else if (which == QLatin1String("uri")) {
        QString uri;
        ok = parseStreamUri(reply, &uri, &error);
    } else if (which == QLatin1String("profiles")) {
        QList<MediaProfile> profiles;
        ok = parseProfiles(reply, &profiles, &error);
    } else {
        QDateTime t;
        ok = parseSystemDateAndTime(reply, &t, &error);
    }
    QVERIFY(!ok);
    QVERIFY2(error.contains(expected), qPrintable(error));
}

void TestOnvifSoap::faultsAreRecognised()
{
    const QByteArray fault = soapEnvelope(
        {}, "<s:Fault><s:Code><s:Value>s:Sender</s:Value><s:Subcode><s:Value xmlns:ter=\"http://www.onvif.org/ver10/error\">"
            "ter:NotAuthorized</s:Value></s:Subcode></s:Code><s:Reason><s:Text xml:lang=\"en\">Sender not authorized"
            "</s:Text></s:Reason></s:Fault>");
    QString error;
    QVERIFY(!parseEmptyReply(fault, &error));
    QVERIFY2(error.contains(QLatin1String("NotAuthorized")) && error.contains(QLatin1String("Sender not authorized")),
             qPrintable(error));
}

void TestOnvifSoap::probeMatchGivesSerialAndAddresses()
{
    const QByteArray reply = soapEnvelope(
        {}, "<d:ProbeMatches xmlns:d=\"http://schemas.xmlsoap.org/ws/2005/04/discovery\" "
            "xmlns:a=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\"><d:ProbeMatch><a:EndpointReference>"
            "<a:Address>urn:uuid:1b4e28ba-2fa1-11d2-883f-0016d3cca427</a:Address></a:EndpointReference>"
            "<d:Types>dn:NetworkVideoTransmitter</d:Types><d:Scopes>onvif://www.onvif.org/name/Gate%20Cam "
            "onvif://www.onvif.org/hardware/IPC-1</d:Scopes><d:XAddrs>http://127.0.0.1:8080/onvif/device_service"
            "</d:XAddrs><d:MetadataVersion>1</d:MetadataVersion></d:ProbeMatch></d:ProbeMatches>");
    QList<ProbeMatch> matches;
    QString error;
    QVERIFY2(parseProbeMatches(reply, &matches, &error), qPrintable(error));
    QCOMPARE(matches.size(), 1);
    QCOMPARE(matches[0].uuid, QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427"));
    QCOMPARE(matches[0].name, QStringLiteral("Gate Cam"));
    QCOMPARE(matches[0].hardware, QStringLiteral("IPC-1"));
    QCOMPARE(matches[0].xaddrs, QStringList{QStringLiteral("http://127.0.0.1:8080/onvif/device_service")});
    // The probes themselves are well-formed envelopes naming their type.
    for (const char *type : {request::NetworkVideoTransmitterType, request::DeviceType}) {
        int code = 0;
        const QByteArray types = runTool(
            QStringLiteral("xmllint"),
            {QStringLiteral("--xpath"), QStringLiteral("string(//*[local-name()='Types'])"), QStringLiteral("-")},
            request::probe(QStringLiteral("urn:uuid:0"), type), &code);
        QCOMPARE(code, 0);
        QCOMPARE(types.trimmed(), QByteArray(type));
    }
}

void TestOnvifSoap::leftOutInformationFieldsAreEmpty()
{
    const QByteArray reply = soapEnvelope(
        {}, "<tds:GetDeviceInformationResponse xmlns:tds=\"x\"><tds:Manufacturer>M</tds:Manufacturer>"
            "<tds:Model>m</tds:Model></tds:GetDeviceInformationResponse>");
    DeviceInformation info;
    info.hardwareId = QStringLiteral("stale");
    QString error;
    QVERIFY2(parseDeviceInformation(reply, &info, &error), qPrintable(error));
    QCOMPARE(info.model, QStringLiteral("m"));
    QVERIFY(info.serialNumber.isEmpty() && info.firmwareVersion.isEmpty() && info.hardwareId.isEmpty());
}

void TestOnvifSoap::probesGoOutOfUpMulticastIpv4Interfaces()
{
    using I = COnvifDiscovery::Interface;
    const QHostAddress v4a(QStringLiteral("192.168.1.20")), v4b(QStringLiteral("10.0.5.1"));
    const QHostAddress v6(QStringLiteral("fe80::1")), lo(QStringLiteral("127.0.0.1"));
    const QList<I> all{
        {QStringLiteral("eth0"), true, false, true, {v6, v4a}},      // the office network
        {QStringLiteral("eth1"), true, false, true, {v4b}},          // the camera network card
        {QStringLiteral("lo"), true, true, true, {lo}},              // loopback
        {QStringLiteral("eth2"), false, false, true, {QHostAddress(QStringLiteral("10.9.9.9"))}}, // down
        {QStringLiteral("tun0"), true, false, false, {QHostAddress(QStringLiteral("10.8.0.2"))}}, // no multicast
        {QStringLiteral("eth3"), true, false, true, {v6}},           // IPv6 only
    };
    const QList<I> chosen = COnvifDiscovery::probeInterfaces(all);
    QStringList names;
    for (const I &each : chosen)
        names << each.name;
    QCOMPARE(names, (QStringList{QStringLiteral("eth0"), QStringLiteral("eth1")}));
    QCOMPARE(chosen[0].addresses, QList<QHostAddress>{v4a});
    QCOMPARE(chosen[1].addresses, QList<QHostAddress>{v4b});
}

namespace {

MediaProfile profile(const char *token, const char *source, const char *encoding, int width, int height)
{
    MediaProfile p;
    p.token = QString::fromLatin1(token);
    p.sourceToken = QString::fromLatin1(source);
    p.encoding = QString::fromLatin1(encoding);
    p.width = width;
    p.height = height;
    return p;
}

} // namespace

void TestOnvifSoap::channelsAreVideoSources_data()
{
    QTest::addColumn<QList<MediaProfile>>("profiles");
    QTest::addColumn<QStringList>("expected"); // "main/sub" per channel
    QTest::newRow("one profile per source")
        << QList<MediaProfile>{profile("a", "S1", "H264", 640, 360), profile("b", "S2", "H264", 640, 360)}
        << QStringList{"a/a", "b/b"};
    QTest::newRow("sub listed first")
        << QList<MediaProfile>{profile("sub", "S1", "H264", 352, 288), profile("main", "S1", "H265", 1920, 1080),
                               profile("third", "S1", "H264", 1280, 720)}
        << QStringList{"main/sub"};
    QTest::newRow("MJPEG and metadata skipped")
        << QList<MediaProfile>{profile("jpeg", "S1", "JPEG", 3840, 2160), profile("main", "S1", "H264", 1280, 720),
                               profile("meta", "S1", "", 0, 0), profile("sub", "S1", "H264", 640, 360)}
        << QStringList{"main/sub"};
    QTest::newRow("two sources interleaved")
        << QList<MediaProfile>{profile("1m", "S1", "H264", 1280, 720), profile("2m", "S2", "H264", 1280, 720),
                               profile("1s", "S1", "H264", 640, 360), profile("2s", "S2", "H264", 640, 360)}
        << QStringList{"1m/1s", "2m/2s"};
    QTest::newRow("no decodable video") << QList<MediaProfile>{profile("jpeg", "S1", "JPEG", 640, 360)}
                                        << QStringList{};
}

void TestOnvifSoap::channelsAreVideoSources()
{
    QFETCH(QList<MediaProfile>, profiles);
    QFETCH(QStringList, expected);
    QStringList got;
    for (const VideoChannel &channel : videoChannels(profiles))
        got << channel.main.token + QLatin1Char('/') + channel.sub.token;
    QCOMPARE(got, expected);
}

void TestOnvifSoap::reportedAddressesMoveToTheAddedOne_data()
{
    QTest::addColumn<QString>("reported");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("stream");
    const QString added = QStringLiteral("http://192.0.2.10:8080/onvif/device_service");
    QTest::newRow("internal address") << "http://10.1.1.5/onvif/media_service"
                                      << "http://192.0.2.10:8080/onvif/media_service"
                                      << "http://192.0.2.10/onvif/media_service";
    QTest::newRow("same host, other port") << "http://192.0.2.10:80/onvif/ptz"
                                           << "http://192.0.2.10:8080/onvif/ptz"
                                           << "http://192.0.2.10:80/onvif/ptz";
    QTest::newRow("rtsp keeps its port") << "rtsp://10.1.1.5:554/Streaming/101?transport=tcp"
                                         << "http://192.0.2.10:8080/Streaming/101?transport=tcp"
                                         << "rtsp://192.0.2.10:554/Streaming/101?transport=tcp";
    QTest::newRow("no address") << "" << added << "";
}

void TestOnvifSoap::reportedAddressesMoveToTheAddedOne()
{
    QFETCH(QString, reported);
    QFETCH(QString, service);
    QFETCH(QString, stream);
    const QUrl added(QStringLiteral("http://192.0.2.10:8080/onvif/device_service"));
    QCOMPARE(onAddedService(QUrl(reported), added).toString(), service);
    QCOMPARE(onAddedHost(QUrl(reported), added).toString(), stream);
}

QTEST_GUILESS_MAIN(TestOnvifSoap)
#include "TestOnvifSoap.moc"
