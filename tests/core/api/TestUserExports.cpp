#include "CDataCenter.h"
#include "CIniFile.h"
#include "ClientSession.h"
#include "TextField.h"

#include <QDir>
#include <QRegularExpression>

class TestUserExports : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loginResults_data();
    void loginResults();
    void loginMakesDataFolderAndAnnouncesOnce();
    void userManagementResults_data();
    void userManagementResults();
    void operatorMayNotManageUsers();
    void rightsBits();
    void editedAccountLogsInWithNewPassword();
    void usersSurviveRestart();
    void passwordsAreEncipheredInUsersDb();
    void damagedPasswordLocksAccountOut();
    void loginReadsTheUsersFolders();

private:
    std::unique_ptr<ClientSession> s;
};

void TestUserExports::init()
{
    s = std::make_unique<ClientSession>();
}

void TestUserExports::cleanup()
{
    s.reset();
}

void TestUserExports::loginResults_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("server");
    QTest::addColumn<int>("expected");
    // A null QByteArray stands for a null pointer.
    QTest::newRow("administrator, empty password") << QByteArray("admin") << QByteArray("") << 0 << QByteArray() << 1;
    QTest::newRow("wrong password") << QByteArray("admin") << QByteArray("guess") << 0 << QByteArray() << -7;
    QTest::newRow("no such user") << QByteArray("nobody") << QByteArray("") << 0 << QByteArray() << -8;
    QTest::newRow("names match exactly") << QByteArray("Admin") << QByteArray("") << 0 << QByteArray() << -8;
    QTest::newRow("null user") << QByteArray() << QByteArray("") << 0 << QByteArray() << -1;
    QTest::newRow("null password") << QByteArray("admin") << QByteArray() << 0 << QByteArray() << -1;
    QTest::newRow("cloud without server") << QByteArray("admin") << QByteArray("") << 1 << QByteArray() << -1;
    QTest::newRow("platform") << QByteArray("admin") << QByteArray("") << 2 << QByteArray() << -25;
    QTest::newRow("unknown type") << QByteArray("admin") << QByteArray("") << 9 << QByteArray() << -1;
}

void TestUserExports::loginResults()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, password);
    QFETCH(int, type);
    QFETCH(QByteArray, server);
    QFETCH(int, expected);
    auto ptr = [](const QByteArray &b) { return b.isNull() ? nullptr : b.constData(); };
    QCOMPARE(Tavrin_Client_UserLogin(ptr(user), ptr(password), type, ptr(server)), expected);
    Tavrin_UserInfo logged;
    QCOMPARE(Tavrin_Client_GetLoginedUser(&logged), expected == 1 ? 1 : -1);
}

void TestUserExports::loginMakesDataFolderAndAnnouncesOnce()
{
    QCOMPARE(s->login("admin", ""), 1);
    QVERIFY(QDir(s->path("data/users/admin")).exists());
    QCOMPARE(HostEvents::instance().loaded.load(), 1);
    QCOMPARE(Tavrin_Client_AddUser("alice", "pw", 3), 2);
    QCOMPARE(s->login("alice", "pw"), 1);
    QCOMPARE(HostEvents::instance().loaded.load(), 2);
    QCOMPARE(s->login("alice", "wrong"), -7);
    QCOMPARE(s->login("admin", ""), 1);
    QTest::qWait(100);  // a second announcement would have come by now
    QCOMPARE(HostEvents::instance().loaded.load(), 3);
    Tavrin_UserInfo logged;
    QCOMPARE(Tavrin_Client_GetLoginedUser(&logged), 1);
    QCOMPARE(fieldText(logged.Name), QString("admin"));
    QCOMPARE(logged.Type, 0);
    QCOMPARE(logged.Right, 0xffff);
    QCOMPARE(Tavrin_Client_GetLoginedUser(nullptr), -1);
}

