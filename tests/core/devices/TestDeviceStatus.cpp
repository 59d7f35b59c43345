// Channel names, digital-channel states, status reports, stored channel
// counts, batch upgrades, address proposals and talk with microphone audio,
// against devsim.
#include "AlawToPcm.h"
#include "CHostNetwork.h"
#include "DeviceAccessSession.h"
#include "DevsimFixture.h"
#include "SqliteTool.h"
#include "TextField.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace tavrin;

namespace {
constexpr const char *Password = "secret";
constexpr int16_t MicSample = 1000;

QByteArray copyBytes(const HostNote &note)
{
    if (note.msgClass == 4 && (note.subtype == 4 || note.subtype == 5) && note.v4 && note.v3 > 0)
        return QByteArray(reinterpret_cast<const char *>(note.v4), note.v3);
    if (note.msgClass == 1 && note.subtype == 15 && note.v4)
        return QByteArray(reinterpret_cast<const char *>(note.v4), sizeof(Tavrin_LanDeviceInfo));
    return {};
}
} // namespace

class TestDeviceStatus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void channelCountsAreStored();
    void channelNamesComeFromTheDevice();
    void decoderStatusComesFromTheDevice();
    void statusReportFillsTheStatusBlock();
    void batchUpgradeGoesDeviceByDevice();
    void addressProposal_data();
    void addressProposal();
    void talkCarriesTheMicrophone();

private:
    long addOnline(const std::string &id);
    QString writeFile(const QString &name, const QByteArray &bytes);

    QTemporaryDir m_dir;
    DevsimFixture m_sim{{"id=nvr,channels=2,digital=2,alarm-out=2,password=secret",
                         "id=b1,channels=1,password=secret,reboot-seconds=1",
                         "id=b2,channels=1,password=secret,reboot-seconds=1",
                         "id=talk,channels=1,password=secret"}};
    std::unique_ptr<DeviceAccessSession> m_session;
    long m_nvr = 0;
};

long TestDeviceStatus::addOnline(const std::string &id)
{
    const long device = Tavrin_Client_AddDeviceByIP("127.0.0.1", m_sim.port(id), "admin", Password, 0, id.c_str(), 0, 0,
                                                    0, 0);
    if (device <= 0 || !HostNotes::instance().waitFor(1, 3, device))
        return 0;
    return HostNotes::instance().of(1, 3, device).first().v3 == 1 ? device : 0;
}

QString TestDeviceStatus::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(m_dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

void TestDeviceStatus::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    // A microphone that says the same sample all the time.
    QByteArray pcm;
    for (int i = 0; i < 8000; ++i)
        pcm.append(reinterpret_cast<const char *>(&MicSample), 2);
    qputenv("TAVRIN_FAKE_MIC", writeFile("mic.pcm", pcm).toUtf8());
    m_session = std::make_unique<DeviceAccessSession>();
    HostNotes::instance().copyBytes = copyBytes;
    QVERIFY(m_session->loginOperator());
    m_nvr = addOnline("nvr");
    QVERIFY(m_nvr > 0);
}

void TestDeviceStatus::init()
{
    HostNotes::instance().clear();
}

void TestDeviceStatus::cleanup()
{
    CHostNetwork::setInterfaceSource({});
    CHostNetwork::setProbe({});
}

void TestDeviceStatus::cleanupTestCase()
{
    m_session.reset();
}

void TestDeviceStatus::channelCountsAreStored()
{
    // Added without counts; the login learnt them and the store keeps them.
    const Tavrin_DeviceInfo record = DeviceAccessSession::device(m_nvr);
    QCOMPARE(record.AnalogChannels, 2);
    QCOMPARE(record.DigitalChannels, 2);
    QCOMPARE(record.DeviceType, int(DEVICE_KIND_DVR)); // the record starts as an IP camera
    const QString db = QDir(qEnvironmentVariable("TAVRIN_APP_DIR")).filePath("data/users/admin/devices.db");
    QVERIFY(QTest::qWaitFor([&] {
        QProcess sqlite;
        sqlite.start("sqlite3", sqliteArguments(db, {QStringLiteral("SELECT AnalogChannels, DigitalChannels, AlarmOut, "
                                                                    "DeviceType FROM Devices WHERE ID = %1")
                                                         .arg(m_nvr)}));
        sqlite.waitForFinished(2 * SqliteBusyWaitMs);
        return sqlite.readAllStandardOutput().trimmed() == QByteArray("2|2|2|0");
    }, 30000));
}

