// The device's accounts through the core library against devsim: the
// commands that add, change and delete users and groups, the device's
// refusals as the callers see them, and the account list read back.
#include "DeviceAccessSession.h"
#include "DevsimFixture.h"
#include "SetwrightRecords.h"

#include <cstring>

namespace {

namespace A = AccountRecord;

constexpr const char *Password = "secret";

void putText(QByteArray *record, int offset, const QByteArray &text)
{
    std::memset(record->data() + offset, 0, A::kTextSize);
    std::memcpy(record->data() + offset, text.constData(), size_t(std::min<int>(int(text.size()), A::kTextSize - 1)));
}

void putInt(QByteArray *record, int offset, qint32 value)
{
    std::memcpy(record->data() + offset, &value, 4);
}

QByteArray textAt(const QByteArray &record, int offset)
{
    const QByteArray field = record.mid(offset, A::kTextSize);
    return field.left(int(qstrnlen(field.constData(), A::kTextSize)));
}

qint32 intAt(const QByteArray &record, int offset)
{
    qint32 value = 0;
    std::memcpy(&value, record.constData() + offset, 4);
    return value;
}

QByteArray group(const QByteArray &name, const QByteArray &memo = "team")
{
    QByteArray record(A::kGroupSize, '\0');
    putText(&record, A::kGroupName, name);
    putText(&record, A::kGroupMemo, memo);
    putInt(&record, A::kGroupAuthorityCount, 1);
    putText(&record, A::kGroupAuthorities, "Monitor_01");
    return record;
}

QByteArray user(const QByteArray &name, const QByteArray &groupName, const QByteArray &password = "pw1")
{
    QByteArray record(A::kUserSize, '\0');
    putText(&record, A::kUserName, name);
    putText(&record, A::kUserGroupName, groupName);
    putText(&record, A::kUserPassword, password);
    putInt(&record, A::kUserAuthorityCount, 1);
    putText(&record, A::kUserAuthorities, "Monitor_01");
    return record;
}

QByteArray changedUser(const QByteArray &oldName, const QByteArray &record)
{
    QByteArray request(A::kModifyUserSize, '\0');
    putText(&request, A::kOldName, oldName);
    request.replace(A::kChangedRecord, A::kUserSize, record);
    return request;
}

QByteArray changedGroup(const QByteArray &oldName, const QByteArray &record)
{
    QByteArray request(A::kModifyGroupSize, '\0');
    putText(&request, A::kOldName, oldName);
    request.replace(A::kChangedRecord, A::kGroupSize, record);
    return request;
}

QByteArray passwordChange(const QByteArray &name, const QByteArray &old, const QByteArray &fresh)
{
    QByteArray request(A::kPasswordChangeSize, '\0');
    putText(&request, A::kChangeUserName, name);
    putText(&request, A::kChangeOldPassword, old);
    putText(&request, A::kChangeNewPassword, fresh);
    return request;
}

QStringList userNames(const QByteArray &record)
{
    QStringList names;
    for (int i = 0; i < std::min(intAt(record, A::kUserCount), A::kMaxUsers); ++i)
        names << QString::fromUtf8(textAt(record, A::userAt(i) + A::kUserName));
    return names;
}

QStringList groupNames(const QByteArray &record)
{
    QStringList names;
    for (int i = 0; i < std::min(intAt(record, A::kGroupCount), A::kMaxGroups); ++i)
        names << QString::fromUtf8(textAt(record, A::groupAt(i) + A::kGroupName));
    return names;
}

} // namespace

class TestDeviceAccounts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void seededAccounts();
    void changesAndRefusals_data();
    void changesAndRefusals();
    void userChangeReachesTheDeviceWhole();
    void groupRenameTakesItsUsers();

private:
    QByteArray accounts(int command = 62);

    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=4,password=secret"}};
    std::unique_ptr<DeviceAccessSession> m_session;
    long m_device = 0;
};

void TestDeviceAccounts::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    m_session = std::make_unique<DeviceAccessSession>();
    QVERIFY(m_session->loginOperator());
    m_device = Tavrin_Client_AddDeviceByIP("127.0.0.1", m_sim.port("dvr"), "admin", Password, 0, "dvr", 0, 0, 0, 0);
    QVERIFY(m_device > 0);
    QVERIFY(HostNotes::instance().waitFor(1, 3, m_device));
}

