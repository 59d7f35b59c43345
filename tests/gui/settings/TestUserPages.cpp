// The local user pages against the core library's real account store: tiles
// added, renamed (their data folder with them), re-passworded, given rights
// and removed on the page, each change judged by sqlite3 on users.db, refusals
// shown with their code; the rights dialog as a table; and an
// account made on the page logging in and finding only what its rights offer.
#include "CBastrelMainWidget.h"
#include "CFuncWidgetManager.h"
#include "CUserAuthorityWidget.h"
#include "CUserInfoWidget.h"
#include "CUserListWidget.h"
#include "CUserManageWidget.h"
#include "FuncWidgetType.h"
#include "SettingsTestSupport.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using namespace SettingsTest;

namespace {
const int kAllRights = 0xffff;

CUserInfoWidget *tileNamed(CUserManageWidget &page, const QString &name)
{
    for (CUserInfoWidget *tile : page.userList()->tiles())
        if (fieldText(tile->userInfo().Name) == name)
            return tile;
    return nullptr;
}

QStringList tileNames(CUserManageWidget &page)
{
    QStringList names;
    for (CUserInfoWidget *tile : page.userList()->tiles())
        names << fieldText(tile->userInfo().Name);
    return names;
}

// Types into a tile in edit mode and presses OK.
void saveOnTile(CUserInfoWidget *tile, const QString &name, const QString &password)
{
    tile->editButton()->click();
    tile->nameEdit()->setText(name);
    tile->passwordEdit()->setText(password);
    tile->confirmEdit()->setText(password);
    tile->okButton()->click();
}

QString deciphered(const QString &stored)
{
    char clear[kPasswordBufferSize] = {};
    if (!decryptPassword(stored.toLatin1().constData(), clear, sizeof clear))
        return QStringLiteral("<not deciphered>");
    return QString::fromUtf8(clear);
}

Tavrin_UserInfo record(int type, int rights)
{
    Tavrin_UserInfo user;
    user.ID = 7;
    setField(user.Name, QByteArray("clerk"));
    setField(user.Password, QByteArray("pw"));
    user.Kind = 0;
    user.Type = type;
    user.Right = rights;
    return user;
}
} // namespace

class TestUserPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void nameRule_data();
    void nameRule();
    void rightsDialog_data();
    void rightsDialog();
    void administratorRightsAreReadOnly();
    void passwordFieldsRefuseCopyAndPaste();
    void refusedRenameKeepsBothFolders_data();
    void refusedRenameKeepsBothFolders();
    void accountsAddedEditedAndRemoved();
    void accountMadeOnThePageLogsInWithItsRights();

private:
    QString storedPassword(const QString &name) const;
    TestAppDir m_app;
};

void TestUserPages::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_app));
    QVERIFY(KitTest::applyShippedStyleSheet());
    KitTest::writeConfig(m_app, "[Security]\nInitialUserPassword=" + enciphered("Start-1").toLatin1() + "\n");
    CMainIni::loadData();
    QVERIFY(login(QStringLiteral("admin"), QString()));
}

void TestUserPages::cleanupTestCase()
{
    CFuncWidgetManager::UnInstance();
    CGlobalLogic::UnInstance();
}

QString TestUserPages::storedPassword(const QString &name) const
{
    return sqlite(usersDatabase(m_app), QStringLiteral("SELECT Password FROM Users WHERE Name = '%1'").arg(name));
}

void TestUserPages::nameRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("toast");
    const QString forbidden = QStringLiteral("User name can not contain <>.[ ] %\"\\ /|:*'?");
    QTest::newRow("plain") << "clerk" << "clerk" << "";
    QTest::newRow("outer blanks vanish") << "  clerk " << "clerk" << "";
    QTest::newRow("full stop") << "cl.erk" << "clerk" << forbidden;
    QTest::newRow("inner blank") << "cl erk" << "clerk" << forbidden;
    QTest::newRow("slash") << "cl/erk" << "clerk" << forbidden;
    QTest::newRow("ampersand first") << "&clerk" << "clerk" << "user name an not begin with &";
    // 32 characters fit the field, but 64 bytes are too many.
    QTest::newRow("64 bytes") << QString(32, QChar(0x4e2d)) << "clerk" << "User name cannot be longer than 64 bits";
}

