#include "CCloudScramble.h"
#include "CloudTestSupport.h"
#include "CloudWire.h"

#include <QtTest>
#include <functional>
#include <numeric>
#include <thread>
#include <vector>

using namespace cloudtest;
using cloudsim::CloudSimAction;
using cloudsim::CloudSimDevice;

using CloudCall = std::function<int32_t()>;
Q_DECLARE_METATYPE(CloudCall)

// Every export against our cloud server on loopback: request bytes, success
// paths with their effect on the server, the server's refusals and their
// mapping, and the readers of the device list, the states and the update offer.
class TestNimbalinkCalls : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void initKeepsServerWhenHostIsMissingOrTooLong();
    void requestHeaderBytes();
    void requestBodies_data();
    void requestBodies();
    void textsAreEscaped();
    void accountCalls();
    void deviceCalls();
    void refusals_data();
    void refusals();
    void resultMapping_data();
    void resultMapping();
    void deviceList();
    void deviceListResultFieldAndLimits();
    void deviceListBadBodiesWriteNothing_data();
    void deviceListBadBodiesWriteNothing();
    void deviceListCutsLongTexts();
    void stateList();
    void singleState();
    void updateOffered();
    void updateNotOfferedOrOtherReply();
    void updatePictureCounts();
    void updateBoundsTextsAndPictures();
    void requestTooLongIsNotSent();
    void concurrentCalls();
    void initDuringCallKeepsThatCallsServer();

private:
    std::vector<OrvantaCloudDeviceEntry> login(const char *user, const char *password, int32_t &result);
    cloudsim::CloudSimRequest lastRequest() const;

    std::unique_ptr<cloudsim::CCloudSim> m_sim;
};

void TestNimbalinkCalls::init()
{
    m_sim = startServer();
    QVERIFY(m_sim);
    auto &accounts = m_sim->accounts();
    accounts.addAccount("alice", "secret1", "alice@example.org");
    accounts.addDevice("alice", {"SN0001", "Front door", "10.0.0.5", "34567", "admin", "pw1"});
    accounts.addDevice("alice", {"SN0002", "Yard", "10.0.0.6", "34567", "viewer", "pw2"});
    accounts.addAccount("bob", "hunter2");
}

void TestNimbalinkCalls::cleanup() { m_sim.reset(); }

std::vector<OrvantaCloudDeviceEntry> TestNimbalinkCalls::login(const char *user, const char *password,
                                                               int32_t &result)
{
    std::vector<OrvantaCloudDeviceEntry> entries(OrvantaMaxCloudDevices);
    result = OrvantaCloudClient_GetDeviceByUserName(reinterpret_cast<char *>(entries.data()), user, password);
    entries.resize(size_t(std::max(result, 0)));
    return entries;
}

cloudsim::CloudSimRequest TestNimbalinkCalls::lastRequest() const
{
    const auto all = m_sim->requests();
    return all.empty() ? cloudsim::CloudSimRequest{} : all.back();
}

void TestNimbalinkCalls::initKeepsServerWhenHostIsMissingOrTooLong()
{
    QCOMPARE(OrvantaCloudClient_Init(nullptr, 1, 5000), -100);
    const std::string tooLong(256, 'h');
    QCOMPARE(OrvantaCloudClient_Init(tooLong.c_str(), 1, 5000), -100);
    QCOMPARE(OrvantaCloudClient_UserCheckValid("alice"), 1); // still our server

    const std::string longest(255, 'h');
    QCOMPARE(OrvantaCloudClient_Init(longest.c_str(), 1, 5000), 1);
    QCOMPARE(OrvantaCloudClient_Init("127.0.0.1", m_sim->port(), 5000), 1);
    QCOMPARE(OrvantaCloudClient_UserCheckValid("alice"), 1);
}