void TestDeviceAccounts::cleanupTestCase()
{
    m_session.reset();
}

QByteArray TestDeviceAccounts::accounts(int command)
{
    QByteArray record(A::kManageSize, 'c');
    if (Tavrin_Client_GetDeviceConfig_V2(m_device, -1, command, record.data(), int(record.size()), 0) <= 0)
        return QByteArray();
    return record;
}

// The administrator in its group with every authority of the device, the
// reserved "default" user, and the same list on a channel's binding.
void TestDeviceAccounts::seededAccounts()
{
    const QByteArray record = accounts(54);
    QCOMPARE(userNames(record), QStringList({"admin", "default", "guest"}));
    QCOMPARE(groupNames(record), QStringList({"admin", "user"}));
    QCOMPARE(textAt(record, A::userAt(0) + A::kUserGroupName), QByteArray("admin"));
    QCOMPARE(textAt(record, A::userAt(0) + A::kUserPassword), QByteArray(Password));
    QCOMPARE(int(record[A::userAt(1) + A::kUserReserved]), 1);
    const int authorities = intAt(record, A::kAuthorityCount);
    QVERIFY(authorities > 8);
    QCOMPARE(intAt(record, A::groupAt(0) + A::kGroupAuthorityCount), authorities);
    QCOMPARE(textAt(record, A::kAuthorityList), QByteArray("Account"));
    QByteArray onChannel(A::kManageSize, '\0');
    QVERIFY(Tavrin_Client_GetDeviceConfig_V2(m_device, 2, 62, onChannel.data(), int(onChannel.size()), 0) > 0);
    QVERIFY(onChannel == record);
}

// The rows run in order against one device: each sees what the rows before
// it changed.
void TestDeviceAccounts::changesAndRefusals_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("users");
    QTest::addColumn<QStringList>("groups");
    const QStringList seededUsers{"admin", "default", "guest"};
    const QStringList withBob = seededUsers + QStringList{"bob"};
    const QStringList seededGroups{"admin", "user"};
    const QStringList withOps = seededGroups + QStringList{"ops"};
    QTest::newRow("group added") << 56 << group("ops") << 1 << seededUsers << withOps;
    QTest::newRow("group twice") << 56 << group("ops") << -1007 << seededUsers << withOps;
    QTest::newRow("user of no group") << 55 << user("bob", "nogroup") << -1010 << seededUsers << withOps;
    QTest::newRow("user added") << 55 << user("bob", "ops") << 1 << withBob << withOps;
    QTest::newRow("user twice") << 55 << user("bob", "user") << -1006 << withBob << withOps;
    QTest::newRow("wrong old password") << 59 << passwordChange("bob", "nope", "pw2") << -1009 << withBob << withOps;
    QTest::newRow("password of nobody") << 59 << passwordChange("carol", "pw1", "pw2") << -1008 << withBob
                                        << withOps;
    QTest::newRow("password changed") << 59 << passwordChange("bob", "pw1", "pw2") << 1 << withBob << withOps;
    QTest::newRow("old password again") << 59 << passwordChange("bob", "pw1", "pw3") << -1009 << withBob << withOps;
    QTest::newRow("change of nobody") << 57 << changedUser("carol", user("carol", "ops")) << -1008 << withBob
                                      << withOps;
    QTest::newRow("reserved renamed") << 57 << changedUser("admin", user("root", "admin")) << -1011 << withBob
                                      << withOps;
    QTest::newRow("renamed onto another") << 57 << changedUser("bob", user("guest", "ops")) << -1006 << withBob
                                          << withOps;
    QTest::newRow("change cut short") << 57 << user("bob", "ops") << -1 << withBob << withOps;
    QTest::newRow("group onto another") << 58 << changedGroup("ops", group("user")) << -1007 << withBob << withOps;
    QTest::newRow("group of nobody") << 58 << changedGroup("nogroup", group("x")) << -1010 << withBob << withOps;
    QTest::newRow("group with users") << 61 << group("ops") << -1013 << withBob << withOps;
    QTest::newRow("reserved deleted") << 60 << user("default", "user") << -1011 << withBob << withOps;
    QTest::newRow("no such group deleted") << 61 << group("nogroup") << -1010 << withBob << withOps;
    QTest::newRow("user deleted") << 60 << user("bob", "ops") << 1 << seededUsers << withOps;
    QTest::newRow("user deleted twice") << 60 << user("bob", "ops") << -1008 << seededUsers << withOps;
    QTest::newRow("group deleted") << 61 << group("ops") << 1 << seededUsers << seededGroups;
    QTest::newRow("delete cut short") << 61 << group("user").left(6400) << -1 << seededUsers << seededGroups;
}

