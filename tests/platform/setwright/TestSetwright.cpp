// The configuration module stand-in: every command of the configuration
// table against a simulated device.
#include "DevsimFixture.h"
#include "Hexalon.h"
#include "Setwright.h"
#include "ConfigCommandTable.h"

#include <QtTest>

using configtable::RouteKind;

class TestSetwright : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readableCommandReadsItsExactSize_data();
    void readableCommandReadsItsExactSize();
    void savedRecordReadsBackChanged();
    void savedServiceAndDeviceCommandReadBack();
    void wrongSizesAndInjectedFailuresAreRefused();

private:
    // Reads one part of a route into buffer + part.offset; the bytes read.
    int readPart(const configtable::RoutePart &part, int channel, QByteArray *buffer, int *result);

    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=4,fisheye=1"}};
    long m_login = 0;
};

void TestSetwright::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    Hexalon_Init(nullptr, nullptr);
    HexalonDeviceInfo info{};
    int error = 0;
    m_login = Hexalon_Login("127.0.0.1", m_sim.port("dvr"), "admin", "", &info, &error);
    QVERIFY(m_login >= 1);
}

void TestSetwright::cleanupTestCase()
{
    Hexalon_Cleanup();
}

int TestSetwright::readPart(const configtable::RoutePart &part, int channel, QByteArray *buffer, int *result)
{
    int length = 0;
    char *at = buffer->data() + part.offset;
    switch (part.kind) {
    case RouteKind::Record:
        *result = Setwright_GetRecord(m_login, part.number, channel, at, part.length, &length, 0);
        break;
    case RouteKind::NetService:
        *result = Setwright_GetNetService(m_login, part.number, channel, at, part.length, &length, 0);
        break;
    case RouteKind::DeviceCommand:
        *result = Hexalon_GetConfig(m_login, part.number, channel, at, part.length, &length, 0);
        break;
    default:
        *result = HX_ERR_NOT_SUPPORTED;
    }
    return length;
}

void TestSetwright::readableCommandReadsItsExactSize_data()
{
    QTest::addColumn<int>("id");
    for (const auto &command : configtable::configCommands())
        if (command.readable && command.read[0].kind != RouteKind::Core && command.read[0].kind != RouteKind::None)
            QTest::newRow(QByteArray::number(command.id).constData()) << command.id;
}

void TestSetwright::readableCommandReadsItsExactSize()
{
    QFETCH(int, id);
    const auto *command = configtable::findConfigCommand(id);
    QVERIFY(command);
    if (command->read[0].kind == RouteKind::Json) {
        char text[4096] = {0};
        QCOMPARE(Hexalon_GetJson(m_login, command->read[0].jsonName, 0, text, sizeof(text), 0), int(HX_SUCCESS));
        QVERIFY(QByteArray(text).contains("Volume"));
        return;
    }
    QByteArray buffer(command->size, '\x55');
    int total = 0;
    for (const auto &part : command->read) {
        if (part.kind == RouteKind::None)
            continue;
        int result = 0;
        const int length = readPart(part, 0, &buffer, &result);
        QCOMPARE(result, int(HX_SUCCESS));
        QCOMPARE(length, part.length);
        // A part that fills a record embedded in the first one (the general
        // record inside the overlay record) adds no bytes of its own.
        const bool embedded = &part != &command->read[0] && part.offset + part.length <= command->read[0].length;
        total += embedded ? 0 : length;
    }
    QCOMPARE(total + (id == 8 ? 44 : 0), command->size); // 8 leaves 44 spare bytes after its two services
}

void TestSetwright::savedRecordReadsBackChanged()
{
    const int size = Setwright_RecordSize(SW_GENERAL_CONFIG_INFO);
    QCOMPARE(size, 8812);
    QByteArray original(size, '\0');
    int length = 0;
    QCOMPARE(Setwright_GetRecord(m_login, SW_GENERAL_CONFIG_INFO, 1, original.data(), size, &length, 0),
             int(HX_SUCCESS));
    QByteArray changed = original;
    for (int i = 0; i < size; i += 7)
        changed[i] = char(i & 0xff);
    QVERIFY(changed != original);
    QCOMPARE(Setwright_SaveRecord(m_login, SW_GENERAL_CONFIG_INFO, 1, changed.constData(), size, 0),
             int(HX_SUCCESS));
    QByteArray back(size, '\0');
    QCOMPARE(Setwright_GetRecord(m_login, SW_GENERAL_CONFIG_INFO, 1, back.data(), size, &length, 0),
             int(HX_SUCCESS));
    QCOMPARE(back, changed);
    // The general record belongs to the device: every channel reads the one saved.
    QCOMPARE(Setwright_GetRecord(m_login, SW_GENERAL_CONFIG_INFO, 2, back.data(), size, &length, 0),
             int(HX_SUCCESS));
    QCOMPARE(back, changed);
}