void TestNimbalinkCalls::requestHeaderBytes()
{
    QCOMPARE(OrvantaCloudClient_UserCheckValid("U"), -21); // no such account
    const auto request = lastRequest();
    const QByteArray body = "<CheckUserMessage>\n    <UserName>U</UserName>\n</CheckUserMessage>\n";
    QCOMPARE(QByteArray::fromStdString(request.body), body);

    const QByteArray header = QByteArray::fromStdString(request.header);
    QCOMPARE(header.size(), 44);
    const uint8_t length = uint8_t(body.size());
    const QByteArray first16("\x66\x00\x00\x00" "\x0A\x14\x00\x00", 8);
    QCOMPARE(header.left(8), first16); // kind 102, message 5130
    QCOMPARE(header.mid(8, 4), QByteArray("\x00\x00\x00\x00", 4).replace(0, 1, QByteArray(1, char(length))));
    QCOMPARE(header.mid(12, 4), QByteArray(4, '\0'));
    QCOMPARE(header.mid(16, 4), QByteArray("\x67\x00\x00\x00", 4)); // the check record's kind 103
    const auto check = nimbalink::CloudCheckRecord::read(reinterpret_cast<const unsigned char *>(header.constData()) + 16);
    QCOMPARE(nimbalink::CCloudScramble::variantOf(check.selector),
             nimbalink::CCloudScramble::variantFor(nimbalink::MsgCheckUser));
    QVERIFY(request.checkPassed);
    QCOMPARE(m_sim->rejectedCount(), 0);
    QCOMPARE(m_sim->peerCheckCount(), 1);

    // The record that opened the peer check: kind 103, the selector, zeros elsewhere.
    const QByteArray offer = QByteArray::fromStdString(m_sim->checkOffers().at(0));
    QCOMPARE(offer.size(), 28);
    QCOMPARE(offer.left(4), QByteArray("\x67\x00\x00\x00", 4));
    QCOMPARE(offer.mid(4, 18), QByteArray(18, '\0'));
    QCOMPARE(offer.mid(22, 2), header.mid(38, 2)); // the server echoed the selector
    QCOMPARE(offer.mid(24, 4), QByteArray(4, '\0'));
}

void TestNimbalinkCalls::requestBodies_data()
{
    QTest::addColumn<CloudCall>("call");
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("register") << CloudCall([] { return OrvantaCloudClient_UserRegister("carol", "pw", "c@x"); })
                              << 5050
                              << QByteArray("<RegisterMessage>\n    <UserName>carol</UserName>\n    <Password>pw</Password>\n"
                                            "    <Email>c@x</Email>\n</RegisterMessage>\n");
    QTest::newRow("change password")
        << CloudCall([] { return OrvantaCloudClient_ChangePsw("bob", "hunter2", "new"); }) << 5060
        << QByteArray("<ChangePswMessage>\n    <UserName>bob</UserName>\n    <OldPassword>hunter2</OldPassword>\n"
                      "    <NewPassword>new</NewPassword>\n</ChangePswMessage>\n");
    QTest::newRow("restore password") << CloudCall([] { return OrvantaCloudClient_RestorePsw("bob", ""); })
                                      << 5120
                                      << QByteArray("<RestorePswMessage>\n    <UserName>bob</UserName>\n"
                                                    "    <NewPassword></NewPassword>\n</RestorePswMessage>\n");
    QTest::newRow("add device")
        << CloudCall([] { return OrvantaCloudClient_AddDevice(deviceRecord("SN9", "Gate"), "alice", "secret1"); })
        << 5070
        << QByteArray("<AddDeviceMessage>\n    <UserName>alice</UserName>\n    <Password>secret1</Password>\n"
                      "    <Devmac>SN9</Devmac>\n    <Devname>Gate</Devname>\n    <Devip>192.168.1.20</Devip>\n"
                      "    <devPort>34567</devPort>\n    <loginName>admin</loginName>\n"
                      "    <loginPsw>devpass</loginPsw>\n</AddDeviceMessage>\n");
    QTest::newRow("change device") << CloudCall([] {
        OrvantaCloudDeviceEntry e{};
        setText(e.DeviceID, "SN0001");
        setText(e.Alias, "Porch");
        setText(e.LoginName, "admin");
        setText(e.LoginPsw, "pw9");
        return OrvantaCloudClient_ChangeDevInfo(&e, "alice", "secret1");
    }) << 5090
                                   << QByteArray("<ChangeDeviceMessage>\n    <UserName>alice</UserName>\n"
                                                 "    <Password>secret1</Password>\n    <Devmac>SN0001</Devmac>\n"
                                                 "    <Devname>Porch</Devname>\n    <loginName>admin</loginName>\n"
                                                 "    <loginPsw>pw9</loginPsw>\n</ChangeDeviceMessage>\n");
    QTest::newRow("delete device")
        << CloudCall([] { return OrvantaCloudClient_DeleteDevice("SN0002", "alice", "secret1"); }) << 5100
        << QByteArray("<DeleteDeviceMessage>\n    <UserName>alice</UserName>\n    <Password>secret1</Password>\n"
                      "    <Devmac>SN0002</Devmac>\n</DeleteDeviceMessage>\n");
    QTest::newRow("copy device")
        << CloudCall([] { return OrvantaCloudClient_CopyDeviceInfo("SN0001", "alice", "bob", "Shared"); }) << 5140
        << QByteArray("<CopyDevInfoMessage>\n    <SrcUser>alice</SrcUser>\n    <DestUser>bob</DestUser>\n"
                      "    <Devmac>SN0001</Devmac>\n    <DevName>Shared</DevName>\n</CopyDevInfoMessage>\n");
    QTest::newRow("login") << CloudCall([] {
        std::vector<char> out(18000);
        return OrvantaCloudClient_GetDeviceByUserName(out.data(), "alice", "secret1");
    }) << 5030 << QByteArray("<LoginMessage>\n    <UserName>alice</UserName>\n    <Password>secret1</Password>\n</LoginMessage>\n");
    QTest::newRow("update, one picture") << CloudCall([] {
        OrvantaUpdateTestRecord r{};
        setText(r.AppVision, "1.20.7.15");
        OrvantaUpdatePictureEntry pic{};
        setText(pic.PicName, "logo.png");
        setText(pic.PicTime, "2024-01-01");
        return OrvantaCloudClient_TestUpdate(&r, &pic, 1);
    }) << 5110
                                         << QByteArray("<UpdateMessage>\n    <AppUpdate>\n        <AppVision>1.20.7.15</AppVision>\n"
                                                       "    </AppUpdate>\n    <PicUpdate PicCount=\"1\">\n        <Pic>\n"
                                                       "            <PicName>logo.png</PicName>\n"
                                                       "            <PicTime>2024-01-01</PicTime>\n        </Pic>\n"
                                                       "    </PicUpdate>\n</UpdateMessage>\n");
    QTest::newRow("update, no picture") << CloudCall([] {
        OrvantaUpdateTestRecord r{};
        setText(r.AppVision, "1.0");
        return OrvantaCloudClient_TestUpdate(&r, nullptr, 0);
    }) << 5110
                                        << QByteArray("<UpdateMessage>\n    <AppUpdate>\n        <AppVision>1.0</AppVision>\n"
                                                      "    </AppUpdate>\n    <PicUpdate PicCount=\"0\" />\n</UpdateMessage>\n");
}

