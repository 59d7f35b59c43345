// Device configuration by command ID, PTZ and device-log pages against devsim.
#include "DeviceAccessSession.h"
#include "DevsimFixture.h"
#include "Hexalon.h"
#include "Setwright.h"
#include "TextField.h"

using namespace tavrin;

namespace {
constexpr const char *Password = "secret";

QByteArray copyConfigBytes(const HostNote &note)
{
    if (note.msgClass == 4 && note.subtype == 0 && note.v4 && note.v5 > 0)
        return QByteArray(reinterpret_cast<const char *>(note.v4), int(note.v5));
    if (note.msgClass == 1 && note.subtype == 10 && note.v4)
        return QByteArray(reinterpret_cast<const char *>(note.v4), sizeof(Tavrin_LogInfo));
    return {};
}
} // namespace

class TestDeviceConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void readsCarryTheDeviceBytes_data();
    void readsCarryTheDeviceBytes();
    void savedRecordReadsBackChanged();
    void commandsWithoutRouteOrOffline();
    void synchronousFormsUseTheCallersRecord();
    void ptzCommandsReachTheDevice();
    void deviceLogComesInPages();

private:
    // The answer to one read: result and bytes.
    bool readConfig(int command, int length, int channel, int *result, QByteArray *bytes);
    QByteArray oracleRecord(int recordId, int channel);
    QByteArray oracleService(int service, int channel, int size);

    DevsimFixture m_sim{{"id=nvr,type=nvr,channels=4,password=secret,days=30"}};
    std::unique_ptr<DeviceAccessSession> m_session;
    long m_device = 0;
    long m_directLogin = 0;
};

void TestDeviceConfig::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    m_session = std::make_unique<DeviceAccessSession>();
    HostNotes::instance().copyBytes = copyConfigBytes;
    QVERIFY(m_session->loginOperator());
    m_device = Tavrin_Client_AddDeviceByIP("127.0.0.1", m_sim.port("nvr"), "admin", Password, 0, "nvr", 0, 0, 0, 0);
    QVERIFY(m_device > 0);
    QVERIFY(HostNotes::instance().waitFor(1, 3, m_device));
    QCOMPARE(HostNotes::instance().of(1, 3, m_device).first().v3, 1);
    // A second login of our own reads what the device holds.
    HexalonDeviceInfo info{};
    int error = 0;
    m_directLogin = Hexalon_Login("127.0.0.1", m_sim.port("nvr"), "admin", Password, &info, &error);
    QVERIFY(m_directLogin >= 1);
}

void TestDeviceConfig::init()
{
    HostNotes::instance().clear();
}

void TestDeviceConfig::cleanupTestCase()
{
    Hexalon_Logout(m_directLogin);
    m_session.reset();
}

bool TestDeviceConfig::readConfig(int command, int length, int channel, int *result, QByteArray *bytes)
{
    HostNotes::instance().clear();
    QByteArray callerBuffer(length, 'c');
    if (Tavrin_Client_GetDeviceConfig(m_device, channel, command, callerBuffer.data(), length, 0) != 1)
        return false;
    if (!QTest::qWaitFor([&] { return !HostNotes::instance().of(4, 0, m_device).isEmpty(); }, 15000))
        return false;
    const HostNote note = HostNotes::instance().of(4, 0, m_device).first();
    if (note.v2 != channel || note.v3 != command || note.v5 != length)
        return false;
    *result = int(note.v6);
    *bytes = note.bytes;
    return true;
}

QByteArray TestDeviceConfig::oracleRecord(int recordId, int channel)
{
    QByteArray bytes(Setwright_RecordSize(recordId), '\0');
    int got = 0;
    Setwright_GetRecord(m_directLogin, recordId, channel, bytes.data(), int(bytes.size()), &got, 5000);
    return bytes;
}

QByteArray TestDeviceConfig::oracleService(int service, int channel, int size)
{
    QByteArray bytes(size, '\0');
    int got = 0;
    Setwright_GetNetService(m_directLogin, service, channel, bytes.data(), size, &got, 5000);
    return bytes;
}

