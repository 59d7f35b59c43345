// Device configuration by command ID, PTZ and device-log pages against devsim.
#include "DeviceAccessSession.h"
#include "DevsimFixture.h"
#include "Hexalon.h"
#include "Setwright.h"
#include "TextField.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>

using namespace tavrin;

namespace {
constexpr const char *Password = "secret";

QByteArray copyConfigBytes(const HostNote &note)
{
    if (note.msgClass == 4 && note.subtype == 0 && note.v4 && note.v5 > 0)
        return QByteArray(reinterpret_cast<const char *>(note.v4), int(note.v5));
    if (note.msgClass == 4 && (note.subtype == 3 || note.subtype == 2) && note.v4)
        return QByteArray(reinterpret_cast<const char *>(note.v4), 128);
    if (note.msgClass == 4 && note.subtype == 8 && note.v4 && note.v5 > 0)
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
    void bitRateOffersFollowTheStreamFormat();
    void encodeRecordBringsQualifiedRates();
    void configByFunctionRoundTrip();
    void manualAlarmOutputSwitchesTheOutput();
    void customAlarmVoiceIsUploaded();
    void volumeRecordReadsAndWritesTheSetting();
    void recordsOfTheWrongLengthAreRefused_data();
    void recordsOfTheWrongLengthAreRefused();
    void parkingRecordIsWrittenWhole();
    void serialTransmissionIsWrittenAsItsDeviceItem();

private:
    // The answer to one read: result and bytes.
    bool readConfig(int command, int length, int channel, int *result, QByteArray *bytes);
    QByteArray oracleRecord(int recordId, int channel);
    QByteArray oracleService(int service, int channel, int size);
    QJsonObject oracleJson(const char *name, int channel);
    int savedResult(int command);
    // The result of one read or write as the case's path gives it; a read
    // also gives the length of its answer (asynchronous reads) and the bytes.
    int runCase(bool write, bool synchronous, int command, int channel, QByteArray *record, int *length);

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
    if (!QTest::qWaitFor([&] { return !HostNotes::instance().of(4, 0, m_device).isEmpty(); }, 30000))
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
        [&] { return m_sim.control("counters", "nvr")["ptzCommands"].asInt() >= before + 2; }, 30000));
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
    QVERIFY(QTest::qWaitFor([&] { return !HostNotes::instance().of(1, 10, m_device).isEmpty(); }, 30000));
    QTest::qWait(200);
    for (const HostNote &n : HostNotes::instance().of(1, 10, m_device)) {
        Tavrin_LogInfo info;
        std::memcpy(&info, n.bytes.constData(), sizeof info);
        QCOMPARE(info.subLogType, 4);
    }
}


QJsonObject TestDeviceConfig::oracleJson(const char *name, int channel)
{
    QByteArray text(64 * 1024, '\0');
    if (Hexalon_GetJson(m_directLogin, name, channel, text.data(), int(text.size()), 5000) < 1)
        return {};
    return QJsonDocument::fromJson(QByteArray(text.constData())).object();
}

// The result of the first save answer of that command.
int TestDeviceConfig::savedResult(int command)
{
    if (!QTest::qWaitFor([&] {
            for (const HostNote &n : HostNotes::instance().of(4, 1, m_device))
                if (n.v3 == command)
                    return true;
            return false;
        }, 30000))
        return -9999;
    for (const HostNote &n : HostNotes::instance().of(4, 1, m_device))
        if (n.v3 == command)
            return int(n.v4);
    return -9999;
}

namespace {
constexpr int EncodeRecordBytes = 3917152;
constexpr int LocalFormats = 3880656;

void putInt(QByteArray *bytes, int offset, int value)
{
    std::memcpy(bytes->data() + offset, &value, 4);
}

int intAt(const QByteArray &bytes, int offset)
{
    int value = 0;
    std::memcpy(&value, bytes.constData() + offset, 4);
    return value;
}
} // namespace