void TestNimbalinkCalls::requestBodies()
{
    QFETCH(CloudCall, call);
    QFETCH(int, messageId);
    QFETCH(QByteArray, body);

    const int32_t result = call();
    QVERIFY2(result >= 0, qPrintable(QString::number(result)));
    const auto request = lastRequest();
    QCOMPARE(request.messageId, messageId);
    QCOMPARE(QByteArray::fromStdString(request.body), body);
    QCOMPARE(nimbalink::readInt32(request.header.data() + 8), int32_t(body.size()));
    QVERIFY(request.checkPassed);
    QVERIFY(wellFormed(request.body));
}

void TestNimbalinkCalls::textsAreEscaped()
{
    const char *user = "a&b&#x41;<>\"'\t\x7F\xC3\xA9&#xZZ;";
    QCOMPARE(OrvantaCloudClient_UserCheckValid(user), -21);
    const auto request = lastRequest();
    const QByteArray expected = "<CheckUserMessage>\n    <UserName>a&amp;b&#x41;&lt;&gt;&quot;&apos;&#x09;&#x7F;"
                                "\xC3\xA9&amp;#xZZ;</UserName>\n</CheckUserMessage>\n";
    QCOMPARE(QByteArray::fromStdString(request.body), expected);
    QVERIFY(wellFormed(request.body));
}

void TestNimbalinkCalls::accountCalls()
{
    QCOMPARE(OrvantaCloudClient_UserCheckValid("carol"), -21);
    QCOMPARE(OrvantaCloudClient_UserRegister("carol", "first", "carol@example.org"), 1);
    QCOMPARE(OrvantaCloudClient_UserCheckValid("carol"), 1);
    QCOMPARE(m_sim->accounts().account("carol")->email, std::string("carol@example.org"));

    QCOMPARE(OrvantaCloudClient_ChangePsw("carol", "first", "second"), 1);
    QCOMPARE(m_sim->accounts().account("carol")->password, std::string("second"));
    QCOMPARE(OrvantaCloudClient_RestorePsw("carol", "third"), 1);
    QCOMPARE(m_sim->accounts().account("carol")->password, std::string("third"));

    int32_t result = 0;
    login("carol", "third", result);
    QCOMPARE(result, 0); // an account without devices
}