void TestUserExports::userManagementResults_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("newName");
    QTest::addColumn<int>("expected");  // 2 stands for "the new user's ID"
    // Every row starts with "alice" (password "pw", rights 3) and the administrator logged in.
    QTest::newRow("add") << "add" << QByteArray("bob") << QByteArray() << 2;
    QTest::newRow("add existing") << "add" << QByteArray("alice") << QByteArray() << -38;
    QTest::newRow("add quote, apostrophe, semicolon") << "add" << QByteArray("O'Brien \"x\"; --") << QByteArray() << 2;
    QTest::newRow("add with slash") << "add" << QByteArray("a/b") << QByteArray() << -1;
    QTest::newRow("add dot-dot") << "add" << QByteArray("..") << QByteArray() << -1;
    QTest::newRow("add leading dot") << "add" << QByteArray(".hidden") << QByteArray() << -1;
    QTest::newRow("add backslash") << "add" << QByteArray("a\\b") << QByteArray() << -1;
    QTest::newRow("add control character") << "add" << QByteArray("a\nb") << QByteArray() << -1;
    QTest::newRow("add empty") << "add" << QByteArray("") << QByteArray() << -1;
    QTest::newRow("add too long") << "add" << QByteArray(64, 'n') << QByteArray() << -1;
    QTest::newRow("add null") << "add" << QByteArray() << QByteArray() << -1;
    QTest::newRow("edit rename") << "edit" << QByteArray("alice") << QByteArray("alice2") << 1;
    QTest::newRow("edit keep name") << "edit" << QByteArray("alice") << QByteArray("alice") << 1;
    QTest::newRow("edit no such user") << "edit" << QByteArray("nobody") << QByteArray("x") << -8;
    QTest::newRow("edit onto existing") << "edit" << QByteArray("alice") << QByteArray("admin") << -38;
    QTest::newRow("edit to unsafe name") << "edit" << QByteArray("alice") << QByteArray("../x") << -1;
    QTest::newRow("remove") << "remove" << QByteArray("alice") << QByteArray() << 1;
    QTest::newRow("remove no such user") << "remove" << QByteArray("nobody") << QByteArray() << -8;
    QTest::newRow("remove administrator") << "remove" << QByteArray("admin") << QByteArray() << -15;
    QTest::newRow("remove null") << "remove" << QByteArray() << QByteArray() << -1;
}

void TestUserExports::userManagementResults()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, newName);
    QFETCH(int, expected);
    QCOMPARE(s->login("admin", ""), 1);
    QCOMPARE(Tavrin_Client_AddUser("alice", "pw", 3), 2);
    auto ptr = [](const QByteArray &b) { return b.isNull() ? nullptr : b.constData(); };

    int result = 0;
    if (operation == "add")
        result = Tavrin_Client_AddUser(ptr(name), "secret", 1);
    else if (operation == "edit")
        result = Tavrin_Client_EditUser(ptr(name), ptr(newName), "newpw", 7);
    else
        result = Tavrin_Client_RemoveUser(ptr(name));
    if (expected == 2)
        QVERIFY2(result > 2, qPrintable(QString::number(result)));
    else
        QCOMPARE(result, expected);

    // What the store holds afterwards, as a user sees it.
    if (operation == "add" && expected == 2)
        QVERIFY(Tavrin_Client_CheckUserExist(name.constData()));
    if (operation == "add" && expected < 0 && !name.isNull() && name != "alice")
        QVERIFY(!Tavrin_Client_CheckUserExist(name.constData()));
    if (operation == "edit" && expected == 1) {
        QCOMPARE(Tavrin_Client_CheckUserExist("alice"), newName == "alice");
        QCOMPARE(s->login(newName.constData(), "newpw"), 1);
        Tavrin_UserInfo user;
        QCOMPARE(Tavrin_Client_GetLoginedUser(&user), 1);
        QCOMPARE(user.ID, 2);
        QCOMPARE(user.Type, 1);
        QCOMPARE(user.Right, 7);
    }
    if (operation == "remove" && expected == 1)
        QVERIFY(!Tavrin_Client_CheckUserExist("alice"));
    if (operation == "remove" && name == "admin")
        QVERIFY(Tavrin_Client_CheckUserExist("admin"));
}

void TestUserExports::operatorMayNotManageUsers()
{
    QCOMPARE(Tavrin_Client_AddUser("early", "pw", 1), -15);     // nobody logged in
    QCOMPARE(s->login("admin", ""), 1);
    QCOMPARE(Tavrin_Client_AddUser("alice", "pw", 3), 2);
    QCOMPARE(s->login("alice", "pw"), 1);
    QCOMPARE(Tavrin_Client_AddUser("mallory", "pw", 0xffff), -15);
    QCOMPARE(Tavrin_Client_EditUser("alice", "alice", "pw", 0xffff), -15);
    QCOMPARE(Tavrin_Client_EditUser("admin", "admin", "mine", 0xffff), -15);
    QCOMPARE(Tavrin_Client_RemoveUser("alice"), -15);
    QVERIFY(!Tavrin_Client_CheckUserExist("mallory"));
    QCOMPARE(s->login("admin", ""), 1);
}

void TestUserExports::rightsBits()
{
    QCOMPARE(Tavrin_Client_GetUserPower(0), 0);     // nobody logged in
    QCOMPARE(s->login("admin", ""), 1);
    QCOMPARE(Tavrin_Client_AddUser("op", "pw", 1 + 2 + 512), 2);
    QCOMPARE(s->login("op", "pw"), 1);
    const QList<QPair<int, int>> bits{{0, 1}, {1, 1}, {2, 0}, {8, 0}, {9, 1}, {15, 0}, {31, 0}, {-1, 0}, {32, 0}};
    for (const auto &[bit, expected] : bits)
        QVERIFY2(Tavrin_Client_GetUserPower(bit) == expected, qPrintable(QString("bit %1").arg(bit)));
    QCOMPARE(s->login("admin", ""), 1);
    for (int bit = 0; bit < 16; ++bit)
        QCOMPARE(Tavrin_Client_GetUserPower(bit), 1);
    QCOMPARE(Tavrin_Client_GetUserPower(16), 0);
}