void TestSetwright::savedServiceAndDeviceCommandReadBack()
{
    QByteArray service(264, '\0');
    service.replace(0, 11, "das.example");
    QCOMPARE(Setwright_SaveNetService(m_login, 22, -1, service.constData(), service.size(), 0), int(HX_SUCCESS));
    QByteArray back(264, '\0');
    int length = 0;
    QCOMPARE(Setwright_GetNetService(m_login, 22, -1, back.data(), back.size(), &length, 0), int(HX_SUCCESS));
    QCOMPARE(back, service);

    const char setting[2] = {3, 1};
    QCOMPARE(Hexalon_SetConfig(m_login, 340, -1, setting, 2, 0), int(HX_SUCCESS));
    char read[2] = {0, 0};
    QCOMPARE(Hexalon_GetConfig(m_login, 340, -1, read, 2, &length, 0), int(HX_SUCCESS));
    QCOMPARE(QByteArray(read, 2), QByteArray(setting, 2));

    // The ability block tells a fisheye device, whose fisheye settings give the type.
    QByteArray ability(208, '\0');
    QCOMPARE(Hexalon_GetConfig(m_login, 9, -1, ability.data(), ability.size(), &length, 0), int(HX_SUCCESS));
    QCOMPARE(int(ability[172]), 1);
    QByteArray fisheye(264, '\0');
    QCOMPARE(Hexalon_GetConfig(m_login, 145, 0, fisheye.data(), fisheye.size(), &length, 0), int(HX_SUCCESS));
    int type = 0;
    std::memcpy(&type, fisheye.constData() + 32, 4);
    QVERIFY(type != 0);

    QCOMPARE(Hexalon_SetJson(m_login, "fVideo.Volume", 0, R"({"LeftVolume":10,"RightVolume":90})", 0),
             int(HX_SUCCESS));
    char text[256] = {0};
    QCOMPARE(Hexalon_GetJson(m_login, "fVideo.Volume", 0, text, sizeof(text), 0), int(HX_SUCCESS));
    QCOMPARE(QByteArray(text), QByteArray(R"({"LeftVolume":10,"RightVolume":90})"));
    QCOMPARE(Hexalon_SetJson(m_login, "fVideo.Volume", 0, "{not json", 0), int(HX_ERR_INVALID_PARAM));
}

void TestSetwright::wrongSizesAndInjectedFailuresAreRefused()
{
    QByteArray small(100, '\0');
    int length = 0;
    QCOMPARE(Setwright_GetRecord(m_login, SW_NET_CONFIG_INFO, 0, small.data(), small.size(), &length, 0),
             int(HX_ERR_BUFFER_TOO_SMALL));
    QCOMPARE(Setwright_SaveRecord(m_login, SW_NET_CONFIG_INFO, 0, small.constData(), small.size(), 0),
             int(HX_ERR_INVALID_PARAM));
    QCOMPARE(Setwright_GetRecord(m_login, 9999, 0, small.data(), small.size(), &length, 0),
             int(HX_ERR_INVALID_PARAM));
    Json::Value failure;
    failure["call"] = "config-set";
    failure["code"] = int(HX_ERR_NEEDS_REBOOT);
    QCOMPARE(m_sim.control("fail-next", "dvr", failure)["status"].asInt(), 0);
    QByteArray record(Setwright_RecordSize(SW_NET_CONFIG_INFO), '\0');
    QCOMPARE(Setwright_SaveRecord(m_login, SW_NET_CONFIG_INFO, 0, record.constData(), record.size(), 0),
             int(HX_ERR_NEEDS_REBOOT));
    QCOMPARE(Hexalon_GetLastError(), int(HX_ERR_NEEDS_REBOOT));
    QCOMPARE(Setwright_SaveRecord(m_login, SW_NET_CONFIG_INFO, 0, record.constData(), record.size(), 0),
             int(HX_SUCCESS));
}

QTEST_GUILESS_MAIN(TestSetwright)
#include "TestSetwright.moc"