void TestNimbalinkCalls::deviceCalls()
{
    QCOMPARE(OrvantaCloudClient_AddDevice(deviceRecord("SN0003", "Garage"), "alice", "secret1"), 1);
    auto alice = *m_sim->accounts().account("alice");
    QCOMPARE(alice.devices.size(), size_t(3));
    const CloudSimDevice &added = alice.devices.back();
    QCOMPARE(added.id, std::string("SN0003"));
    QCOMPARE(added.alias, std::string("Garage"));
    QCOMPARE(added.ip, std::string("192.168.1.20"));
    QCOMPARE(added.port, std::string("34567"));
    QCOMPARE(added.loginName, std::string("admin"));
    QCOMPARE(added.loginPsw, std::string("devpass"));

    OrvantaCloudDeviceEntry change{};
    setText(change.DeviceID, "SN0003");
    setText(change.Alias, "Carport");
    setText(change.LoginName, "root");
    setText(change.LoginPsw, "pw3");
    QCOMPARE(OrvantaCloudClient_ChangeDevInfo(&change, "alice", "secret1"), 1);

    int32_t result = 0;
    auto entries = login("alice", "secret1", result);
    QCOMPARE(result, 3);
    QCOMPARE(text(entries[2].DeviceID), QByteArray("SN0003"));
    QCOMPARE(text(entries[2].Alias), QByteArray("Carport"));
    QCOMPARE(text(entries[2].LoginName), QByteArray("root"));
    QCOMPARE(text(entries[2].LoginPsw), QByteArray("pw3"));

    QCOMPARE(OrvantaCloudClient_CopyDeviceInfo("SN0003", "alice", "bob", "From Alice"), 1);
    QCOMPARE(m_sim->accounts().account("bob")->devices.at(0).alias, std::string("From Alice"));

    QCOMPARE(OrvantaCloudClient_DeleteDevice("SN0003", "alice", "secret1"), 1);
    QCOMPARE(m_sim->accounts().account("alice")->devices.size(), size_t(2));
}

void TestNimbalinkCalls::refusals_data()
{
    QTest::addColumn<CloudCall>("call");
    QTest::addColumn<int>("expected");

    const auto add = [](const char *user, const char *password, const char *id) {
        return CloudCall([=] { return OrvantaCloudClient_AddDevice(deviceRecord(id, "x"), user, password); });
    };
    const auto change = [](const char *user, const char *password, const char *id) {
        return CloudCall([=] {
            OrvantaCloudDeviceEntry e{};
            setText(e.DeviceID, id);
            setText(e.LoginName, "admin");
            return OrvantaCloudClient_ChangeDevInfo(&e, user, password);
        });
    };
    const auto login = [](const char *user, const char *password) {
        return CloudCall([=] {
            std::vector<char> out(18000);
            return OrvantaCloudClient_GetDeviceByUserName(out.data(), user, password);
        });
    };
    QTest::newRow("login, wrong password") << login("alice", "bad") << -22;
    QTest::newRow("login, no account") << login("nobody", "x") << -21;
    QTest::newRow("register, account exists") << CloudCall([] { return OrvantaCloudClient_UserRegister("bob", "a", "b"); }) << -23;
    QTest::newRow("register, no name") << CloudCall([] { return OrvantaCloudClient_UserRegister("", "a", "b"); }) << -28;
    QTest::newRow("check, no account") << CloudCall([] { return OrvantaCloudClient_UserCheckValid("nobody"); }) << -21;
    QTest::newRow("change password, wrong") << CloudCall([] { return OrvantaCloudClient_ChangePsw("bob", "bad", "n"); }) << -22;
    QTest::newRow("change password, no account") << CloudCall([] { return OrvantaCloudClient_ChangePsw("nobody", "a", "n"); }) << -21;
    QTest::newRow("restore password, no account") << CloudCall([] { return OrvantaCloudClient_RestorePsw("nobody", "n"); }) << -21;
    QTest::newRow("add, wrong password") << add("alice", "bad", "SN7") << -22;
    QTest::newRow("add, no account") << add("nobody", "x", "SN7") << -21;
    QTest::newRow("add, already there") << add("alice", "secret1", "SN0001") << -25;
    QTest::newRow("add, no serial") << add("alice", "secret1", "") << -28;
    QTest::newRow("change, wrong password") << change("alice", "bad", "SN0001") << -22;
    QTest::newRow("change, no account") << change("nobody", "x", "SN0001") << -21;
    QTest::newRow("change, unknown device") << change("alice", "secret1", "SN7") << -27;
    QTest::newRow("delete, wrong password") << CloudCall([] { return OrvantaCloudClient_DeleteDevice("SN0001", "alice", "bad"); }) << -22;
    QTest::newRow("delete, no account") << CloudCall([] { return OrvantaCloudClient_DeleteDevice("SN0001", "nobody", "x"); }) << -21;
    QTest::newRow("delete, unknown device") << CloudCall([] { return OrvantaCloudClient_DeleteDevice("SN7", "alice", "secret1"); }) << -27;
    QTest::newRow("copy, no source account") << CloudCall([] { return OrvantaCloudClient_CopyDeviceInfo("SN0001", "nobody", "bob", "n"); }) << -21;
    QTest::newRow("copy, no destination account") << CloudCall([] { return OrvantaCloudClient_CopyDeviceInfo("SN0001", "alice", "nobody", "n"); }) << -21;
    QTest::newRow("copy, unknown device") << CloudCall([] { return OrvantaCloudClient_CopyDeviceInfo("SN7", "alice", "bob", "n"); }) << -27;
}