void TestDeviceConfig::bitRateOffersFollowTheStreamFormat()
{
    // Four local channels; channel 1's extra stream: H.264, CIF, 10 fps, 256 kbit/s.
    auto record = std::make_unique<QByteArray>(EncodeRecordBytes, '\0');
    putInt(record.get(), 16, 4);
    const int extra = LocalFormats + 1 * 396 + 132;
    const int format[7] = {7, 3, 0, 4, 10, 256, 2};
    std::memcpy(record->data() + extra, format, sizeof format);
    QCOMPARE(Tavrin_Client_GetDeviceEncodeConfigBitRateValue(m_device, 0, record->data(), 1, 1, nullptr), 1);
    record.reset(); // the format was taken at the call
    QVERIFY(HostNotes::instance().waitFor(4, 3, m_device));
    HostNote answer = HostNotes::instance().of(4, 3, m_device).first();
    QCOMPARE(answer.v2, 1);
    QCOMPARE(answer.v3, 1); // the extra stream
    QCOMPARE(answer.bytes.size(), 128);
    QCOMPARE(intAt(answer.bytes, 24), 1);
    int previous = 0;
    for (int i = 0; i < 6; ++i) {
        QVERIFY(intAt(answer.bytes, i * 4) > previous);
        previous = intAt(answer.bytes, i * 4);
    }
    QCOMPARE(int(answer.v6), 256); // the stream's own rate is selected

    // After a frame-rate change from 10 to 20 fps the rate to select doubles.
    QByteArray changed(EncodeRecordBytes, '\0');
    putInt(&changed, 16, 4);
    const int faster[7] = {7, 3, 0, 4, 20, 256, 2};
    std::memcpy(changed.data() + extra, faster, sizeof faster);
    QByteArray reference(reinterpret_cast<const char *>(format), 28);
    HostNotes::instance().clear();
    QCOMPARE(Tavrin_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(m_device, 0, changed.data(), 1,
                                                                          reference.data(), 1, nullptr), 1);
    QVERIFY(HostNotes::instance().waitFor(4, 3, m_device));
    answer = HostNotes::instance().of(4, 3, m_device).first();
    QCOMPARE(int(answer.v6), 512);
    QVERIFY(intAt(answer.bytes, 20) > intAt(answer.bytes, 0));

    // The request block goes with the query: its flag word at byte 28 comes
    // back in the answer, beside the rates the module filled in.
    auto block = std::make_unique<std::array<int, 32>>();
    block->fill(0);
    (*block)[7] = 1;
    HostNotes::instance().clear();
    QCOMPARE(Tavrin_Client_GetDeviceEncodeConfigBitRateValue(m_device, 0, changed.data(), 1, 1, block->data()), 1);
    block.reset(); // the block was taken at the call
    QVERIFY(HostNotes::instance().waitFor(4, 3, m_device));
    answer = HostNotes::instance().of(4, 3, m_device).first();
    QCOMPARE(intAt(answer.bytes, 28), 1);
    QCOMPARE(intAt(answer.bytes, 24), 1);
    QVERIFY(intAt(answer.bytes, 0) > 0);

    // A format the computation cannot use is answered with a failure.
    putInt(&changed, extra + 4, 77);
    HostNotes::instance().clear();
    Tavrin_Client_GetDeviceEncodeConfigBitRateValue(m_device, 0, changed.data(), 1, 1, nullptr);
    QVERIFY(HostNotes::instance().waitFor(4, 3, m_device));
    QVERIFY(HostNotes::instance().of(4, 3, m_device).first().v6 <= 0);
    QCOMPARE(Tavrin_Client_GetDeviceEncodeConfigBitRateValue(m_device, 0, nullptr, 1, 1, nullptr), -1);
}

void TestDeviceConfig::encodeRecordBringsQualifiedRates()
{
    // Channel 3: main stream D1 at 25 fps, extra stream CIF at 10 fps.
    QByteArray record(EncodeRecordBytes, '\0');
    putInt(&record, 16, 4);
    const int main[7] = {7, 0, 0, 4, 25, 1024, 2};
    const int extra[7] = {7, 3, 0, 4, 10, 256, 2};
    std::memcpy(record.data() + LocalFormats + 3 * 396, main, sizeof main);
    std::memcpy(record.data() + LocalFormats + 3 * 396 + 132, extra, sizeof extra);
    QVERIFY(Tavrin_Client_SetDeviceConfig_V2(m_device, 3, 41, record.constData(), int(record.size())) > 0);
    int result = 0;
    QByteArray bytes;
    QVERIFY(readConfig(41, EncodeRecordBytes, 3, &result, &bytes));
    QVERIFY(result > 0);
    QVERIFY(QTest::qWaitFor([&] { return HostNotes::instance().of(4, 2, m_device).size() == 2; }, 30000));
    const QList<HostNote> rates = HostNotes::instance().of(4, 2, m_device);
    QCOMPARE(int(rates[0].v6), 0);
    QCOMPARE(int(rates[1].v6), 1);
    for (const HostNote &n : rates) {
        QCOMPARE(n.v2, 3);
        QCOMPARE(intAt(n.bytes, 24), 1);
        QVERIFY(intAt(n.bytes, 0) > 0 && intAt(n.bytes, 20) > intAt(n.bytes, 0));
    }
    // The main stream's larger picture is offered higher rates, around its own.
    QVERIFY(intAt(rates[0].bytes, 0) > intAt(rates[1].bytes, 0));
    QVERIFY(intAt(rates[0].bytes, 0) <= 1024 && intAt(rates[0].bytes, 20) >= 1024);
}