void TestDeviceStatus::channelNamesComeFromTheDevice()
{
    char callerBuffer[16] = {};
    QCOMPARE(Tavrin_Client_GetChannelName(m_nvr, callerBuffer), 1);
    QVERIFY(HostNotes::instance().waitFor(4, 4, m_nvr));
    const HostNote note = HostNotes::instance().of(4, 4, m_nvr).first();
    QCOMPARE(note.v3, TAVRIN_CHANNEL_NAMES_SIZE);
    for (int c = 0; c < 4; ++c)
        QCOMPARE(TextField::read(note.bytes.constData() + c * TAVRIN_CHANNEL_NAME_SLOT, TAVRIN_CHANNEL_NAME_SLOT),
                 QStringLiteral("CH0%1").arg(c + 1));
    QVERIFY(note.bytes.at(4 * TAVRIN_CHANNEL_NAME_SLOT) == '\0');
    // A failing device: no names.
    Json::Value failure;
    failure["call"] = "channel-names";
    failure["code"] = -10006;
    m_sim.control("fail-next", "nvr", failure);
    HostNotes::instance().clear();
    Tavrin_Client_GetChannelName(m_nvr, callerBuffer);
    QVERIFY(HostNotes::instance().waitFor(4, 4, m_nvr));
    QVERIFY(HostNotes::instance().of(4, 4, m_nvr).first().v3 < 1);
    // Not logged in.
    Tavrin_Client_GetChannelName(4242, callerBuffer);
    QVERIFY(HostNotes::instance().waitFor(4, 4, 4242));
    QCOMPARE(HostNotes::instance().of(4, 4, 4242).first().v3, int(TAVRIN_ERR_OFFLINE));
}

void TestDeviceStatus::decoderStatusComesFromTheDevice()
{
    QCOMPARE(Tavrin_Client_GetDecoderStatus(m_nvr, nullptr), 1);
    QVERIFY(HostNotes::instance().waitFor(4, 5, m_nvr));
    const HostNote note = HostNotes::instance().of(4, 5, m_nvr).first();
    QCOMPARE(note.v3, TAVRIN_DECODER_STATUS_SIZE);
    QCOMPARE(TextField::read(note.bytes.constData() + 164, 50), QStringLiteral("Connected"));
    QCOMPARE(TextField::read(note.bytes.constData() + 214 + 164, 50), QStringLiteral("Connected"));
    QCOMPARE(TextField::read(note.bytes.constData() + 2 * 214 + 164, 50), QString());
}

void TestDeviceStatus::statusReportFillsTheStatusBlock()
{
    Tavrin_DeviceInfo record = DeviceAccessSession::device(m_nvr);
    QVERIFY(record.RuntimeBlock);
    QCOMPARE(fieldText(record.RuntimeBlock->Version), QString());
    QCOMPARE(Tavrin_Client_GetOemDeviceStatusInfo(m_nvr), 1);
    QVERIFY(HostNotes::instance().waitFor(4, 7, m_nvr));
    QCOMPARE(HostNotes::instance().of(4, 7, m_nvr).first().v3, 1);
    record = DeviceAccessSession::device(m_nvr);
    const Tavrin_DeviceStatusInfo &block = *record.RuntimeBlock;
    QCOMPARE(fieldText(block.Version), QStringLiteral("V4.02.R11.devsim"));
    QCOMPARE(block.ConnectionCount, m_sim.control("counters", "nvr")["sessions"].asInt());
    QVERIFY(block.ConnectionCount >= 1);
    QCOMPARE(int(block.Disks[0].Present), 1);
    QVERIFY(block.Disks[0].FreeMB < block.Disks[0].TotalMB);
    QCOMPARE(int(block.Disks[1].Present), 0);
    for (int c = 0; c < 4; ++c)
        QVERIFY(block.RecordState[c] > 0);
    QCOMPARE(int(block.RecordState[4]), 0);
}

void TestDeviceStatus::batchUpgradeGoesDeviceByDevice()
{
    const long first = addOnline("b1");
    const long second = addOnline("b2");
    QVERIFY(first > 0 && second > 0);
    Json::Value failure;
    failure["call"] = "upgrade";
    failure["code"] = -11810; // the device refuses the version
    m_sim.control("fail-next", "b2", failure);
    const QByteArray image = writeFile("batch.bin", QByteArray("HXFW") + QByteArray(100000, 'x')).toUtf8();
    int devices[2] = {int(first), int(second)};
    HostNotes::instance().clear();
    QCOMPARE(Tavrin_Client_StartDeviceBatchUpgrade(image.constData(), int(image.size()), devices, 2), 1);
    std::memset(devices, 0, sizeof devices); // the list was copied at the call
    QVERIFY(HostNotes::instance().waitFor(4, 10, -1, 1, 60000));
    QList<HostNote> steps;
    for (const HostNote &n : HostNotes::instance().all())
        if (n.msgClass == 4 && n.subtype == 10)
            steps.append(n);
    // Every step is a batch step; the first device ends before the second begins.
    int lastOfFirst = -1, firstOfSecond = -1;
    for (int i = 0; i < steps.size(); ++i) {
        QCOMPARE(steps[i].v2, 2);
        if (steps[i].v1 == first)
            lastOfFirst = i;
        if (steps[i].v1 == second && firstOfSecond < 0)
            firstOfSecond = i;
    }
    QVERIFY(lastOfFirst >= 0 && firstOfSecond > lastOfFirst);
    const QList<HostNote> one = HostNotes::instance().of(4, 10, first);
    QCOMPARE(one.first().v4, 2);  // started
    QCOMPARE(one.last().v4, 1);   // done
    QCOMPARE(one.last().v3, 100);
    const QList<HostNote> two = HostNotes::instance().of(4, 10, second);
    QCOMPARE(two.last().v4, 0);   // failed
    QCOMPARE(int(two.last().v5), -11810);
    // The end of the batch comes last and counts the failure.
    QCOMPARE(steps.last().v1, -1);
    QCOMPARE(int(steps.last().v6), 1);
    QCOMPARE(m_sim.control("counters", "b1")["upgrades"].asInt(), 1);
    QCOMPARE(m_sim.control("counters", "b2")["upgrades"].asInt(), 0);
    QCOMPARE(Tavrin_Client_StartDeviceBatchUpgrade(image.constData(), int(image.size()), devices, 0), -1);
}

