// The network SDK stand-ins against a device that sends fields of the wrong
// JSON type, entries that are not objects, sizes past 32 bits and messages
// whose root is not an object. Each must end in a clear answer (refused,
// defaults, entry skipped, connection closed), never in the end of the program.
#include "CFakeWireDevice.h"
#include "DhNet.h"
#include "Hexalon.h"
#include "HikNet.h"

#include <QtTest>

#include <cstdlib>
#include <mutex>

namespace {

constexpr const char *Address = "127.0.0.1";
constexpr int SearchTimeoutMs = 500;
constexpr int EventTimeoutMs = 10000;

// What the stand-ins' callbacks reported, as text.
struct Heard
{
    std::mutex lock;
    QString text;

    void set(const QString &value)
    {
        std::lock_guard<std::mutex> guard(lock);
        if (text.isEmpty())
            text = value;
    }
    void clear()
    {
        std::lock_guard<std::mutex> guard(lock);
        text.clear();
    }
    QString get()
    {
        std::lock_guard<std::mutex> guard(lock);
        return text;
    }
};
Heard g_heard;

QString alarmText(int channel, int state)
{
    return QStringLiteral("alarm channel=%1 state=%2").arg(channel).arg(state);
}

void onHikData(long, int kind, const unsigned char *, int, void *)
{
    g_heard.set(kind == HIKNET_DATA_HEADER ? "data=header" : "data=stream");
}

void onDhAlarm(long, int, int channel, int state, long long, void *)
{
    g_heard.set(alarmText(channel, state));
}

void onHexalonAlarm(long, int, const HexalonAlarmRecord *record, void *)
{
    g_heard.set(alarmText(record->channel, record->state));
}

simwire::Message messageOf(const QByteArray &json, uint16_t type = simwire::Reply)
{
    simwire::Message message;
    message.type = type;
    if (!json.isEmpty())
        simwire::parseJson(json.toStdString(), &message.json);
    if (type == simwire::Data)
        message.payload = "frame";
    return message;
}

QString fileText(const char *name, long long size)
{
    return QStringLiteral("%1:%2").arg(QString::fromUtf8(name)).arg(size);
}

QString channelsText(int channels, const char *serial)
{
    return QStringLiteral("channels=%1 serial=%2").arg(channels).arg(QString::fromUtf8(serial));
}

template<typename Device>
QString devicesText(const Device *devices, int found)
{
    QStringList names;
    for (int i = 0; i < found; ++i)
        names << QString::fromUtf8(devices[i].name);
    return "devices=" + names.join(',');
}

// One family's stand-in, driven the same way for every reply kind; each
// step answers what the operator would be shown, as text.
class Family
{
public:
    virtual ~Family() = default;
    virtual QString login(const CFakeWireDevice &device) = 0;
    virtual QString search() { return "unsupported"; }
    virtual QString live() { return "unsupported"; }
    virtual QString listenForAlarms() { return "unsupported"; }
    virtual QString searchLan(const CFakeWireDevice &) { return "unsupported"; }
};

class Hik : public Family
{
public:
    Hik() { HikNet_Init(nullptr, nullptr); }
    ~Hik() override
    {
        if (m_play >= 0)
            HikNet_StopRealPlay(m_play);
        HikNet_Cleanup();
    }
    QString login(const CFakeWireDevice &device) override
    {
        HikNet_DeviceInfo info{};
        m_user = HikNet_Login(Address, device.tcpPort(), "admin", "pw", &info);
        return m_user < 0 ? "refused" : channelsText(info.analogChannels + info.digitalChannels, info.serial);
    }
    QString search() override
    {
        const HikNet_Time from{2026, 1, 1, 0, 0, 0};
        const HikNet_Time to{2026, 1, 2, 0, 0, 0};
        const long search = HikNet_FindFile(m_user, 1, 0, &from, &to);
        if (search < 0)
            return "refused";
        QStringList files;
        HikNet_FindData data{};
        while (HikNet_FindNextFile(search, &data) == HIKNET_FIND_FILE)
            files << fileText(data.fileName, data.fileSize);
        HikNet_FindClose(search);
        return "files=" + files.join(',');
    }
    QString live() override
    {
        m_play = HikNet_RealPlay(m_user, 1, 0, onHikData, nullptr);
        return m_play < 0 ? "refused" : QString();
    }

private:
    int m_user = -1;
    long m_play = -1;
};

class Dahua : public Family
{
public:
    explicit Dahua(const CFakeWireDevice &device)
    {
        qputenv("DHNET_SEARCH_TARGETS", QByteArray(Address) + ':' + QByteArray::number(device.udpPort()));
        DhNet_Init(nullptr, nullptr);
        DhNet_SetAlarmCallback(onDhAlarm, nullptr);
    }
    ~Dahua() override { DhNet_Cleanup(); }
    QString login(const CFakeWireDevice &device) override
    {
        DhNet_DeviceInfo info{};
        m_login = DhNet_Login(Address, device.tcpPort(), "admin", "pw", &info, nullptr);
        return m_login <= 0 ? "refused" : channelsText(info.channels, info.serial);
    }
    QString search() override
    {
        const DhNet_Time from{2026, 1, 1, 0, 0, 0};
        const DhNet_Time to{2026, 1, 2, 0, 0, 0};
        DhNet_RecordFile files[8]{};
        int count = 0;
        if (!DhNet_QueryRecordFile(m_login, 0, 0, &from, &to, files, 8, &count, 0))
            return "refused";
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << fileText(files[i].fileName, files[i].sizeKB);
        return "files=" + names.join(',');
    }
    QString listenForAlarms() override { return DhNet_StartListen(m_login) ? QString() : "refused"; }
    QString searchLan(const CFakeWireDevice &) override
    {
        DhNet_LanDevice devices[8]{};
        return devicesText(devices, DhNet_SearchDevices(devices, 8, SearchTimeoutMs));
    }

private:
    long m_login = 0;
};

class Maker : public Family
{
public:
    Maker()
    {
        Hexalon_Init(nullptr, nullptr);
        Hexalon_SetAlarmCallback(onHexalonAlarm, nullptr);
    }
    ~Maker() override { Hexalon_Cleanup(); }
    QString login(const CFakeWireDevice &device) override
    {
        HexalonDeviceInfo info{};
        int error = 0;
        m_login = Hexalon_Login(Address, device.tcpPort(), "admin", "pw", &info, &error);
        return m_login <= 0 ? "refused" : channelsText(info.analogChannels + info.digitalChannels, info.serial);
    }
    QString search() override
    {
        HexalonFindCondition condition{0, HX_RECORD_ALL, {2026, 1, 1, 0, 0, 0}, {2026, 1, 2, 0, 0, 0}};
        HexalonRecordFile files[8]{};
        int count = 0;
        if (Hexalon_FindFiles(m_login, &condition, files, 8, &count, 0) != HX_SUCCESS)
            return "refused";
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << fileText(files[i].fileName, files[i].fileSize);
        return "files=" + names.join(',');
    }
    QString listenForAlarms() override
    {
        return Hexalon_StartAlarmListen(m_login) == HX_SUCCESS ? QString() : "refused";
    }
    QString searchLan(const CFakeWireDevice &device) override
    {
        Hexalon_SetSearchTargets((QByteArray(Address) + ':' + QByteArray::number(device.udpPort())).constData());
        HexalonLanDevice devices[8]{};
        return devicesText(devices, Hexalon_SearchLan(devices, 8, SearchTimeoutMs, 0));
    }

private:
    long m_login = 0;
};

std::unique_ptr<Family> familyOf(const QString &name, const CFakeWireDevice &device)
{
    if (name == "hik")
        return std::make_unique<Hik>();
    if (name == "dahua")
        return std::make_unique<Dahua>(device);
    return std::make_unique<Maker>();
}

const QByteArray GoodLogin = R"({"session":"s1","analogChannels":2,"serial":"SN1"})";

// The device's script for one row: the reply kind's op answers with the
// row's message; the login is a good one unless the row is about it.
CFakeWireDevice::Script scriptFor(const QString &kind, const QByteArray &message)
{
    CFakeWireDevice::Script script;
    script["login"] = {messageOf(kind == "login" ? message : GoodLogin)};
    if (kind == "search")
        script["find-files"] = {messageOf(message)};
    if (kind == "live")
        script["live"] = {messageOf({}), messageOf(message, simwire::Data),
                          messageOf(R"({"kind":"header"})", simwire::Data)};
    if (kind == "alarm")
        script["alarm-listen"] = {messageOf({}), messageOf(message, simwire::Event)};
    if (kind == "lan")
        script["search"] = {messageOf(message)};
    return script;
}

// Live data and alarms arrive later: what a callback heard, or "closed"
// when the stand-in dropped the connection that carried a broken message.
QString eventOutcome(const CFakeWireDevice &device)
{
    const QString heard = g_heard.get();
    return !heard.isEmpty() ? heard : device.closedConnections() > 0 ? "closed" : "nothing";
}

} // namespace