void TestDeviceConfig::configByFunctionRoundTrip()
{
    // Function 12: the channel's plate-detection record, written then read back.
    QByteArray plate = oracleRecord(SW_PLATE_CHECK_ALARM_CONFIG_INFO, 2);
    for (int i = 0; i < plate.size(); i += 5)
        plate[i] = char(i % 199);
    QByteArray callerRecord = plate;
    QCOMPARE(Tavrin_Client_SetDeviceConfigByFunction(m_device, 2, 12, callerRecord.data(), 0, 0, nullptr), 1);
    callerRecord.fill('\x11');
    QVERIFY(HostNotes::instance().waitFor(4, 9, m_device));
    HostNote note = HostNotes::instance().of(4, 9, m_device).first();
    QCOMPARE(note.v2, 2);
    QCOMPARE(note.v3, 12);
    QCOMPARE(int(note.v6), 1);
    QVERIFY(oracleRecord(SW_PLATE_CHECK_ALARM_CONFIG_INFO, 2) == plate);
    QByteArray readInto(plate.size(), '\0');
    QCOMPARE(Tavrin_Client_GetDeviceConfigByFunction(m_device, 2, 12, readInto.data(), 0, 0, nullptr), 1);
    QVERIFY(HostNotes::instance().waitFor(4, 8, m_device));
    note = HostNotes::instance().of(4, 8, m_device).first();
    QCOMPARE(int(note.v6), 1);
    QVERIFY(note.bytes == plate);
    QVERIFY(readInto == QByteArray(plate.size(), '\0')); // the caller's record is not written later

    // Function 13: the decoder's screen split.
    const int split[4] = {-1, 9, 0, 0};
    HostNotes::instance().clear();
    Tavrin_Client_SetDeviceConfigByFunction(m_device, 0, 13, const_cast<int *>(split), 0, 16, "");
    QVERIFY(HostNotes::instance().waitFor(4, 9, m_device));
    QCOMPARE(int(HostNotes::instance().of(4, 9, m_device).first().v6), 1);
    QCOMPARE(oracleJson("Decoder.SplitMode", 0).value("Split").toInt(), 9);

    // Functions without data: 7 reads as 1 and carries its sub-command, 0 as 0, 2 is not offered.
    struct Case { int function; int subCommand; int result; int second; };
    for (const Case &c : {Case{7, 13, 1, 13}, Case{0, 0, 0, 1}, Case{2, 0, int(TAVRIN_ERR_NOT_SUPPORTED), 1}}) {
        HostNotes::instance().clear();
        Tavrin_Client_GetDeviceConfigByFunction(m_device, 1, c.function, nullptr, c.subCommand, 0, "list.txt");
        QVERIFY(HostNotes::instance().waitFor(4, 8, m_device));
        note = HostNotes::instance().of(4, 8, m_device).first();
        QCOMPARE(note.v3, c.function);
        QCOMPARE(note.v2, c.second);
        QCOMPARE(int(note.v6), c.result);
    }
}

void TestDeviceConfig::manualAlarmOutputSwitchesTheOutput()
{
    QByteArray request(528, '\0');
    putInt(&request, 12, 0); // the first output
    QCOMPARE(Tavrin_Client_SetDeviceConfig(m_device, -1, 343, request.constData(), int(request.size())), 1);
    QCOMPARE(savedResult(343), 1);
    const QByteArray outputs = oracleRecord(SW_ALARM_OUT_CONFIG_INFO, -1);
    QCOMPARE(intAt(outputs, 12), 1); // the device has one output
    QCOMPARE(intAt(outputs, 16), 1); // manual
    QCOMPARE(intAt(outputs, 20), 1); // on
    // An output the device does not have is refused and nothing is saved.
    const int saves = m_sim.control("counters", "nvr")["configSaves"].asInt();
    putInt(&request, 12, 3);
    HostNotes::instance().clear();
    Tavrin_Client_SetDeviceConfig(m_device, -1, 343, request.constData(), int(request.size()));
    QCOMPARE(savedResult(343), int(TAVRIN_ERR_BAD_ARGUMENT));
    QCOMPARE(m_sim.control("counters", "nvr")["configSaves"].asInt(), saves);
}