void TestDeviceStatus::addressProposal_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<bool>("injectProbe");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("proposed");
    // 127.0.0.21 and .22 are taken: the first free address above ours is .23.
    QTest::newRow("free address found") << "127.0.0.20" << true << 1 << "127.0.0.23";
    // Everything on loopback answers a real ping: none is free, ours + 1 is proposed.
    QTest::newRow("none free") << "127.0.0.250" << false << 0 << "127.0.0.251";
    QTest::newRow("no interface") << QString() << false << -1 << QString();
}

void TestDeviceStatus::addressProposal()
{
    QFETCH(QString, own);
    QFETCH(bool, injectProbe);
    QFETCH(int, result);
    QFETCH(QString, proposed);
    CHostNetwork::setInterfaceSource([own] {
        QList<CHostNetwork::Interface> list;
        if (!own.isEmpty())
            list.append({QHostAddress(own), QHostAddress("255.255.255.0"), QStringLiteral("02:00:00:00:00:20")});
        return list;
    });
    if (injectProbe)
        CHostNetwork::setProbe([](const QHostAddress &a, int) {
            return a == QHostAddress("127.0.0.21") || a == QHostAddress("127.0.0.22");
        });
    Tavrin_LanDeviceInfo entry;
    setField(entry.IPAddress, "10.1.1.1");
    QCOMPARE(Tavrin_Client_GetAutoGetAddress(m_nvr, &entry), 1);
    QVERIFY(HostNotes::instance().waitFor(1, 15, m_nvr, 1, 30000));
    const HostNote note = HostNotes::instance().of(1, 15, m_nvr).first();
    QCOMPARE(note.v3, result);
    QCOMPARE(fieldText(entry.IPAddress), QStringLiteral("10.1.1.1")); // the caller's entry is not written later
    if (result < 0)
        return;
    Tavrin_LanDeviceInfo answer;
    std::memcpy(&answer, note.bytes.constData(), sizeof answer);
    QCOMPARE(fieldText(answer.IPAddress), proposed);
    QCOMPARE(fieldText(answer.SubMask), QStringLiteral("255.255.255.0"));
    QCOMPARE(fieldText(answer.Gateway), QStringLiteral("127.0.0.1"));
    QCOMPARE(fieldText(answer.MAC), QStringLiteral("02:00:00:00:00:20"));
}

void TestDeviceStatus::talkCarriesTheMicrophone()
{
    const long device = addOnline("talk");
    QVERIFY(device > 0);
    QCOMPARE(Tavrin_Client_StartTalk(device), 1);
    QVERIFY(HostNotes::instance().waitFor(1, 5, device));
    QVERIFY(HostNotes::instance().of(1, 5, device).first().v2 > 0);
    QVERIFY(QTest::qWaitFor([&] { return m_sim.control("counters", "talk")["talkBytes"].asInt() >= 640; }, 30000));
    QCOMPARE(Tavrin_Client_StopTalk(device), 1);
    QVERIFY(HostNotes::instance().waitFor(1, 6, device));
    // What the device heard is the microphone's sample in A-law.
    const QByteArray head = QByteArray::fromHex(QByteArray::fromStdString(
        m_sim.control("counters", "talk")["talkHead"].asString()));
    QCOMPARE(head.size(), 16);
    for (char byte : head)
        QVERIFY(qAbs(alawSample(uint8_t(byte)) - MicSample) <= 32);
    // The stop ends the talk's connection: nothing more can reach the device.
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.control("counters", "talk")["talksActive"].asInt(), 0, 30000);
}

QTEST_MAIN(TestDeviceStatus)
#include "TestDeviceStatus.moc"