void TestNimbalinkCalls::refusals()
{
    QFETCH(CloudCall, call);
    QFETCH(int, expected);
    QCOMPARE(call(), expected);
    // The server's data is unchanged by a refusal.
    QCOMPARE(m_sim->accounts().account("alice")->devices.size(), size_t(2));
    QCOMPARE(m_sim->accounts().account("alice")->password, std::string("secret1"));
    QCOMPARE(m_sim->accounts().account("bob")->password, std::string("hunter2"));
}

void TestNimbalinkCalls::resultMapping_data()
{
    QTest::addColumn<int>("replyId");
    QTest::addColumn<int>("serverResult");
    QTest::addColumn<int>("expected");
    const struct { int id, result, expected; } rows[] = {
        {5131, 1, 1},      {5131, -1, -21},   {5131, -2, -22},  {5131, -3, -23},  {5131, -4, -26},
        {5131, -5, -25},   {5131, -6, -26},   {5131, -7, -27},  {5131, -8, -28},  {5131, -9, -21},
        {5131, -10, -29},  {5131, -101, -31}, {5131, 0, -26},   {5131, 2, -26},   {5151, 1, 1},
        {5051, -9, -21},   {5141, 1, 1},      {5031, 1, -6},    {5111, 1, -6},    {5130, 1, -6},
        {0, 1, -6},
    };
    for (const auto &r : rows)
        QTest::addRow("id %d result %d", r.id, r.result) << r.id << r.result << r.expected;
}

void TestNimbalinkCalls::resultMapping()
{
    QFETCH(int, replyId);
    QFETCH(int, serverResult);
    QFETCH(int, expected);
    m_sim->scriptRequest(overrideReply(replyId, serverResult));
    QCOMPARE(OrvantaCloudClient_UserCheckValid("alice"), expected);
}

void TestNimbalinkCalls::deviceList()
{
    int32_t result = 0;
    const auto entries = login("alice", "secret1", result);
    QCOMPARE(result, 2);
    QCOMPARE(text(entries[0].DeviceID), QByteArray("SN0001"));
    QCOMPARE(text(entries[0].Alias), QByteArray("Front door"));
    QCOMPARE(text(entries[0].LoginName), QByteArray("admin"));
    QCOMPARE(text(entries[0].LoginPsw), QByteArray("pw1"));
    QCOMPARE(text(entries[1].DeviceID), QByteArray("SN0002"));
    QCOMPARE(text(entries[1].LoginName), QByteArray("viewer"));

    // The root may have any name; an empty Alias stays empty.
    m_sim->scriptRequest(overrideReply(std::nullopt, 0,
                                       "<?xml version=\"1.0\"?><Whatever><Device><DeviceID>D1</DeviceID><Alias/>"
                                       "<LoginName>u</LoginName></Device><Other/></Whatever>"));
    const auto other = login("alice", "secret1", result);
    QCOMPARE(result, 1);
    QCOMPARE(text(other[0].DeviceID), QByteArray("D1"));
    QCOMPARE(text(other[0].Alias), QByteArray());
    QCOMPARE(text(other[0].LoginPsw), QByteArray());
}

void TestNimbalinkCalls::deviceListResultFieldAndLimits()
{
    std::vector<char> out(sizeof(OrvantaCloudDeviceEntry) * 101, char(0xAB));
    m_sim->scriptRequest(overrideReply(std::nullopt, 3));
    QCOMPARE(OrvantaCloudClient_GetDeviceByUserName(out.data(), "alice", "secret1"), 0);
    QVERIFY(std::all_of(out.begin(), out.end(), [](char c) { return c == char(0xAB); }));

    m_sim->scriptRequest(overrideReply(std::nullopt, 1));
    QCOMPARE(OrvantaCloudClient_GetDeviceByUserName(out.data(), "alice", "secret1"), -21);
    m_sim->scriptRequest(overrideReply(std::nullopt, 2));
    QCOMPARE(OrvantaCloudClient_GetDeviceByUserName(out.data(), "alice", "secret1"), -22);

    // 150 devices give 100 entries and not one byte more.
    for (int i = 0; i < 150; ++i)
        m_sim->accounts().addDevice("bob", {"B" + std::to_string(i), "n", {}, {}, "u", "p"});
    QCOMPARE(OrvantaCloudClient_GetDeviceByUserName(out.data(), "bob", "hunter2"), 100);
    const auto *entries = reinterpret_cast<const OrvantaCloudDeviceEntry *>(out.data());
    QCOMPARE(text(entries[99].DeviceID), QByteArray("B99"));
    QVERIFY(std::all_of(out.begin() + 18000, out.end(), [](char c) { return c == char(0xAB); }));
}