void TestDeviceConfig::readsCarryTheDeviceBytes_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("channel");
    QTest::newRow("0 ability block") << 0 << 208 << oracleRecord(SW_SDK_SystemFunction, -1) << -1;
    QTest::newRow("1 version texts") << 1 << 1076 << oracleRecord(SW_SYSTEM_VIRSION_INFO, -1) << -1;
    QTest::newRow("47 motion") << 47 << 88220 << oracleRecord(SW_MOTION_ALARM_CONFIG_INFO, 1) << 1;
    QTest::newRow("501 motion of page 1") << 501 << 88220 << oracleRecord(SW_MOTION_ALARM_CONFIG_INFO, 2) << 2;
    QTest::newRow("3 net service") << 3 << 264 << oracleService(22, 0, 264) << 0;
    QTest::newRow("8 two services") << 8 << 2048
                                    << oracleService(1001, 0, 324) + oracleService(2, 0, 1680) + QByteArray(44, '\0')
                                    << 0;
    // A shorter buffer gets the record's first bytes only.
    QTest::newRow("1 short buffer") << 1 << 100 << oracleRecord(SW_SYSTEM_VIRSION_INFO, -1).left(100) << -1;
}

void TestDeviceConfig::readsCarryTheDeviceBytes()
{
    QFETCH(int, command);
    QFETCH(int, length);
    QFETCH(QByteArray, expected);
    QFETCH(int, channel);
    int result = 0;
    QByteArray bytes;
    QVERIFY(readConfig(command, length, channel, &result, &bytes));
    QVERIFY(result > 0);
    QCOMPARE(bytes.size(), expected.size());
    QVERIFY(bytes == expected);
}

void TestDeviceConfig::savedRecordReadsBackChanged()
{
    const int saves = m_sim.control("counters", "nvr")["configSaves"].asInt();
    QByteArray record = oracleRecord(SW_RECORDSETTING_CONFIG, 0);
    for (int i = 0; i < record.size(); i += 7)
        record[i] = char(i % 251);
    HostNotes::instance().clear();
    QByteArray callerData = record;
    QCOMPARE(Tavrin_Client_SetDeviceConfig(m_device, 0, 37, callerData.constData(), int(callerData.size())), 1);
    callerData.fill('\xee'); // the library copied the bytes when the call returned
    QVERIFY(HostNotes::instance().waitFor(4, 1, m_device));
    const HostNote saved = HostNotes::instance().of(4, 1, m_device).first();
    QCOMPARE(saved.v3, 37);
    QVERIFY(saved.v4 > 0);
    QCOMPARE(m_sim.control("counters", "nvr")["configSaves"].asInt(), saves + 1);
    int result = 0;
    QByteArray bytes;
    QVERIFY(readConfig(37, int(record.size()), 0, &result, &bytes));
    QVERIFY(result > 0);
    QVERIFY(bytes == record);
}

void TestDeviceConfig::commandsWithoutRouteOrOffline()
{
    int result = 1;
    QByteArray bytes;
    // 308 has no route: the read answers 0.
    QVERIFY(readConfig(308, 516, 0, &result, &bytes));
    QCOMPARE(result, 0);
    // An unknown command and a write-only command are refused.
    QVERIFY(readConfig(999, 16, 0, &result, &bytes));
    QCOMPARE(result, int(TAVRIN_ERR_NOT_SUPPORTED));
    QVERIFY(readConfig(6, 716, 0, &result, &bytes));
    QCOMPARE(result, int(TAVRIN_ERR_NOT_SUPPORTED));
    // A device that is not logged in.
    HostNotes::instance().clear();
    Tavrin_Client_GetDeviceConfig(4242, 0, 1, nullptr, 1076, 0);
    QVERIFY(HostNotes::instance().waitFor(4, 0, 4242));
    QCOMPARE(int(HostNotes::instance().of(4, 0, 4242).first().v6), int(TAVRIN_ERR_OFFLINE));
}