void TestUserPages::nameRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, toast);
    CUserInfoWidget tile(nullptr);
    tile.loadUserInfo(record(1, kAllRights));
    tile.editButton()->click();
    FancyMessageBox::Instance()->setText(QString());
    tile.nameEdit()->clear();
    QTest::keyClicks(tile.nameEdit(), QStringLiteral("clerk"));
    tile.nameEdit()->setText(typed);
    tile.onEditUserName(typed);
    QCOMPARE(tile.nameEdit()->text(), shown);
    QCOMPARE(SettingsTest::toast(), toast);
}

void TestUserPages::rightsDialog_data()
{
    QTest::addColumn<int>("rights");
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<QList<int>>("unticks");
    QTest::addColumn<int>("handedBack");
    QTest::newRow("rows 0, 1 and 9") << 0 << QList<int>{0, 1, 9} << QList<int>{} << 515;
    QTest::newRow("untouched 0xffff") << kAllRights << QList<int>{} << QList<int>{} << 1023;
    QTest::newRow("one right taken") << kAllRights << QList<int>{} << QList<int>{4} << 1023 - 16;
    QTest::newRow("none") << 515 << QList<int>{} << QList<int>{0, 1, 9} << 0;
}

void TestUserPages::rightsDialog()
{
    QFETCH(int, rights);
    QFETCH(QList<int>, ticks);
    QFETCH(QList<int>, unticks);
    QFETCH(int, handedBack);
    CUserAuthorityWidget dialog(nullptr);
    dialog.onShowUserAuthority(record(1, rights));
    QVERIFY(dialog.okButton()->isEnabled() && dialog.table()->isEnabled());
    for (int row = 0; row < CUserAuthorityWidget::kRightRows; ++row)
        QCOMPARE(dialog.isRowTicked(row), bool(rights & (1 << row)));
    for (int row : ticks)
        dialog.setRowTicked(row, true);
    for (int row : unticks)
        dialog.setRowTicked(row, false);

    QSignalSpy handed(&dialog, &CUserAuthorityWidget::setUserInfo);
    dialog.cancelButton()->click();
    QCOMPARE(handed.count(), 0);
    dialog.okButton()->click();
    QCOMPARE(handed.count(), 1);
    const auto user = handed.first().first().value<Tavrin_UserInfo>();
    QCOMPARE(user.Right, handedBack);
    QCOMPARE(QByteArray(user.Name), QByteArray("clerk"));
    QCOMPARE(user.ID, 7);
}

void TestUserPages::administratorRightsAreReadOnly()
{
    CUserAuthorityWidget dialog(nullptr);
    dialog.onShowUserAuthority(record(0, kAllRights));
    QVERIFY(!dialog.okButton()->isEnabled());
    QVERIFY(!dialog.table()->isEnabled());
    QVERIFY(!dialog.selectAllBox()->isEnabled());
    QVERIFY(dialog.cancelButton()->isEnabled());
    for (int row = 0; row < CUserAuthorityWidget::kRightRows; ++row)
        QVERIFY(dialog.isRowTicked(row));
    // "Select All" ticks and unticks every row of an operator's record.
    dialog.onShowUserAuthority(record(1, 0));
    dialog.selectAllBox()->setChecked(true);
    for (int row = 0; row < CUserAuthorityWidget::kRightRows; ++row)
        QVERIFY(dialog.isRowTicked(row));
    dialog.selectAllBox()->setChecked(false);
    for (int row = 0; row < CUserAuthorityWidget::kRightRows; ++row)
        QVERIFY(!dialog.isRowTicked(row));
}