void TestNimbalinkCalls::deviceListBadBodiesWriteNothing_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("third device without LoginName")
        << QByteArray("<LoginMessage><Device><LoginName>a</LoginName></Device><Device><LoginName>b</LoginName></Device>"
                      "<Device><DeviceID>c</DeviceID></Device></LoginMessage>");
    QTest::newRow("empty body") << QByteArray();
    QTest::newRow("not XML") << QByteArray("garbage <<< &&&");
    QTest::newRow("cut short") << QByteArray("<LoginMessage><Device><DeviceID>a</DeviceID><LoginName>a</Lo");
}

void TestNimbalinkCalls::deviceListBadBodiesWriteNothing()
{
    QFETCH(QByteArray, body);
    std::vector<char> out(18000, char(0x5A));
    m_sim->scriptRequest(overrideReply(std::nullopt, 0, body.toStdString()));
    QCOMPARE(OrvantaCloudClient_GetDeviceByUserName(out.data(), "alice", "secret1"), -1);
    QVERIFY(std::all_of(out.begin(), out.end(), [](char c) { return c == char(0x5A); }));
}

void TestNimbalinkCalls::deviceListCutsLongTexts()
{
    const std::string longId(50, 'I');
    const std::string longAlias = std::string(126, 'a') + "\xC3\xA9\xC3\xA9"; // a two-byte character across the end
    m_sim->accounts().addDevice("bob", {longId, longAlias, {}, {}, std::string(40, 'n'), std::string(40, 'p')});
    int32_t result = 0;
    const auto entries = login("bob", "hunter2", result);
    QCOMPARE(result, 1);
    QCOMPARE(text(entries[0].DeviceID), QByteArray(19, 'I'));
    QCOMPARE(text(entries[0].Alias), QByteArray(126, 'a')); // the split character is left out whole
    QCOMPARE(text(entries[0].LoginName), QByteArray(15, 'n'));
    QCOMPARE(text(entries[0].LoginPsw), QByteArray(15, 'p'));
}

void TestNimbalinkCalls::stateList()
{
    m_sim->accounts().setDeviceState("SN0001", '1');
    m_sim->accounts().setDeviceState("SN0002", '0');
    const char *ids[] = {"SN0001", "SN9999", "SN0002", "SN0001"};
    char states[4] = {7, 7, 7, 7};
    QCOMPARE(OrvantaCloudClient_GetDevicesState(ids, 4, states, 0, 0), 0);
    QCOMPARE(states[0], '1');
    QCOMPARE(states[1], char(0xFF));
    QCOMPARE(states[2], '0');
    QCOMPARE(states[3], char(0xFF)); // a repeated ID gets the state in its first place only
    const auto request = lastRequest();
    QCOMPARE(nimbalink::readInt32(request.header.data() + 8), 0);
    QCOMPARE(QByteArray::fromStdString(request.body),
             QByteArray("\x04\x00\x00\x00" "SN0001**SN9999**SN0002**SN0001**", 36));

    // Kind word 102: not a state list, whatever it holds.
    CloudSimAction wrongKind = overrideReply(std::nullopt, std::nullopt);
    wrongKind.kindWord = 102;
    m_sim->scriptRequest(wrongKind);
    std::memset(states, 7, sizeof states);
    QCOMPARE(OrvantaCloudClient_GetDevicesState(ids, 4, states, 0, 0), -1);
    QVERIFY(std::all_of(states, states + 4, [](char c) { return c == char(0xFF); }));

    // A list longer than the request buffer is cut at the first ID that does not fit.
    std::vector<std::string> many(1000);
    std::vector<const char *> manyIds;
    for (size_t i = 0; i < many.size(); ++i) {
        many[i] = "DEV" + std::to_string(100000 + i);
        manyIds.push_back(many[i].c_str());
    }
    std::vector<char> manyStates(many.size());
    m_sim->accounts().setDeviceState(many[3], '1');
    QCOMPARE(OrvantaCloudClient_GetDevicesState(manyIds.data(), int32_t(many.size()), manyStates.data(), 0, 0), 0);
    const auto big = lastRequest();
    QCOMPARE(nimbalink::readInt32(big.body.data()), 1000);
    QCOMPARE(big.body.size(), size_t(4 + 11 * 740)); // 48 + 740 * 11 <= 8192 < 48 + 741 * 11
    QCOMPARE(manyStates[3], '1');
    QCOMPARE(manyStates[999], char(0xFF));
}