void TestUserExports::editedAccountLogsInWithNewPassword()
{
    QCOMPARE(s->login("admin", ""), 1);
    QCOMPARE(Tavrin_Client_EditUser("admin", "admin", "n3w", 0xffff), 1);
    Tavrin_UserInfo logged;
    QCOMPARE(Tavrin_Client_GetLoginedUser(&logged), 1);
    QCOMPARE(fieldText(logged.Password), QString("n3w"));
    QCOMPARE(s->login("admin", ""), -7);
    QCOMPARE(s->login("admin", "n3w"), 1);
}

void TestUserExports::usersSurviveRestart()
{
    QCOMPARE(s->login("admin", ""), 1);
    QVERIFY(Tavrin_Client_AddUser("alice", "pä55", 3) > 0);
    QVERIFY(Tavrin_Client_AddUser("O'Brien; --", "x\"y", 5) > 0);
    QVERIFY(Tavrin_Client_AddUser("bob", "", 0) > 0);
    QCOMPARE(Tavrin_Client_RemoveUser("bob"), 1);
    auto list = [] {
        QList<QByteArray> users;
        Tavrin_UserInfo u;
        for (int r = Tavrin_Client_GetFirstUser(&u); r == 1; r = Tavrin_Client_GetNextUser(&u))
            users << QByteArray(reinterpret_cast<const char *>(&u), sizeof u);
        return users;
    };
    const QList<QByteArray> before = list();
    QCOMPARE(before.size(), 3);

    s->restart();
    QCOMPARE(list(), before);
    QCOMPARE(s->login("alice", "pä55"), 1);
    QCOMPARE(s->login("O'Brien; --", "x\"y"), 1);
    QCOMPARE(Tavrin_Client_GetFirstUser(nullptr), 0);
}

void TestUserExports::passwordsAreEncipheredInUsersDb()
{
    QCOMPARE(s->login("admin", ""), 1);
    QVERIFY(Tavrin_Client_AddUser("alice", "Sesame-Open", 3) > 0);
    QVERIFY(ClientSession::sqlite3(s->usersDb(), ".schema Users").contains("Password TEXT"));
    const QStringList stored = ClientSession::sqlite3(s->usersDb(), "SELECT Password FROM Users ORDER BY ID").split('\n');
    QCOMPARE(stored.size(), 2);
    const QRegularExpression hexBlocks("^([0-9A-F]{16})+$");
    for (const QString &password : stored)
        QVERIFY2(hexBlocks.match(password).hasMatch(), qPrintable(password));
    QCOMPARE(stored[1].size(), 32);     // 11 bytes and a zero byte: two blocks
    QVERIFY(!ClientSession::sqlite3(s->usersDb(), "SELECT * FROM Users").contains("Sesame"));
    QFile raw(s->usersDb());
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(!raw.readAll().contains("Sesame"));
}

void TestUserExports::damagedPasswordLocksAccountOut()
{
    QCOMPARE(s->login("admin", ""), 1);
    QVERIFY(Tavrin_Client_AddUser("alice", "pw", 3) > 0);
    s->stop();
    ClientSession::sqlite3(s->usersDb(), "UPDATE Users SET Password = 'zz' WHERE Name = 'alice'");
    s->start();
    QCOMPARE(s->login("alice", "pw"), -7);
    QCOMPARE(s->login("alice", ""), -7);
    QVERIFY(!HostEvents::instance().errors().isEmpty());
    QCOMPARE(s->login("admin", ""), 1);
}

void TestUserExports::loginReadsTheUsersFolders()
{
    QCOMPARE(s->login("admin", ""), 1);
    QVERIFY(Tavrin_Client_AddUser("alice", "pw", 3) > 0);
    CIniFile settings(s->path("data/users/alice/Config.ini"));
    settings.setValue("path/capturepath", "/pictures/alice");
    settings.setValue("Path/RecordPath", "/records/alice");
    settings.setValue("Path/AlarmRecordPath", "/alarms/alice");
    settings.setValue("Path/DownloadPath", "/downloads/alice");
    QVERIFY(settings.sync());
    QCOMPARE(s->login("alice", "pw"), 1);
    tavrin::CDataCenter *context = tavrin::CDataCenter::Instance();
    QCOMPARE(context->captureFolder(), QString("/pictures/alice"));
    QCOMPARE(context->recordFolder(), QString("/records/alice"));
    QCOMPARE(context->alarmRecordFolder(), QString("/alarms/alice"));
    QCOMPARE(context->downloadFolder(), QString("/downloads/alice"));
    QCOMPARE(context->userDataFolder(), s->path("data/users/alice"));
    QCOMPARE(s->login("admin", ""), 1);
    // Nothing set: the folder that the settings page's "Default" gives, under the user's folder.
    QCOMPARE(context->captureFolder(), s->path("data/users/admin") + "/pictures");
}

QTEST_GUILESS_MAIN(TestUserExports)
#include "TestUserExports.moc"