void TestDeviceConfig::customAlarmVoiceIsUploaded()
{
    const int uploads = m_sim.control("counters", "nvr")["uploads"].asInt();
    QFile voice(QDir(qEnvironmentVariable("TAVRIN_APP_DIR")).filePath("customAlarmVoice.pcm"));
    QVERIFY(voice.open(QIODevice::WriteOnly));
    voice.write(QByteArray(3200, '\x55'));
    voice.close();
    const QByteArray list("[2]");
    QCOMPARE(Tavrin_Client_SetDeviceConfig(m_device, 2, 346, list.constData(), int(list.size())), 1);
    QCOMPARE(savedResult(346), 1);
    QCOMPARE(m_sim.control("counters", "nvr")["uploads"].asInt(), uploads + 1);
    QCOMPARE(oracleJson("fVideo.CustomAlarmVoice", 2).value("Channels").toString(), QStringLiteral("[2]"));
    // A channel list that is not a list never reaches the device.
    const QByteArray odd("[2]; reboot");
    HostNotes::instance().clear();
    Tavrin_Client_SetDeviceConfig(m_device, 2, 346, odd.constData(), int(odd.size()));
    QCOMPARE(savedResult(346), int(TAVRIN_ERR_BAD_ARGUMENT));
    // Without the voice file the upload fails.
    QVERIFY(voice.remove());
    HostNotes::instance().clear();
    Tavrin_Client_SetDeviceConfig(m_device, -1, 346, "", 0);
    QVERIFY(savedResult(346) <= 0);
    QCOMPARE(m_sim.control("counters", "nvr")["uploads"].asInt(), uploads + 1);
}

void TestDeviceConfig::volumeRecordReadsAndWritesTheSetting()
{
    int result = 0;
    QByteArray bytes;
    QVERIFY(readConfig(505, int(sizeof(DeviceVolumeRecord)), 3, &result, &bytes));
    QCOMPARE(result, 1);
    DeviceVolumeRecord volume;
    std::memcpy(&volume, bytes.constData(), sizeof volume);
    QCOMPARE(int(volume.Valid), 1);
    QCOMPARE(fieldText(volume.AudioMode), QStringLiteral("Line"));
    QCOMPARE(volume.LeftVolume, 80);
    QCOMPARE(volume.RightVolume, 80);
    volume.LeftVolume = 30;
    volume.RightVolume = 70;
    HostNotes::instance().clear();
    Tavrin_Client_SetDeviceConfig(m_device, 3, 507, reinterpret_cast<const char *>(&volume), int(sizeof volume));
    QCOMPARE(savedResult(507), 1);
    const QJsonObject setting = oracleJson("fVideo.Volume", 3);
    QCOMPARE(setting.value("LeftVolume").toInt(), 30);
    QCOMPARE(setting.value("RightVolume").toInt(), 70);
    QCOMPARE(setting.value("AudioMode").toString(), QStringLiteral("Line")); // kept
    QVERIFY(readConfig(504, int(sizeof(DeviceVolumeRecord)), 3, &result, &bytes));
    std::memcpy(&volume, bytes.constData(), sizeof volume);
    QCOMPARE(volume.LeftVolume, 30);
    QCOMPARE(volume.RightVolume, 70);
}

int TestDeviceConfig::runCase(bool write, bool synchronous, int command, int channel, QByteArray *record,
                              int *length)
{
    HostNotes::instance().clear();
    const int size = int(record->size());
    if (synchronous)
        return write ? Tavrin_Client_SetDeviceConfig_V2(m_device, channel, command, record->constData(), size)
                     : Tavrin_Client_GetDeviceConfig_V2(m_device, channel, command, record->data(), size, 0);
    if (write) {
        Tavrin_Client_SetDeviceConfig(m_device, channel, command, record->constData(), size);
        return savedResult(command);
    }
    Tavrin_Client_GetDeviceConfig(m_device, channel, command, record->data(), size, 0);
    if (!HostNotes::instance().waitFor(4, 0, m_device))
        return -9999;
    const HostNote note = HostNotes::instance().of(4, 0, m_device).first();
    *length = int(note.v5);
    *record = note.v4 ? note.bytes : QByteArray();
    return int(note.v6);
}