void TestUserPages::passwordFieldsRefuseCopyAndPaste()
{
    CUserInfoWidget tile(nullptr);
    tile.loadUserInfo(record(1, kAllRights));
    tile.show();
    tile.editButton()->click();
    QLineEdit *password = tile.passwordEdit();
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    password->setFocus();
    QTest::keySequence(password, QKeySequence::SelectAll);
    QVERIFY(!password->hasSelectedText());
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keySequence(password, QKeySequence::Paste);
    QCOMPARE(password->text(), QString("pw"));
    // OK is offered exactly while password and confirmation agree.
    QVERIFY(!tile.okButton()->isEnabled());
    tile.confirmEdit()->setText(QStringLiteral("pw"));
    QVERIFY(tile.okButton()->isEnabled());
    QVERIFY(tile.matchMark()->isVisible());
}

void TestUserPages::accountsAddedEditedAndRemoved()
{
    CUserManageWidget page(nullptr);
    QCOMPARE(tileNames(page), QStringList{"admin"});
    CUserInfoWidget *admin = tileNamed(page, "admin");
    QVERIFY(admin->removeButton()->isHidden());
    QVERIFY(!admin->loggedInMark()->isHidden());

    for (int i = 0; i < 3; ++i)
        page.userList()->addButton()->click();
    QCOMPARE(tileNames(page), (QStringList{"admin", "operator", "operator2", "operator3"}));
    const QString db = usersDatabase(m_app);
    QCOMPARE(sqlite(db, "SELECT group_concat(Name || ':' || Type || ':' || Right, ' ') FROM Users ORDER BY ID"),
             QString("admin:0:65535 operator:1:65535 operator2:1:65535 operator3:1:65535"));
    // The initial password from the settings, enciphered in the store.
    QCOMPARE(deciphered(storedPassword("operator")), QString("Start-1"));
    QVERIFY(!storedPassword("operator").contains("Start-1"));
    page.userList()->addButton()->click();
    QVERIFY(page.userList()->addButton()->isHidden()); // five tiles

    // A new name and password; the rights stay as they were, and the
    // account's data folder moves with it, its files whole.
    const QString oldFolder = m_app.file("data/users/operator2");
    QVERIFY(QDir().mkpath(oldFolder));
    QCOMPARE(sqlite(oldFolder + "/devices.db", "CREATE TABLE Groups(ID INTEGER PRIMARY KEY, Name TEXT UNIQUE NOT NULL);"
                                              "INSERT INTO Groups VALUES(5, 'Lobby');"),
             QString());
    saveOnTile(tileNamed(page, "operator2"), "clerk", "pw-clerk");
    QVERIFY(!tileNamed(page, "clerk")->isEditMode());
    QCOMPARE(sqlite(db, "SELECT Right FROM Users WHERE Name = 'clerk'"), QString("65535"));
    QCOMPARE(deciphered(storedPassword("clerk")), QString("pw-clerk"));
    QVERIFY(!QFileInfo::exists(oldFolder));
    QCOMPARE(sqlite(m_app.file("data/users/clerk/devices.db"), "SELECT ID, Name FROM Groups"), QString("5|Lobby"));
    // The logged-in administrator changes only its password: its name field
    // stays closed, and the library refuses the rename from any caller.
    admin->editButton()->click();
    QVERIFY(admin->nameEdit()->isReadOnly());
    QVERIFY(!admin->passwordEdit()->isReadOnly());
    admin->cancelButton()->click();
    QCOMPARE(CGlobalLogic::Instance()->editUser("admin", "boss", QString(), kAllRights), -15);
    QCOMPARE(sqlite(db, "SELECT count(*) FROM Users WHERE Name = 'admin'"), QString("1"));
    QVERIFY(QFileInfo(m_app.file("data/users/admin")).isDir());
    // Another account's name is refused and the tile shows the old one.
    CUserInfoWidget *third = tileNamed(page, "operator3");
    saveOnTile(third, "clerk", "x");
    QCOMPARE(toast(), QString("User edit error!-38"));
    QCOMPARE(third->nameEdit()->text(), QString("operator3"));
    QCOMPARE(sqlite(db, "SELECT count(*) FROM Users WHERE Name = 'operator3'"), QString("1"));

    // Rights through the tile's dialog, run modally as the operator sees it.
    CUserInfoWidget *clerk = tileNamed(page, "clerk");
    QTimer::singleShot(0, clerk, [clerk] {
        CUserAuthorityWidget *dialog = clerk->rightsDialog();
        for (int row = 0; row < CUserAuthorityWidget::kRightRows; ++row)
            dialog->setRowTicked(row, row == 0 || row == 1 || row == 9);
        dialog->okButton()->click();
    });
    clerk->rightsButton()->click();
    QCOMPARE(clerk->userInfo().Right, 515);
    QCOMPARE(sqlite(db, "SELECT Right FROM Users WHERE Name = 'clerk'"), QString("515"));
    // A store that refuses the rights: the tile keeps the stored ones and says so.
    QCOMPARE(sqlite(db, "CREATE TRIGGER refuse BEFORE UPDATE ON Users BEGIN SELECT RAISE(ABORT, 'refused'); END;"),
             QString());
    QTimer::singleShot(0, clerk, [clerk] {
        clerk->rightsDialog()->setRowTicked(4, true);
        clerk->rightsDialog()->okButton()->click();
    });
    clerk->rightsButton()->click();
    QCOMPARE(sqlite(db, "DROP TRIGGER refuse;"), QString());
    QCOMPARE(toast(), QString("User edit error!-1"));
    QCOMPARE(clerk->userInfo().Right, 515);
    QCOMPARE(sqlite(db, "SELECT Right FROM Users WHERE Name = 'clerk'"), QString("515"));

    // Removing: no question, the store loses the account, Add comes back.
    tileNamed(page, "operator3")->removeButton()->click();
    QVERIFY(!tileNamed(page, "operator3"));
    QCOMPARE(sqlite(db, "SELECT count(*) FROM Users WHERE Name = 'operator3'"), QString("0"));
    QVERIFY(!page.userList()->addButton()->isHidden());
    // The freed first name is used again.
    saveOnTile(tileNamed(page, "operator"), "guard", "pw-guard");
    page.userList()->addButton()->click();
    QVERIFY(tileNamed(page, "operator"));
}