void TestNimbalinkCalls::singleState()
{
    m_sim->accounts().setDeviceState("SN0001", '0');
    m_sim->accounts().setDeviceState("SN0002", '1');
    QCOMPARE(OrvantaCloudClient_GetDeviceState("SN0001", 0, 0), 0);
    QCOMPARE(QByteArray::fromStdString(lastRequest().body), QByteArray("SN0001"));
    QCOMPARE(nimbalink::readInt32(lastRequest().header.data() + 4), 5020);
    QCOMPARE(OrvantaCloudClient_GetDeviceState("SN0002", 0, 0), 1);
    QCOMPARE(OrvantaCloudClient_GetDeviceState("SN7777", 0, 0), -1); // no "**" in the reply
}

void TestNimbalinkCalls::updateOffered()
{
    m_sim->accounts().setUpdateOffer({"2.0.1", "http://updates.example/app-2.0.1.tar", "first line;second line",
                                      {{"logo.png", "2025-06-01", "http://updates.example/logo.png"}}});
    OrvantaUpdateTestRecord record{};
    setText(record.AppVision, "1.20.7.15");
    OrvantaUpdatePictureEntry pics[2]{};
    setText(pics[0].PicName, "logo.png");
    setText(pics[0].PicTime, "2024-01-01");
    setText(pics[1].PicName, "splash.png");
    setText(pics[1].PicTime, "2024-02-02");
    QCOMPARE(OrvantaCloudClient_TestUpdate(&record, pics, 2), 0);
    QCOMPARE(record.updateFlag, 1);
    QCOMPARE(text(record.AppVision), QByteArray("2.0.1"));
    QCOMPARE(text(record.AppDownPath), QByteArray("http://updates.example/app-2.0.1.tar"));
    QCOMPARE(text(record.AppUpdateTip), QByteArray("first line\nsecond line"));
    QCOMPARE(pics[0].flag, 1);
    QCOMPARE(text(pics[0].PicTime), QByteArray("2025-06-01"));
    QCOMPARE(text(pics[0].PicDownPath), QByteArray("http://updates.example/logo.png"));
    QCOMPARE(pics[1].flag, 0);
    QCOMPARE(text(pics[1].PicTime), QByteArray("2024-02-02")); // kept as sent
}

void TestNimbalinkCalls::updateNotOfferedOrOtherReply()
{
    OrvantaUpdateTestRecord record{};
    record.updateFlag = 9;
    setText(record.AppVision, "1.20.7.15");
    setText(record.AppDownPath, "kept");
    QCOMPARE(OrvantaCloudClient_TestUpdate(&record, nullptr, 0), 0);
    QCOMPARE(record.updateFlag, 0);
    QCOMPARE(text(record.AppVision), QByteArray("1.20.7.15"));
    QCOMPARE(text(record.AppDownPath), QByteArray("kept"));

    // A reply of another id leaves everything as it was.
    m_sim->accounts().setUpdateOffer({"3.0", "p", "t", {}});
    m_sim->scriptRequest(overrideReply(5051, std::nullopt));
    record.updateFlag = 9;
    QCOMPARE(OrvantaCloudClient_TestUpdate(&record, nullptr, 0), 0);
    QCOMPARE(record.updateFlag, 9);
    QCOMPARE(text(record.AppVision), QByteArray("1.20.7.15"));
}

void TestNimbalinkCalls::updatePictureCounts()
{
    const auto reply = [](int declared, int present) {
        std::string body = "<UpdateMessage><AppUpdate><AppSignUpdate>0</AppSignUpdate></AppUpdate><PicUpdate Any=\""
                           + std::to_string(declared) + "\">";
        for (int i = 0; i < present; ++i)
            body += "<Pic><PicName>P" + std::to_string(i) + "</PicName><PicSignUpdate>1</PicSignUpdate>"
                    "<PicTime>T</PicTime><PicDownPath>D</PicDownPath></Pic>";
        return overrideReply(std::nullopt, std::nullopt, body + "</PicUpdate></UpdateMessage>");
    };
    OrvantaUpdateTestRecord record{};
    OrvantaUpdatePictureEntry pics[4]{};
    m_sim->scriptRequest(reply(2, 3));
    QCOMPARE(OrvantaCloudClient_TestUpdate(&record, pics, 4), 0);
    QCOMPARE(text(pics[1].PicName), QByteArray("P1"));
    QCOMPARE(pics[1].flag, 1);
    QCOMPARE(text(pics[2].PicName), QByteArray()); // the third is not read

    std::memset(pics, 0, sizeof pics);
    m_sim->scriptRequest(reply(3, 1));
    QCOMPARE(OrvantaCloudClient_TestUpdate(&record, pics, 4), 0);
    QCOMPARE(text(pics[0].PicName), QByteArray("P0"));
    QCOMPARE(text(pics[1].PicName), QByteArray());
}