// A record whose length is not the command's is refused on both paths,
// whether the device answers it or the caller writes it: nothing of it is
// shown or saved. The commands the core handles itself keep their own rules.
void TestDeviceConfig::recordsOfTheWrongLengthAreRefused_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<bool>("synchronous");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("deviceBytes");  // what the device answers a read with; -1 its record
    QTest::addColumn<int>("callerBytes");  // the caller's buffer or record
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("length");       // of an asynchronous read's answer
    const int volume = int(sizeof(DeviceVolumeRecord));
    const int refused = int(TAVRIN_ERR_BAD_ARGUMENT);
    //                              write  sync   cmd  channel device caller result length
    QTest::newRow("read") << false << false << 1 << -1 << -1 << 1076 << 1 << 1076;
    QTest::newRow("short read") << false << false << 1 << -1 << 1000 << 1076 << 0 << 1000;
    QTest::newRow("short read, sync") << false << true << 1 << -1 << 1000 << 1076 << 0 << 0;
    QTest::newRow("short read, service") << false << false << 3 << 0 << 200 << 264 << 0 << 200;
    QTest::newRow("short read, first of two parts") << false << false << 8 << 0 << 300 << 2048 << 0 << 300;
    QTest::newRow("long read") << false << false << 1 << -1 << 1100 << 1076 << refused << 1076;
    QTest::newRow("long read, sync") << false << true << 1 << -1 << 1100 << 1076 << refused << 0;
    QTest::newRow("write") << true << false << 37 << 0 << -1 << 1372 << 1 << 0;
    QTest::newRow("short write") << true << false << 37 << 0 << -1 << 1000 << refused << 0;
    QTest::newRow("short write, sync") << true << true << 37 << 0 << -1 << 1000 << refused << 0;
    QTest::newRow("long write") << true << false << 37 << 0 << -1 << 1400 << refused << 0;
    QTest::newRow("long write, sync") << true << true << 37 << 0 << -1 << 1400 << refused << 0;
    QTest::newRow("long write, two-part command") << true << false << 10 << 0 << -1 << 2100 << refused << 0;
    QTest::newRow("core's own: volume, longer") << true << false << 507 << 3 << -1 << volume + 8 << 1 << 0;
    QTest::newRow("core's own: volume, short") << true << false << 507 << 3 << -1 << volume - 1 << refused << 0;
    QTest::newRow("core's own: alarm output, four ints") << true << false << 343 << -1 << -1 << 16 << 1 << 0;
    QTest::newRow("core's own: alarm voice list") << true << false << 346 << 1 << -1 << 3 << 1 << 0;
    QTest::newRow("serial transmission item") << true << false << 188 << -1 << -1 << 84 << 1 << 0;
    QTest::newRow("serial transmission item, short") << true << false << 188 << -1 << -1 << 80 << refused << 0;
}