void TestUserPages::refusedRenameKeepsBothFolders_data()
{
    QTest::addColumn<QString>("refusal"); // "folder": the new name's folder holds files; "store": the store refuses
    QTest::addColumn<QString>("toast");
    QTest::newRow("target folder holds files")
        << "folder"
        << "User edit error!-12 The data folder of that name still holds another account's files; the user keeps "
           "its name.";
    // The folder has moved when the store refuses: it goes back.
    QTest::newRow("store refuses after the move") << "store" << "User edit error!-1";
}

// A rename that cannot be made leaves the account, its data folder and the
// other folder as they were, and the operator reads why.
void TestUserPages::refusedRenameKeepsBothFolders()
{
    QFETCH(QString, refusal);
    QFETCH(QString, toast);
    const QString from = "keeper" + refusal;
    const QString to = "heir" + refusal;
    QCOMPARE(CGlobalLogic::Instance()->addUser(from, "pw", kAllRights) > 0, true);
    const QString fromFolder = m_app.file("data/users/" + from);
    const QString toFolder = m_app.file("data/users/" + to);
    const QString db = usersDatabase(m_app);
    // The cases after this one find the store as it was, whatever this one finds.
    const auto restore = qScopeGuard([&] {
        sqlite(db, "DROP TRIGGER IF EXISTS refuse;");
        CGlobalLogic::Instance()->removeUser(from);
        CGlobalLogic::Instance()->removeUser(to);
        QDir(fromFolder).removeRecursively();
        QDir(toFolder).removeRecursively();
    });
    QVERIFY(QDir().mkpath(fromFolder));
    QCOMPARE(sqlite(fromFolder + "/devices.db", "CREATE TABLE Groups(ID INTEGER PRIMARY KEY, Name TEXT);"
                                               "INSERT INTO Groups VALUES(5, 'Lobby');"),
             QString());
    if (refusal == "folder") {
        QVERIFY(QDir().mkpath(toFolder));
        QFile left(toFolder + "/views.xml");
        QVERIFY(left.open(QIODevice::WriteOnly) && left.write("<views/>") > 0);
    } else {
        QCOMPARE(sqlite(db, "CREATE TRIGGER refuse BEFORE UPDATE ON Users BEGIN SELECT RAISE(ABORT, 'refused'); END;"),
                 QString());
    }
    CUserManageWidget page(nullptr);
    CUserInfoWidget *tile = tileNamed(page, from);
    QVERIFY(tile);
    FancyMessageBox::Instance()->setText(QString());
    saveOnTile(tile, to, "pw");
    if (refusal == "store")
        QCOMPARE(sqlite(db, "DROP TRIGGER refuse;"), QString());
    QCOMPARE(SettingsTest::toast(), toast);
    QCOMPARE(tile->nameEdit()->text(), from);
    QCOMPARE(sqlite(db, QStringLiteral("SELECT count(*) FROM Users WHERE Name = '%1'").arg(from)), QString("1"));
    QCOMPARE(sqlite(fromFolder + "/devices.db", "SELECT ID, Name FROM Groups"), QString("5|Lobby"));
    if (refusal == "folder")
        QCOMPARE(QFile::exists(toFolder + "/views.xml"), true);
    else
        QVERIFY(!QFileInfo::exists(toFolder));
}