void TestDeviceConfig::synchronousFormsUseTheCallersRecord()
{
    QByteArray record(13696, 'c');
    QVERIFY(Tavrin_Client_GetDeviceConfig_V2(m_device, 0, 70, record.data(), int(record.size()), 0) > 0);
    QVERIFY(record == oracleRecord(SW_SDK_NetDecorderChnStatusAll, 0));
    QByteArray channels = oracleRecord(SW_DIGIT_CHANNEL_CONFIG_INFO, 0);
    channels[100] = 'Z';
    QVERIFY(Tavrin_Client_SetDeviceConfig_V2(m_device, 0, 63, channels.constData(), int(channels.size())) > 0);
    QVERIFY(oracleRecord(SW_DIGIT_CHANNEL_CONFIG_INFO, 0) == channels);
    QCOMPARE(Tavrin_Client_GetDeviceConfig_V2(4242, 0, 70, record.data(), int(record.size()), 0),
             int(TAVRIN_ERR_OFFLINE));
    // Wi-Fi search: command 22 answered through the host callback.
    QCOMPARE(Tavrin_Client_SearchWifiDevices(m_device, 0, nullptr), 1);
    QVERIFY(HostNotes::instance().waitFor(4, 0, m_device));
    const HostNote wifi = HostNotes::instance().of(4, 0, m_device).first();
    QCOMPARE(wifi.v3, 22);
    QCOMPARE(int(wifi.v5), 4484);
    QVERIFY(wifi.v6 > 0);
}

void TestDeviceConfig::ptzCommandsReachTheDevice()
{
    const int before = m_sim.control("counters", "nvr")["ptzCommands"].asInt();
    QCOMPARE(Tavrin_Client_SendPTZCtrl(m_device, 1, 19, 5, 0), 1);  // go to preset 5
    QCOMPARE(Tavrin_Client_SendPTZCtrl(m_device, 1, 2, 0, 0), 1);   // a direction
    QCOMPARE(Tavrin_Client_SendPTZCtrl(m_device, 1, 22, 0, 0), 1);  // posts nothing
    QVERIFY(QTest::qWaitFor(
        [&] { return m_sim.control("counters", "nvr")["ptzCommands"].asInt() >= before + 2; }, 10000));
    QTest::qWait(200);
    const Json::Value counters = m_sim.control("counters", "nvr");
    QCOMPARE(counters["ptzCommands"].asInt(), before + 2);
    QCOMPARE(counters["lastPtz"]["channel"].asInt(), 1);
    QCOMPARE(counters["lastPtz"]["command"].asInt(), 2);
}

void TestDeviceConfig::deviceLogComesInPages()
{
    const qint64 end = QDateTime::currentSecsSinceEpoch() + 86400;
    QCOMPARE(Tavrin_Client_QueryDeviceLogInfo(QStringLiteral("no such"), 0, 0, 0, end, 0), 0);
    QCOMPARE(Tavrin_Client_QueryDeviceLogInfo(QStringLiteral("nvr"), 0, 0, 0, end, 0), 1);
    QVERIFY(HostNotes::instance().waitFor(1, 11, m_device));
    QList<HostNote> entries = HostNotes::instance().of(1, 10, m_device);
    QCOMPARE(entries.size(), 128);
    QCOMPARE(entries.first().v3, 128);
    const HostNote buttons = HostNotes::instance().of(1, 11, m_device).first();
    QCOMPARE(buttons.v2, 0);
    QVERIFY(buttons.v3 != 0);
    Tavrin_LogInfo first;
    std::memcpy(&first, entries.first().bytes.constData(), sizeof first);
    QCOMPARE(first.subLogType, 1);
    QCOMPARE(fieldText(first.info), QStringLiteral("Start up"));
    QCOMPARE(fieldText(first.deviceName), QStringLiteral("System"));

    HostNotes::instance().clear();
    Tavrin_Client_QueryDeviceLogInfo(QStringLiteral("nvr"), 0, 0, 0, end, 2);
    QVERIFY(HostNotes::instance().waitFor(1, 11, m_device));
    entries = HostNotes::instance().of(1, 10, m_device);
    QVERIFY(entries.size() > 0 && entries.size() < 128);
    QVERIFY(HostNotes::instance().of(1, 11, m_device).first().v2 != 0);

    // Type filter: alarm entries only.
    HostNotes::instance().clear();
    Tavrin_Client_QueryDeviceLogInfo(QStringLiteral("nvr"), 0, 4, 0, end, 0);
    QVERIFY(QTest::qWaitFor([&] { return !HostNotes::instance().of(1, 10, m_device).isEmpty(); }, 10000));
    QTest::qWait(200);
    for (const HostNote &n : HostNotes::instance().of(1, 10, m_device)) {
        Tavrin_LogInfo info;
        std::memcpy(&info, n.bytes.constData(), sizeof info);
        QCOMPARE(info.subLogType, 4);
    }
}

QTEST_MAIN(TestDeviceConfig)
#include "TestDeviceConfig.moc"