class TestDeviceReplies : public QObject
{
    Q_OBJECT

private slots:
    void replyOfTheWrongShapeEndsInAClearAnswer_data();
    void replyOfTheWrongShapeEndsInAClearAnswer();
};

void TestDeviceReplies::replyOfTheWrongShapeEndsInAClearAnswer_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("answer");

    QTest::newRow("hik login, root an array") << "hik" << "login" << QByteArray("[1,2]") << "refused";
    QTest::newRow("hik login, count as text, serial an array")
        << "hik" << "login" << QByteArray(R"({"session":"s","analogChannels":"4","serial":["x"]})")
        << channelsText(0, "");
    QTest::newRow("dahua login, channel sum past int")
        << "dahua" << "login"
        << QByteArray(R"({"session":"s","analogChannels":2,"digitalChannels":2147483647,"serial":7})")
        << channelsText(2147483647, "");
    QTest::newRow("maker login, root a text") << "maker" << "login" << QByteArray(R"("text")") << "refused";
    QTest::newRow("maker login, name an object")
        << "maker" << "login" << QByteArray(R"({"session":"s","analogChannels":3,"name":{"a":1},"serial":"S"})")
        << channelsText(3, "S");

    QTest::newRow("hik search, entries not objects, sizes too large")
        << "hik" << "search"
        << QByteArray(R"({"files":[5,"x",{"name":"a.mp4","sizeKb":18446744073709551615},)"
                      R"({"name":"b.mp4","sizeKb":"12"},{"name":"c.mp4","sizeKb":4194303}]})")
        << "files=" + QStringList{fileText("a.mp4", 4294967295), fileText("b.mp4", 0),
                                  fileText("c.mp4", 4294966272)}.join(',');
    QTest::newRow("dahua search, files an object")
        << "dahua" << "search" << QByteArray(R"({"files":{"name":"a.mp4"}})") << "files=";
    QTest::newRow("dahua search, size past 32 bits")
        << "dahua" << "search" << QByteArray(R"({"files":[{"name":"d.mp4","sizeKb":4294967296,"channel":"1"}]})")
        << "files=" + fileText("d.mp4", 4294967295);
    QTest::newRow("maker search, root an array") << "maker" << "search" << QByteArray("[]") << "refused";
    QTest::newRow("maker search, null entry, size past int")
        << "maker" << "search" << QByteArray(R"({"files":[null,{"name":"e.mp4","sizeKb":4294967296}]})")
        << "files=" + fileText("e.mp4", 2147483647);

    QTest::newRow("hik live, kind an array") << "hik" << "live" << QByteArray(R"({"kind":["header"]})")
                                             << "data=stream";
    QTest::newRow("hik live, root a number") << "hik" << "live" << QByteArray("3") << "closed";

    QTest::newRow("dahua alarm, channel as text")
        << "dahua" << "alarm" << QByteArray(R"({"op":"alarm","channel":"2","state":1})") << alarmText(0, 1);
    QTest::newRow("maker alarm, state an array")
        << "maker" << "alarm" << QByteArray(R"({"op":"alarm","channel":2,"state":[1]})") << alarmText(2, 0);
    QTest::newRow("maker alarm, root an array") << "maker" << "alarm" << QByteArray(R"(["alarm"])") << "closed";

    QTest::newRow("dahua LAN search, entry not an object, port as text")
        << "dahua" << "lan" << QByteArray(R"({"devices":[1,{"name":"cam1","mac":"m1","tcpPort":"80"}]})")
        << "devices=cam1";
    QTest::newRow("maker LAN search, root an array")
        << "maker" << "lan" << QByteArray(R"([{"name":"cam2","mac":"m2"}])") << "devices=";
    QTest::newRow("maker LAN search, name an object")
        << "maker" << "lan"
        << QByteArray(R"({"devices":[{"name":{"x":1},"mac":"m3"},{"name":"cam4","mac":"m4"}]})")
        << "devices=,cam4";
}

void TestDeviceReplies::replyOfTheWrongShapeEndsInAClearAnswer()
{
    QFETCH(QString, family);
    QFETCH(QString, kind);
    QFETCH(QByteArray, message);
    QFETCH(QString, answer);

    g_heard.clear();
    CFakeWireDevice device(scriptFor(kind, message));
    QVERIFY(device.start());
    auto sdk = familyOf(family, device);
    if (kind == "lan") {
        QCOMPARE(sdk->searchLan(device), answer);
        return;
    }
    const QString login = sdk->login(device);
    if (kind == "login") {
        QCOMPARE(login, answer);
        return;
    }
    QCOMPARE(login, channelsText(2, "SN1"));
    if (kind == "search") {
        QCOMPARE(sdk->search(), answer);
        return;
    }
    const QString started = kind == "live" ? sdk->live() : sdk->listenForAlarms();
    QCOMPARE(started, QString());
    QTRY_VERIFY_WITH_TIMEOUT(eventOutcome(device) != "nothing", EventTimeoutMs);
    QCOMPARE(eventOutcome(device), answer);
}

QTEST_GUILESS_MAIN(TestDeviceReplies)
#include "TestDeviceReplies.moc"