void TestUserPages::accountMadeOnThePageLogsInWithItsRights()
{
    QVERIFY(login(QStringLiteral("clerk"), QStringLiteral("pw-clerk")));
    CFuncWidgetManager *factory = CFuncWidgetManager::Instance();
    // 515: live view, playback and recording only.
    QVERIFY(factory->hasPower(FuncWidget_Monitor1));
    QVERIFY(factory->hasPower(FuncWidget_Playback));
    QVERIFY(factory->hasPower(FuncWidget_RecordSettings));
    QVERIFY(!factory->hasPower(FuncWidget_DeviceManager));
    QVERIFY(!factory->hasPower(FuncWidget_SystemConfig));
    {
        CBastrelMainWidget window;
        QVERIFY(!window.hasFunction(FuncWidget_UserManager));
        window.onSelectedFuction(FuncWidget_SystemConfig);
        QCOMPARE(toast(), QString("No Power!"));
        // The page of a non-administrator offers no changes.
        CUserManageWidget page(nullptr);
        for (CUserInfoWidget *tile : page.userList()->tiles()) {
            QVERIFY(!tile->rightsButton()->isEnabled());
            QVERIFY(!tile->editButton()->isEnabled());
        }
        QVERIFY(!tileNamed(page, "clerk")->loggedInMark()->isHidden());
        // An operator's removal is refused: the tile stays and shows the code.
        tileNamed(page, "guard")->removeButton()->click();
        QCOMPARE(toast(), QString("User delete error!-15"));
        QVERIFY(tileNamed(page, "guard"));
        QCOMPARE(sqlite(usersDatabase(m_app), "SELECT count(*) FROM Users WHERE Name = 'guard'"), QString("1"));
    }
    QCOMPARE(CGlobalLogic::Instance()->userLogin("clerk", "wrong", 0, QString()), -7);
    QVERIFY(login(QStringLiteral("admin"), QString()));
    CBastrelMainWidget window;
    QVERIFY(window.hasFunction(FuncWidget_UserManager));
}

QTEST_MAIN(TestUserPages)
#include "TestUserPages.moc"