void TestDeviceAccounts::changesAndRefusals()
{
    QFETCH(int, command);
    QFETCH(QByteArray, request);
    QFETCH(int, result);
    QFETCH(QStringList, users);
    QFETCH(QStringList, groups);
    QCOMPARE(Tavrin_Client_SetDeviceConfig_V2(m_device, -1, command, request.constData(), int(request.size())),
             result);
    const QByteArray record = accounts();
    QCOMPARE(userNames(record), users);
    QCOMPARE(groupNames(record), groups);
}

// A user change carries the user's whole record: its flags and the end of
// its authority list reach the device, through the asynchronous form too.
void TestDeviceAccounts::userChangeReachesTheDeviceWhole()
{
    QCOMPARE(Tavrin_Client_SetDeviceConfig_V2(m_device, -1, 55, user("dora", "user").constData(), A::kUserSize), 1);
    QByteArray full = user("dora2", "user");
    putInt(&full, A::kUserAuthorityCount, A::kMaxAuthorities);
    for (int i = 0; i < A::kMaxAuthorities; ++i)
        putText(&full, A::kUserAuthorities + i * A::kTextSize, "Replay_" + QByteArray::number(i));
    full[A::kUserSharable] = 1;
    const QByteArray request = changedUser("dora", full);
    HostNotes::instance().clear();
    QCOMPARE(Tavrin_Client_SetDeviceConfig(m_device, -1, 57, request.constData(), int(request.size())), 1);
    QVERIFY(HostNotes::instance().waitFor(4, 1, m_device));
    const HostNote saved = HostNotes::instance().of(4, 1, m_device).first();
    QCOMPARE(saved.v3, 57);
    QCOMPARE(int(saved.v4), 1);
    const QByteArray record = accounts();
    const int dora = int(userNames(record).indexOf("dora2"));
    QVERIFY(dora >= 0);
    const int at = A::userAt(dora);
    QCOMPARE(int(record[at + A::kUserSharable]), 1);
    QCOMPARE(intAt(record, at + A::kUserAuthorityCount), A::kMaxAuthorities);
    QCOMPARE(textAt(record, at + A::kUserAuthorities + (A::kMaxAuthorities - 1) * A::kTextSize),
             QByteArray("Replay_199"));
    // The change carries no password: the device keeps the one it has.
    QCOMPARE(textAt(record, at + A::kUserPassword), QByteArray("pw1"));
}

void TestDeviceAccounts::groupRenameTakesItsUsers()
{
    QCOMPARE(Tavrin_Client_SetDeviceConfig_V2(m_device, -1, 56, group("night").constData(), A::kGroupSize), 1);
    QCOMPARE(Tavrin_Client_SetDeviceConfig_V2(m_device, -1, 55, user("eve", "night").constData(), A::kUserSize), 1);
    const QByteArray request = changedGroup("night", group("day", "renamed"));
    QCOMPARE(Tavrin_Client_SetDeviceConfig_V2(m_device, -1, 58, request.constData(), int(request.size())), 1);
    const QByteArray record = accounts();
    QVERIFY(groupNames(record).contains("day"));
    QVERIFY(!groupNames(record).contains("night"));
    const int eve = int(userNames(record).indexOf("eve"));
    QVERIFY(eve >= 0);
    QCOMPARE(textAt(record, A::userAt(eve) + A::kUserGroupName), QByteArray("day"));
}

QTEST_MAIN(TestDeviceAccounts)
#include "TestDeviceAccounts.moc"