void TestDeviceConfig::recordsOfTheWrongLengthAreRefused()
{
    QFETCH(bool, write);
    QFETCH(bool, synchronous);
    QFETCH(int, command);
    QFETCH(int, channel);
    QFETCH(int, deviceBytes);
    QFETCH(int, callerBytes);
    QFETCH(int, result);
    QFETCH(int, length);
    if (deviceBytes >= 0) {
        Json::Value answer;
        answer["command"] = command;
        answer["bytes"] = deviceBytes;
        QCOMPARE(m_sim.control("answer-length", "nvr", answer)["status"].asInt(), 0);
    }
    QFile voice(QDir(qEnvironmentVariable("TAVRIN_APP_DIR")).filePath("customAlarmVoice.pcm"));
    if (command == 346) {
        QVERIFY(voice.open(QIODevice::WriteOnly));
        voice.write(QByteArray(1600, '\x55'));
        voice.close();
    }
    const Json::Value before = m_sim.control("counters", "nvr");
    // A read's buffer is marked, to see that a failed read leaves it. Written:
    // the record plan with every 7th byte changed, zeros otherwise (output 0
    // of the alarm output request, volume 0), the voice for channel 1.
    QByteArray record(callerBytes, write ? '\0' : '\x5a');
    if (command == 37) {
        record = oracleRecord(SW_RECORDSETTING_CONFIG, 0).leftJustified(callerBytes, '\0', true);
        for (int i = 0; i < record.size(); i += 7)
            record[i] = char(record[i] + 1);
    }
    if (command == 346)
        record = "[1]";
    const QByteArray written = record;
    int answered = 0;
    QCOMPARE(runCase(write, synchronous, command, channel, &record, &answered), result);
    const Json::Value after = m_sim.control("counters", "nvr");
    voice.remove();
    if (write) {
        const bool saved = after["configSaves"].asInt() > before["configSaves"].asInt()
            || after["uploads"].asInt() > before["uploads"].asInt();
        QCOMPARE(saved, result > 0);
        if (command == 37 && result > 0)
            QVERIFY(oracleRecord(SW_RECORDSETTING_CONFIG, 0) == written);
        return;
    }
    if (synchronous) {
        // A failed read leaves the caller's record as it was.
        if (result <= 0)
            QVERIFY(record == written);
        else
            QVERIFY(record == oracleRecord(SW_SYSTEM_VIRSION_INFO, -1));
        return;
    }
    QCOMPARE(answered, length);
    // A failed read carries no bytes; a record is carried whole.
    QCOMPARE(record.size(), result > 0 ? length : 0);
    // The device's next answer is its whole record again.
    int again = 0;
    QByteArray next(callerBytes, '\0');
    QCOMPARE(runCase(false, false, command, channel, &next, &again), 1);
    QCOMPARE(again, callerBytes);
}

// The parking-lot record (command 345) goes to the device whole with its
// direct command 328 and reads back on any channel, since it holds every
// channel's entry; a channel past the record's 64 entries is refused.
void TestDeviceConfig::parkingRecordIsWrittenWhole()
{
    constexpr int parking = 345;
    constexpr int size = 9216;
    QByteArray record(size, '\0');
    QVERIFY(Tavrin_Client_GetDeviceConfig_V2(m_device, 1, parking, record.data(), size, 0) > 0);
    for (int i = 0; i < size; i += 5)
        record[i] = char(record[i] + 3);
    QCOMPARE(Tavrin_Client_SetDeviceConfig_V2(m_device, 1, parking, record.constData(), size), 1);
    QByteArray again(size, '\0');
    QVERIFY(Tavrin_Client_GetDeviceConfig_V2(m_device, 2, parking, again.data(), size, 0) > 0);
    QCOMPARE(again, record);
    QByteArray other = record;
    other[0] = char(other[0] + 1);
    QCOMPARE(Tavrin_Client_SetDeviceConfig_V2(m_device, 64, parking, other.constData(), size),
             int(TAVRIN_ERR_BAD_ARGUMENT));
    QVERIFY(Tavrin_Client_GetDeviceConfig_V2(m_device, 1, parking, again.data(), size, 0) > 0);
    QCOMPARE(again, record);
}

// The serial transmission record (command 188) goes to the device whole as
// its own configuration item 188, past the configuration module, and the
// device's item reads back changed.
void TestDeviceConfig::serialTransmissionIsWrittenAsItsDeviceItem()
{
    constexpr int serial = 188;
    constexpr int size = 84;
    QByteArray record(size, '\0');
    QVERIFY(Tavrin_Client_GetDeviceConfig_V2(m_device, -1, serial, record.data(), size, 0) > 0);
    for (int i = 0; i < size; i += 3)
        record[i] = char(record[i] + 5);
    QCOMPARE(Tavrin_Client_SetDeviceConfig_V2(m_device, -1, serial, record.constData(), size), 1);
    QByteArray direct(size, '\0');
    int got = 0;
    QCOMPARE(Hexalon_GetConfig(m_directLogin, serial, -1, direct.data(), size, &got, 5000), int(HX_SUCCESS));
    QCOMPARE(got, size);
    QCOMPARE(direct, record);
    QByteArray again(size, '\0');
    QVERIFY(Tavrin_Client_GetDeviceConfig_V2(m_device, -1, serial, again.data(), size, 0) > 0);
    QCOMPARE(again, record);
}

QTEST_MAIN(TestDeviceConfig)
#include "TestDeviceConfig.moc"