void TestNimbalinkCalls::updateBoundsTextsAndPictures()
{
    std::string body = "<UpdateMessage><AppUpdate><AppSignUpdate>1</AppSignUpdate><AppVision>" + std::string(100, 'v')
                       + "</AppVision><AppDownPath>" + std::string(500, 'd') + "</AppDownPath><AppUpdateTip>"
                       + std::string(3000, ';') + "</AppUpdateTip></AppUpdate><PicUpdate PicCount=\"5\">";
    for (int i = 0; i < 5; ++i)
        body += "<Pic><PicName>" + std::string(200, 'n') + "</PicName><PicSignUpdate>1</PicSignUpdate><PicTime>"
                + std::string(90, 't') + "</PicTime><PicDownPath>" + std::string(2000, 'p') + "</PicDownPath></Pic>";
    body += "</PicUpdate></UpdateMessage>";
    m_sim->scriptRequest(overrideReply(std::nullopt, std::nullopt, body));

    OrvantaUpdateTestRecord record{};
    OrvantaUpdatePictureEntry pics[3];
    std::memset(pics, 0x5A, sizeof pics);
    QCOMPARE(OrvantaCloudClient_TestUpdate(&record, pics, 1), 0); // room for one picture only
    QCOMPARE(text(record.AppVision), QByteArray(31, 'v'));
    QCOMPARE(text(record.AppDownPath), QByteArray(127, 'd'));
    QCOMPARE(text(record.AppUpdateTip), QByteArray(1023, '\n'));
    QCOMPARE(text(pics[0].PicName), QByteArray(63, 'n'));
    QCOMPARE(text(pics[0].PicTime), QByteArray(31, 't'));
    QCOMPARE(text(pics[0].PicDownPath), QByteArray(1023, 'p'));
    const auto *untouched = reinterpret_cast<const char *>(&pics[1]);
    QVERIFY(std::all_of(untouched, untouched + 2 * sizeof(OrvantaUpdatePictureEntry),
                        [](char c) { return c == 0x5A; }));
}

void TestNimbalinkCalls::requestTooLongIsNotSent()
{
    std::vector<OrvantaUpdatePictureEntry> pics(64);
    for (auto &p : pics) {
        std::memset(p.PicName, 'n', sizeof p.PicName - 1);
        std::memset(p.PicTime, 't', sizeof p.PicTime - 1);
    }
    OrvantaUpdateTestRecord record{};
    QCOMPARE(OrvantaCloudClient_TestUpdate(&record, pics.data(), 64), -1);
    QCOMPARE(m_sim->peerCheckCount(), 0);

    // A body over the 980 bytes the original buffer had still goes out whole.
    QCOMPARE(OrvantaCloudClient_TestUpdate(&record, pics.data(), 8), 0);
    QVERIFY(lastRequest().body.size() > 980);
    QVERIFY(wellFormed(lastRequest().body));
}

void TestNimbalinkCalls::concurrentCalls()
{
    constexpr int threads = 8;
    std::vector<int> failures(threads, 0);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t, &failures] {
            for (int i = 0; i < 5; ++i) {
                std::vector<char> out(18000);
                if (OrvantaCloudClient_GetDeviceByUserName(out.data(), "alice", "secret1") != 2)
                    ++failures[size_t(t)];
                if (OrvantaCloudClient_UserCheckValid("bob") != 1)
                    ++failures[size_t(t)];
            }
        });
    }
    for (auto &w : workers)
        w.join();
    QCOMPARE(std::accumulate(failures.begin(), failures.end(), 0), 0);
    QCOMPARE(m_sim->rejectedCount(), 0);
}

// A call takes the server setting once: an Init while it runs (the core library
// points the client at the update server before an update test) must not send
// its request to the other server.
void TestNimbalinkCalls::initDuringCallKeepsThatCallsServer()
{
    auto updateServer = std::make_unique<cloudsim::CCloudSim>();
    QVERIFY(updateServer->start());
    CloudSimAction slowCheck;
    slowCheck.delayMs = 500;
    m_sim->scriptPeerCheck(slowCheck);

    int32_t result = 0;
    std::thread call([&] {
        result = OrvantaCloudClient_DeleteDevice("SN0002", "alice", "secret1");
    });
    QVERIFY(m_sim->waitForPeerChecks(1, 10000));
    QCOMPARE(OrvantaCloudClient_Init("127.0.0.1", updateServer->port(), 5000), 1);
    call.join();
    QCOMPARE(result, 1);
    QCOMPARE(m_sim->accounts().account("alice")->devices.size(), size_t(1));
    QVERIFY(updateServer->requests().empty());
    QCOMPARE(updateServer->peerCheckCount(), 0);
}

QTEST_GUILESS_MAIN(TestNimbalinkCalls)
#include "TestNimbalinkCalls.moc"
