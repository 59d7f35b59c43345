// The device account page, its dialogs and the security-question window in
// the real container over fixture records: the request bytes of each
// command, the name rule, the device's answers as toasts, the re-read after
// a success, and the question window's checks and answers.
#include "CGlobalLogic.h"
#include "CMessageBox.h"
#include "ConfigPageHarness.h"
#include "DeviceTestSupport.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "Md5Digest.h"
#include "RecordField.h"
#include "SetwrightRecords.h"
#include "TestAppDir.h"
#include "storage/CUserManagerAddGroup.h"
#include "storage/CUserManagerAddUser.h"
#include "storage/CUserManagerConfig.h"
#include "storage/CUserManagerDeleteGroup.h"
#include "storage/CUserManagerModifyPassword.h"
#include "storage/CUserManagerModifyUser.h"
#include "storage/CUserManagerSafeQuestion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QMouseEvent>
#include <QtTest>
#include <functional>

namespace {

namespace A = AccountRecord;
namespace Q = SafeQuestionRecord;

constexpr long kDevice = 7;
constexpr int kFunction = 36;
const QByteArray kLongMemo(31, 'm'); // a memo that fills its field

struct GroupFixture
{
    QByteArray name, memo;
    QList<QByteArray> rights;
};
struct UserFixture
{
    QByteArray name, group, memo, password;
    int reserved;
    QList<QByteArray> rights;
    int sharable = 0;
};

void putRights(RecordBuilder &record, int countAt, int listAt, const QList<QByteArray> &rights)
{
    record.int32(countAt, int(rights.size()));
    for (int i = 0; i < rights.size(); ++i)
        record.text(listAt + i * A::kTextSize, A::kTextSize, rights[i]);
}

// The account record: five authorities (the last unknown to the key table),
// three groups and the users given (admin, default and bob unless given).
QByteArray accounts(const QList<UserFixture> &users = {})
{
    const QList<QByteArray> known{"Account", "Monitor_01", "Monitor_02", "Replay_01", "CloudX"};
    const QList<GroupFixture> groups{{"admin", "administrators", known},
                                     {"ops", kLongMemo, {"Monitor_01", "Replay_01"}},
                                     {"third", "spare", {"Account"}}};
    const QList<UserFixture> list = users.isEmpty()
        ? QList<UserFixture>{{"admin", "admin", "boss", "pw", 1, known},
                             {"default", "ops", "", "", 1, {"Monitor_01"}},
                             {"bob", "ops", "night shift", "x", 2, {"Monitor_01", "Account"}}}
        : users;
    RecordBuilder record(A::kManageSize);
    putRights(record, A::kAuthorityCount, A::kAuthorityList, known);
    record.int32(A::kGroupCount, int(groups.size()));
    for (int g = 0; g < groups.size(); ++g) {
        record.text(A::groupAt(g) + A::kGroupName, A::kTextSize, groups[g].name);
        record.text(A::groupAt(g) + A::kGroupMemo, A::kTextSize, groups[g].memo);
        putRights(record, A::groupAt(g) + A::kGroupAuthorityCount, A::groupAt(g) + A::kGroupAuthorities,
                  groups[g].rights);
    }
    record.int32(A::kUserCount, int(list.size()));
    for (int u = 0; u < list.size(); ++u) {
        const int at = A::userAt(u);
        record.text(at + A::kUserName, A::kTextSize, list[u].name);
        record.text(at + A::kUserGroupName, A::kTextSize, list[u].group);
        record.text(at + A::kUserMemo, A::kTextSize, list[u].memo);
        record.text(at + A::kUserPassword, A::kTextSize, list[u].password);
        record.byte(at + A::kUserReserved, list[u].reserved);
        record.byte(at + A::kUserSharable, list[u].sharable);
        putRights(record, at + A::kUserAuthorityCount, at + A::kUserAuthorities, list[u].rights);
    }
    return record;
}

QList<UserFixture> manyUsers(int count)
{
    QList<UserFixture> users;
    for (int i = 0; i < count; ++i)
        users.append({"user" + QByteArray::number(i), "ops", "", "", 0, {"Monitor_01"}});
    return users;
}

// A field of a request: the text up to its NUL, and the bytes after it zero.
QByteArray fieldText(const QByteArray &request, int offset)
{
    const QByteArray field = request.mid(offset, A::kTextSize);
    return field.left(int(qstrnlen(field.constData(), A::kTextSize)));
}

bool fieldTailIsZero(const QByteArray &request, int offset)
{
    const QByteArray field = request.mid(offset, A::kTextSize);
    const int end = int(qstrnlen(field.constData(), A::kTextSize));
    return end < A::kTextSize && field.mid(end).count('\0') == A::kTextSize - end;
}

QByteArray safeQuestions(int count, int question1, const QByteArray &answer1, int question2,
                         const QByteArray &answer2)
{
    RecordBuilder record = RecordBuilder(Q::kSize).pattern();
    record.int32(Q::kQuestionCount, count);
    for (int i = 0; i < Q::kMaxQuestions; ++i)
        record.text(Q::kQuestions + i * Q::kTextSize, Q::kTextSize, "Question " + QByteArray::number(i));
    record.int32(Q::kQuestion1, question1).text(Q::kAnswer1, Q::kTextSize, answer1);
    record.int32(Q::kQuestion2, question2).text(Q::kAnswer2, Q::kTextSize, answer2);
    record.int32(Q::kVerifyMode, 1);
    record.text(Q::kEmail, Q::kContactSize, "ops@example.com").text(Q::kPhone, Q::kContactSize, "");
    return record;
}

QByteArray deviceHash(const QString &answer)
{
    char hash[8];
    makeDevicePasswordHash(hash, answer.toLocal8Bit().constData());
    return QByteArray(hash, 8);
}

} // namespace

class TestUserManagerPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void tableFollowsTheBinding_data();
    void tableFollowsTheBinding();
    void authorityKeysInTheirOrder();
    void requestBytes();
    void modifyUserKeepsSharable_data();
    void modifyUserKeepsSharable();
    void longTextsStayInTheirFields();
    void nameRule_data();
    void nameRule();
    void dialogChecksSendNothing();
    void resultToasts_data();
    void resultToasts();
    void deleteGroupResults_data();
    void deleteGroupResults();
    void refreshFollowsOnlySuccess_data();
    void refreshFollowsOnlySuccess();
    void deleteGroupClosesTheGap();
    void deleteUserAsksFirst();
    void addLimits_data();
    void addLimits();
    void modifyPasswordOfAdminOpensTheQuestions();
    void failedReadLeavesOnlyCancel();
    void questionChecksInOrder_data();
    void questionChecksInOrder();
    void answersSentAsReadOrHashed();
    void questionCountAndContactBounds();
    void questionWindowDragsByItsEmptyArea();
    void questionWindowOpensOverItsPage_data();
    void questionWindowOpensOverItsPage();

private:
    CUserManagerConfig *openPage(int channel, const QByteArray &record, const QList<int> &abilities = {175, 198});
    QByteArray lastSave(int command) const;
    CUserManagerSafeQuestion *openQuestions(const QByteArray &record);

    TestAppDir m_appDir;
    FixtureConfigTransport m_transport;
};

void TestUserManagerPages::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(ConfigPageHarness::showContainer(m_transport));
}

void TestUserManagerPages::cleanupTestCase()
{
    ConfigPageHarness::closeContainer();
}

void TestUserManagerPages::init()
{
    m_transport.saves.clear();
    m_transport.reads.clear();
    FancyMessageBox::Instance()->setText(QString());
}

void TestUserManagerPages::cleanup()
{
    CMessageBox::setAnswerHook({});
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog *>(window) || qobject_cast<CUserManagerSafeQuestion *>(window))
            window->hide();
}

CUserManagerConfig *TestUserManagerPages::openPage(int channel, const QByteArray &record, const QList<int> &abilities)
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.abilities = abilities;
    if (!ConfigPageHarness::bind(m_transport, device, channel))
        return nullptr;
    m_transport.setRecord(kDevice, channel, CUserManagerConfig::kCommand, record);
    m_transport.setRecord(kDevice, channel, CUserManagerConfig::kRefreshCommand, record);
    DeviceConfigHarness::container()->onReturnMainPanel();
    return ConfigPageHarness::open<CUserManagerConfig>(kFunction);
}

QByteArray TestUserManagerPages::lastSave(int command) const
{
    for (auto it = m_transport.saves.crbegin(); it != m_transport.saves.crend(); ++it)
        if (it->command == command)
            return it->bytes;
    return QByteArray();
}

void TestUserManagerPages::tableFollowsTheBinding_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<bool>("questionButton");
    QTest::newRow("device") << -1 << QStringList{"admin", "default", "bob"} << QStringList{"1", "2", "3"} << true;
    QTest::newRow("channel hides default") << 3 << QStringList{"admin", "bob"} << QStringList{"1", "2"} << true;
}

void TestUserManagerPages::tableFollowsTheBinding()
{
    QFETCH(int, channel);
    QFETCH(QStringList, names);
    QFETCH(QStringList, numbers);
    QFETCH(bool, questionButton);
    CUserManagerConfig *page = openPage(channel, accounts());
    QVERIFY(page);
    QStringList shownNames, shownNumbers, groups;
    for (int row = 0; row < page->userModel->rowCount(); ++row) {
        shownNumbers << page->userModel->item(row, 0)->text();
        shownNames << page->userModel->item(row, 1)->text();
        QCOMPARE(page->userModel->item(row, 0)->data(Qt::ToolTipRole).toString(), shownNames.last());
    }
    QCOMPARE(shownNames, names);
    QCOMPARE(shownNumbers, numbers);
    QCOMPARE(page->btnSafeQuestion->isVisible(), questionButton);
    QVERIFY(!openPage(-1, accounts(), {})->btnSafeQuestion->isVisible());
}

// The captions' key table: the hundred keys, in the order the device
// module knows them (Replay_16 after Replay_20).
void TestUserManagerPages::authorityKeysInTheirOrder()
{
    const QStringList expected{
        "Account",       "AlarmConfig",    "AlarmIO",        "AutoMaintain",   "Backup",         "ChannelTitle",
        "CommConfig",    "CtrlPanel",      "DefaultConfig",  "DelLog",         "EncodeConfig",   "GeneralConfig",
        "ModifyLanguage", "ModifyVideoMode", "Monitor_01",   "Monitor_02",     "Monitor_03",     "Monitor_04",
        "Monitor_05",    "Monitor_06",     "Monitor_07",     "Monitor_08",     "Monitor_09",     "Monitor_10",
        "Monitor_11",    "Monitor_12",     "Monitor_13",     "Monitor_14",     "Monitor_15",     "Monitor_16",
        "Monitor_17",    "Monitor_18",     "Monitor_19",     "Monitor_20",     "Monitor_21",     "Monitor_22",
        "Monitor_23",    "Monitor_24",     "Monitor_25",     "Monitor_26",     "Monitor_27",     "Monitor_28",
        "Monitor_29",    "Monitor_30",     "Monitor_31",     "Monitor_32",     "NetConfig",      "OutputConfig",
        "PTZControl",    "PtzConfig",      "QueryLog",       "TourConfig",     "Record",         "RecordConfig",
        "Replay_01",     "Replay_02",      "Replay_03",      "Replay_04",      "Replay_05",      "Replay_06",
        "Replay_07",     "Replay_08",      "Replay_09",      "Replay_10",      "Replay_11",      "Replay_12",
        "Replay_13",     "Replay_14",      "Replay_15",      "Replay_17",      "Replay_18",      "Replay_19",
        "Replay_20",     "Replay_16",      "Replay_21",      "Replay_22",      "Replay_23",      "Replay_24",
        "Replay_25",     "Replay_26",      "Replay_27",      "Replay_28",      "Replay_29",      "Replay_30",
        "Replay_31",     "Replay_32",      "ShutDown",       "StorageManager", "SysInfo",        "SysUpgrade",
        "Talk_01",       "VideoConfig",    "IPCCamera",      "DigitalManager", "ColorConfig",    "TVadjustConfig",
        "AlarmOutConfig", "Monitor",       "Replay",         "ImExport"};
    const AuthorityNameTable table = AuthorityNameTable::build();
    QCOMPARE(table.names, expected);
    QCOMPARE(table.captions.size(), expected.size());
    QCOMPARE(table.caption("VideoConfig"), table.captions.at(int(expected.indexOf("VideoConfig"))));
}

// Each command's request from the one fixture, as the dialogs and the page
// build it after the operator's edits.
void TestUserManagerPages::requestBytes()
{
    CUserManagerConfig *page = openPage(-1, accounts());
    QVERIFY(page);
    const QByteArray record = accounts();
    struct Field
    {
        int offset;
        QByteArray text;
    };
    struct Case
    {
        const char *name;
        int command;
        int length;
        std::function<void()> act;
        QList<Field> texts;
        QList<QPair<int, int>> ints;  // offset, value
        QList<QPair<int, int>> bytes; // offset, value
    };
    const auto names = &page->authorityNames();
    const QList<Case> cases{
        {"add group", 56, A::kGroupSize,
         [&] {
             CUserManagerAddGroup *dialog = page->addGroupDialog();
             QCOMPARE(dialog->initDialogData(kDevice, -1, 56, page->buffer(), names), 1);
             QVERIFY(!dialog->comboBoxGroupName->isVisibleTo(dialog));
             dialog->lineEditGroup->setText(" night ");
             dialog->lineEditDescribe->setText("late");
             dialog->authorityModel->item(1, 0)->setCheckState(Qt::Unchecked);
             dialog->toolButtonOK->click();
         },
         {{A::kGroupName, " night "}, {A::kGroupMemo, "late"}, {A::kGroupAuthorities, "Account"},
          {A::kGroupAuthorities + 32, "Monitor_02"}, {A::kGroupAuthorities + 96, "CloudX"}},
         {{A::kGroupAuthorityCount, 4}},
         {}},
        {"modify group", 58, A::kModifyGroupSize,
         [&] {
             CUserManagerAddGroup *dialog = page->addGroupDialog();
             QCOMPARE(dialog->initDialogData(kDevice, -1, 58, page->buffer(), names), 1);
             dialog->comboBoxGroupName->setCurrentIndex(1);
             QCOMPARE(dialog->lineEditDescribe->text(), QString(kLongMemo));
             dialog->lineEditGroup->setText("ops2");
             dialog->toolButtonOK->click();
         },
         {{A::kOldName, "ops"}, {32 + A::kGroupName, "ops2"}, {32 + A::kGroupMemo, kLongMemo},
          {32 + A::kGroupAuthorities, "Monitor_01"}, {32 + A::kGroupAuthorities + 32, "Replay_01"}},
         {{32 + A::kGroupAuthorityCount, 2}},
         {}},
        {"add user", 55, A::kUserSize,
         [&] {
             CUserManagerAddUser *dialog = page->addUserDialog();
             QCOMPARE(dialog->initDialogData(kDevice, -1, 55, page->buffer(), names), 1);
             dialog->lineEditUserName->setText("carol");
             dialog->lineEditUserPassword->setText("pa55");
             dialog->lineEditConfirmPassword->setText("pa55");
             dialog->lineEditDescribe->setText("day");
             dialog->comboBoxGroup->setCurrentIndex(1);
             QCOMPARE(dialog->authorityModel->rowCount(), 2);
             dialog->authorityModel->item(0, 0)->setCheckState(Qt::Unchecked);
             dialog->checkBoxSharable->setChecked(false);
             dialog->toolButtonOK->click();
         },
         {{A::kUserName, "carol"}, {A::kUserPassword, "pa55"}, {A::kUserMemo, "day"}, {A::kUserGroupName, "ops"},
          {A::kUserAuthorities, "Replay_01"}},
         {{A::kUserAuthorityCount, 1}},
         {{A::kUserReserved, 0}, {A::kUserSharable, 0}}},
        {"modify user", 57, A::kModifyUserSize,
         [&] {
             CUserManagerModifyUser *dialog = page->modifyUserDialog();
             QCOMPARE(dialog->initDialogData(kDevice, -1, 57, page->buffer(), names), 1);
             dialog->comboBoxUserName->setCurrentIndex(2);
             QCOMPARE(dialog->lineEditUser->text(), QString("bob"));
             QCOMPARE(dialog->comboBoxGroup->currentText(), QString("ops"));
             // Rows are the group's; bob holds its first only.
             QVERIFY(dialog->authorityModel->item(0, 0)->checkState() == Qt::Checked);
             QVERIFY(dialog->authorityModel->item(1, 0)->checkState() == Qt::Unchecked);
             dialog->authorityModel->item(1, 0)->setCheckState(Qt::Checked);
             dialog->lineEditUser->setText("robert");
             dialog->toolButtonModify->click();
         },
         {{A::kOldName, "bob"}, {32 + A::kUserName, "robert"}, {32 + A::kUserMemo, "night shift"},
          {32 + A::kUserGroupName, "ops"}, {32 + A::kUserPassword, ""}, {32 + A::kUserAuthorities, "Monitor_01"},
          {32 + A::kUserAuthorities + 32, "Replay_01"}},
         {{32 + A::kUserAuthorityCount, 2}},
         {{6564, 2}, {6565, 0}}},
        {"modify password", 59, A::kPasswordChangeSize,
         [&] {
             CUserManagerModifyPassword *dialog = page->modifyPasswordDialog();
             QCOMPARE(dialog->initDialogData(kDevice, -1, 59, page->buffer()), 1);
             dialog->comboBoxUserName->setCurrentIndex(2);
             dialog->lineEditOldPassword->setText("old1");
             dialog->lineEditNewPassword->setText("new1");
             dialog->lineEditConfirmPassword->setText("new1");
             dialog->toolButtonOK->click();
         },
         {{A::kChangeUserName, "bob"}, {A::kChangeOldPassword, "old1"}, {A::kChangeNewPassword, "new1"}},
         {},
         {}},
    };
    for (const Case &c : cases) {
        m_transport.saves.clear();
        c.act();
        QVERIFY2(!m_transport.saves.isEmpty(), c.name);
        const FixtureConfigTransport::Request sent = m_transport.saves.last();
        QVERIFY2(sent.command == c.command && sent.device == kDevice && sent.channel == -1, c.name);
        QVERIFY2(sent.bytes.size() == c.length, c.name);
        for (const Field &field : c.texts) {
            QVERIFY2(fieldText(sent.bytes, field.offset) == field.text, qPrintable(QString("%1 @%2: %3").arg(
                c.name).arg(field.offset).arg(QString(fieldText(sent.bytes, field.offset)))));
            QVERIFY2(fieldTailIsZero(sent.bytes, field.offset) || field.text.size() == 31, c.name);
        }
        for (const auto &[offset, value] : c.ints)
            QVERIFY2(RecordField::int32At(sent.bytes, offset) == value, qPrintable(QString("%1 @%2").arg(c.name).arg(offset)));
        for (const auto &[offset, value] : c.bytes)
            QVERIFY2(RecordField::byteAt(sent.bytes, offset) == value, qPrintable(QString("%1 @%2").arg(c.name).arg(offset)));
    }
    // Once handed on, the requests the dialogs keep hold no password.
    const QByteArray keptUser = page->addUserDialog()->outgoingRequest();
    QCOMPARE(fieldText(keptUser, A::kUserName), QByteArray("carol"));
    QCOMPARE(keptUser.mid(A::kUserPassword, A::kTextSize), QByteArray(A::kTextSize, '\0'));
    const QByteArray keptChange = page->modifyPasswordDialog()->outgoingRequest();
    QCOMPARE(fieldText(keptChange, A::kChangeUserName), QByteArray("bob"));
    QCOMPARE(keptChange.mid(A::kChangeOldPassword, 64), QByteArray(64, '\0'));
    for (QLineEdit *edit : {page->addUserDialog()->lineEditUserPassword, page->modifyPasswordDialog()->lineEditNewPassword})
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
    // Delete group: the chosen group's whole record.
    CUserManagerDeleteGroup *deleteGroup = page->deleteGroupDialog();
    QCOMPARE(deleteGroup->initDialogData(kDevice, -1, 61, page->buffer()), 1);
    deleteGroup->comboBoxGroup->setCurrentIndex(1);
    m_transport.setSaveResult(61, -1013);
    deleteGroup->toolButtonOK->click();
    m_transport.setSaveResult(61, 1);
    QCOMPARE(lastSave(61), record.mid(A::groupAt(1), A::kGroupSize));
    QTRY_COMPARE_WITH_TIMEOUT(FancyMessageBox::Instance()->text(), QString("It exists Users in this Group!"), 30000);
}

// Modify User shows the user's stored "Sharable" flag and sends it back as
// stored unless the operator changes it.
void TestUserManagerPages::modifyUserKeepsSharable_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("click"); // 1: the operator clicks the box
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("sent");
    QTest::newRow("not sharable, untouched") << 0 << 0 << false << 0;
    QTest::newRow("sharable, untouched") << 1 << 0 << true << 1;
    QTest::newRow("device's own value 2, untouched") << 2 << 0 << true << 2;
    QTest::newRow("not sharable, ticked") << 0 << 1 << false << 1;
    QTest::newRow("sharable, unticked") << 1 << 1 << true << 0;
}

void TestUserManagerPages::modifyUserKeepsSharable()
{
    QFETCH(int, stored);
    QFETCH(int, click);
    QFETCH(bool, shown);
    QFETCH(int, sent);
    const QList<UserFixture> users{{"admin", "admin", "boss", "pw", 1, {"Account"}, 1},
                                   {"bob", "ops", "", "x", 0, {"Monitor_01"}, stored}};
    CUserManagerConfig *page = openPage(-1, accounts(users));
    QVERIFY(page);
    CUserManagerModifyUser *dialog = page->modifyUserDialog();
    QCOMPARE(dialog->initDialogData(kDevice, -1, 57, page->buffer(), &page->authorityNames()), 1);
    dialog->comboBoxUserName->setCurrentIndex(1);
    QCOMPARE(dialog->lineEditUser->text(), QString("bob"));
    QCOMPARE(dialog->checkBoxSharable->isChecked(), shown);
    if (click)
        dialog->checkBoxSharable->click();
    m_transport.saves.clear();
    dialog->toolButtonModify->click();
    QCOMPARE(int(RecordField::byteAt(lastSave(57), A::kChangedRecord + A::kUserSharable)), sent);
}

// Texts longer than a field in bytes are cut at a character, before the
// NUL, and never reach the next field.
void TestUserManagerPages::longTextsStayInTheirFields()
{
    CUserManagerConfig *page = openPage(-1, accounts());
    QVERIFY(page);
    CUserManagerAddGroup *dialog = page->addGroupDialog();
    QCOMPARE(dialog->initDialogData(kDevice, -1, 56, page->buffer(), &page->authorityNames()), 1);
    dialog->lineEditGroup->setText(QString(15, QChar(0x00e9)));    // 30 bytes
    dialog->lineEditDescribe->setText(QString(25, QChar(0x00e9))); // 50 bytes
    dialog->toolButtonOK->click();
    const QByteArray sent = lastSave(56);
    QCOMPARE(fieldText(sent, A::kGroupMemo), QString(15, QChar(0x00e9)).toUtf8());
    QVERIFY(fieldTailIsZero(sent, A::kGroupMemo));
    QCOMPARE(fieldText(sent, A::kGroupName), QString(15, QChar(0x00e9)).toUtf8());
}

void TestUserManagerPages::nameRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("blanks") << "   " << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("ampersand first") << "&ops" << false;
    QTest::newRow("ampersand after blanks") << "  &ops" << false;
    QTest::newRow("full stop") << "o.ps" << false;
    QTest::newRow("opening bracket") << "o[ps" << false;
    QTest::newRow("closing bracket") << "o]ps" << false;
    QTest::newRow("per cent") << "o%ps" << false;
    QTest::newRow("quote") << "o\"ps" << false;
    QTest::newRow("backslash") << "o\\ps" << false;
    QTest::newRow("ampersand inside") << "o&ps" << true;
    QTest::newRow("blanks around and inside") << " night shift " << true;
}

// The same rule for groups and users: a refused name shows the dialog's
// toast and sends nothing; an accepted one is sent as typed.
void TestUserManagerPages::nameRule()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    CUserManagerConfig *page = openPage(-1, accounts());
    QVERIFY(page);
    CUserManagerAddGroup *group = page->addGroupDialog();
    group->initDialogData(kDevice, -1, 56, page->buffer(), &page->authorityNames());
    group->lineEditGroup->setText(name);
    group->toolButtonOK->click();
    CUserManagerAddUser *user = page->addUserDialog();
    user->initDialogData(kDevice, -1, 55, page->buffer(), &page->authorityNames());
    user->lineEditUserName->setText(name);
    user->toolButtonOK->click();
    if (!accepted) {
        QVERIFY(m_transport.saves.isEmpty());
        QCOMPARE(FancyMessageBox::Instance()->text(),
                 QString("User name can not contain .[ ] %\\ can not begin with &, also can not be empty"));
        return;
    }
    QCOMPARE(fieldText(lastSave(56), A::kGroupName), name.toUtf8());
    QCOMPARE(fieldText(lastSave(55), A::kUserName), name.toUtf8());
}

// The dialogs' own checks: nothing is sent and the toast names the fault.
void TestUserManagerPages::dialogChecksSendNothing()
{
    CUserManagerConfig *page = openPage(-1, accounts());
    QVERIFY(page);
    CUserManagerAddUser *user = page->addUserDialog();
    user->initDialogData(kDevice, -1, 55, page->buffer(), &page->authorityNames());
    user->lineEditUserName->setText("carol");
    user->lineEditUserPassword->setText("a");
    user->lineEditConfirmPassword->setText("b");
    user->toolButtonOK->click();
    QCOMPARE(FancyMessageBox::Instance()->text(), QString("The Password is not the same with the Confirm Password !"));
    user->lineEditConfirmPassword->setText("a");
    user->checkBoxSelectAll->setChecked(true);
    user->checkBoxSelectAll->setChecked(false);
    user->toolButtonOK->click();
    QCOMPARE(FancyMessageBox::Instance()->text(), QString("Empty Authority"));
    CUserManagerModifyPassword *password = page->modifyPasswordDialog();
    password->initDialogData(kDevice, -1, 59, page->buffer());
    password->lineEditNewPassword->setText("n1");
    password->lineEditConfirmPassword->setText("n2");
    password->toolButtonOK->click();
    QCOMPARE(FancyMessageBox::Instance()->text(),
             QString("The New Password is not the same with the Confirm Password !"));
    QVERIFY(m_transport.saves.isEmpty());
}

void TestUserManagerPages::resultToasts_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("closes");
    QTest::newRow("success") << 1 << "Add User Success!" << true;
    QTest::newRow("unknown") << -1 << "Unknown Error!" << false;
    QTest::newRow("user exists") << -1006 << "The User is Existing!" << false;
    QTest::newRow("group exists") << -1007 << "This Group is Existing!" << false;
    QTest::newRow("no such user") << -1008 << "The User is not Existing!" << false;
    QTest::newRow("password") << -1009 << "The Password is Error!" << false;
    QTest::newRow("no such group") << -1010 << "Add User Failed!" << false;
    QTest::newRow("reserved") << -1011 << "The User is Reserved!" << false;
    QTest::newRow("group in use") << -1013 << "Add User Failed!" << false;
    QTest::newRow("zero") << 0 << "Add User Failed!" << false;
}

// The device's answer to an add reaches the dialog through the container and
// the page, as a toast; only a success closes it.
void TestUserManagerPages::resultToasts()
{
    QFETCH(int, result);
    QFETCH(QString, toast);
    QFETCH(bool, closes);
    CUserManagerConfig *page = openPage(-1, accounts());
    QVERIFY(page);
    m_transport.setSaveResult(55, result);
    bool closed = false;
    DeviceTest::whenModal<CUserManagerAddUser>([&](CUserManagerAddUser *dialog) {
        dialog->lineEditUserName->setText("carol");
        dialog->toolButtonOK->click();
        if (!QTest::qWaitFor([&] { return FancyMessageBox::Instance()->text() == toast; }, 30000))
            return;
        closed = QTest::qWaitFor([&] { return !dialog->isVisible(); }, 300);
        if (!closed)
            dialog->reject();
    });
    page->toolButtonAddUser->click();
    m_transport.setSaveResult(55, 1);
    QCOMPARE(FancyMessageBox::Instance()->text(), toast);
    QCOMPARE(closed, closes);
    QCOMPARE(fieldText(lastSave(55), A::kUserName), QByteArray("carol"));
}

void TestUserManagerPages::deleteGroupResults_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("deleted") << 1 << "Delete Group Success!" << QStringList{"ops", "third"};
    QTest::newRow("still has users") << -1013 << "It exists Users in this Group!"
                                     << QStringList{"admin", "ops", "third"};
    QTest::newRow("unknown group") << -1010 << "This Group is not existing!" << QStringList{"admin", "ops", "third"};
    QTest::newRow("other failure") << -1006 << "Delete Group Failed!" << QStringList{"admin", "ops", "third"};
}

void TestUserManagerPages::deleteGroupResults()
{
    QFETCH(int, result);
    QFETCH(QString, toast);
    QFETCH(QStringList, left);
    CUserManagerConfig *page = openPage(-1, accounts());
    QVERIFY(page);
    CUserManagerDeleteGroup *dialog = page->deleteGroupDialog();
    dialog->initDialogData(kDevice, -1, 61, page->buffer());
    dialog->show();
    m_transport.setSaveResult(61, result);
    dialog->toolButtonOK->click();
    QTRY_COMPARE_WITH_TIMEOUT(FancyMessageBox::Instance()->text(), toast, 30000);
    m_transport.setSaveResult(61, 1);
    QStringList items;
    for (int i = 0; i < dialog->comboBoxGroup->count(); ++i)
        items << dialog->comboBoxGroup->itemText(i);
    QCOMPARE(items, left);
    QVERIFY(dialog->isVisible());
}

void TestUserManagerPages::refreshFollowsOnlySuccess_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("rereads");
    QTest::addColumn<QString>("toast");
    QTest::newRow("user deleted") << 60 << 1 << true << "Delete User Success!";
    QTest::newRow("user not deleted") << 60 << 0 << false << "Delete User Failed!";
    QTest::newRow("user refused") << 60 << -1011 << false << "Delete User Failed!";
    QTest::newRow("group added") << 56 << 1 << true << "Add Group Success!";
    QTest::newRow("group refused") << 56 << -1007 << false << "This Group is Existing!";
    QTest::newRow("password changed") << 59 << 3 << true << "Modify Password Success!";
    QTest::newRow("group kept") << 61 << -1013 << false << "It exists Users in this Group!";
}

// The list is read again (62) after a success only; its answer refills the
// table.
void TestUserManagerPages::refreshFollowsOnlySuccess()
{
    QFETCH(int, command);
    QFETCH(int, result);
    QFETCH(bool, rereads);
    QFETCH(QString, toast);
    CUserManagerConfig *page = openPage(-1, accounts());
    QVERIFY(page);
    m_transport.setRecord(kDevice, -1, CUserManagerConfig::kRefreshCommand,
                          accounts({{"admin", "admin", "", "", 1, {"Account"}}}));
    m_transport.reads.clear();
    m_transport.saved(kDevice, -1, command, result);
    QTRY_COMPARE_WITH_TIMEOUT(FancyMessageBox::Instance()->text(), toast, 30000);
    if (!rereads) {
        QVERIFY(std::none_of(m_transport.reads.begin(), m_transport.reads.end(),
                             [](const auto &read) { return read.command == 62; }));
        QCOMPARE(page->userModel->rowCount(), 3);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(page->userModel->rowCount(), 1, 30000);
    QCOMPARE(m_transport.reads.last().command, 62);
    QCOMPARE(page->userModel->item(0, 1)->text(), QString("admin"));
}

// After a deletion item i is still group i: the later groups move up in the
// dialog's copy, and deleting again sends the right group.
void TestUserManagerPages::deleteGroupClosesTheGap()
{
    CUserManagerConfig *page = openPage(-1, accounts());
    QVERIFY(page);
    const QByteArray record = accounts();
    CUserManagerDeleteGroup *dialog = page->deleteGroupDialog();
    dialog->initDialogData(kDevice, -1, 61, page->buffer());
    dialog->show();
    dialog->toolButtonOK->click();
    QTRY_COMPARE_WITH_TIMEOUT(dialog->comboBoxGroup->count(), 2, 30000);
    QCOMPARE(dialog->lineEditGroupName->text(), QString("ops"));
    dialog->comboBoxGroup->setCurrentIndex(1);
    QCOMPARE(dialog->lineEditGroupName->text(), QString("third"));
    dialog->toolButtonOK->click();
    QCOMPARE(lastSave(61), record.mid(A::groupAt(2), A::kGroupSize));
    QTRY_COMPARE_WITH_TIMEOUT(dialog->comboBoxGroup->count(), 1, 30000);
    dialog->toolButtonOK->click();
    QCOMPARE(lastSave(61), record.mid(A::groupAt(1), A::kGroupSize));
    QTRY_COMPARE_WITH_TIMEOUT(dialog->comboBoxGroup->count(), 0, 30000);
    m_transport.saves.clear();
    dialog->toolButtonOK->click();
    QVERIFY(m_transport.saves.isEmpty());
}

void TestUserManagerPages::deleteUserAsksFirst()
{
    CUserManagerConfig *page = openPage(-1, accounts());
    QVERIFY(page);
    page->toolButtonDeleteUser->click();
    QCOMPARE(FancyMessageBox::Instance()->text(), QString("Please Select One User!"));
    page->tableViewUser->selectRow(2);
    QString asked;
    CMessageBox::setAnswerHook([&](const QString &, const QString &text, const QStringList &) {
        asked = text;
        return 1; // No
    });
    page->toolButtonDeleteUser->click();
    QCOMPARE(asked, QString("Are you sure to delete this User?"));
    QVERIFY(m_transport.saves.isEmpty());
    CMessageBox::setAnswerHook([](const QString &, const QString &, const QStringList &) { return 0; });
    page->toolButtonDeleteUser->click();
    QCOMPARE(lastSave(60), accounts().mid(A::userAt(2), A::kUserSize));
    QTRY_COMPARE_WITH_TIMEOUT(FancyMessageBox::Instance()->text(), QString("Delete User Success!"), 30000);
}

void TestUserManagerPages::addLimits_data()
{
    QTest::addColumn<int>("users");
    QTest::addColumn<bool>("opens");
    QTest::newRow("58 users") << 58 << true;
    QTest::newRow("59 users") << 59 << false;
    QTest::newRow("count past the capacity") << 60 << false;
}

void TestUserManagerPages::addLimits()
{
    QFETCH(int, users);
    QFETCH(bool, opens);
    CUserManagerConfig *page = openPage(-1, accounts(manyUsers(users)));
    QVERIFY(page);
    QCOMPARE(page->userModel->rowCount(), users);
    // Closes the dialog if it opens; it lives only as long as this row, so a
    // row without a dialog leaves nothing waiting behind it.
    bool opened = false;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&opened] {
        if (auto *dialog = qobject_cast<CUserManagerAddUser *>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->reject();
        }
    });
    closer.start(20);
    page->toolButtonAddUser->click();
    closer.stop();
    QCOMPARE(opened, opens);
    if (!opens) {
        QCOMPARE(FancyMessageBox::Instance()->text(), QString("The number of users isn't more than 60 !"));
        QVERIFY(!QApplication::activeModalWidget());
    }
}

// A changed administrator password brings up the security questions.
void TestUserManagerPages::modifyPasswordOfAdminOpensTheQuestions()
{
    CUserManagerConfig *page = openPage(-1, accounts());
    QVERIFY(page);
    m_transport.setRecord(kDevice, -1, CUserManagerSafeQuestion::kCommand, safeQuestions(5, 1, "a", 2, "b"));
    m_transport.setRecord(kDevice, -1, CUserManagerConfig::kRefreshCommand, accounts());
    DeviceTest::whenModal<CUserManagerModifyPassword>([&](CUserManagerModifyPassword *dialog) {
        dialog->comboBoxUserName->setCurrentIndex(0);
        dialog->lineEditOldPassword->setText("pw");
        dialog->toolButtonOK->click();
    });
    page->toolButtonModPassword->click();
    QCOMPARE(FancyMessageBox::Instance()->text(), QString("Modify Password Success!"));
    QVERIFY(page->safeQuestionWindow());
    QTRY_VERIFY_WITH_TIMEOUT(page->safeQuestionWindow()->isVisible(), 30000);
    // The old password went as typed, the new one empty; nothing else is sent.
    QCOMPARE(fieldText(lastSave(59), A::kChangeOldPassword), QByteArray("pw"));
    QCOMPARE(fieldText(lastSave(59), A::kChangeNewPassword), QByteArray(""));
}

void TestUserManagerPages::failedReadLeavesOnlyCancel()
{
    ConfigPageHarness::Device device;
    device.id = kDevice;
    QVERIFY(ConfigPageHarness::bind(m_transport, device, -1));
    m_transport.setRecord(kDevice, -1, CUserManagerConfig::kCommand, QByteArray(), -3);
    DeviceConfigHarness::container()->onReturnMainPanel();
    auto *page = ConfigPageHarness::open<CUserManagerConfig>(kFunction);
    QVERIFY(page);
    QVERIFY(page->toolButtonCancel->isEnabled());
    QVERIFY(!page->toolButtonAddUser->isEnabled());
    QVERIFY(!page->tableViewUser->isEnabled());
}

CUserManagerSafeQuestion *TestUserManagerPages::openQuestions(const QByteArray &record)
{
    CUserManagerConfig *page = openPage(-1, accounts());
    if (!page)
        return nullptr;
    m_transport.setRecord(kDevice, -1, CUserManagerSafeQuestion::kCommand, record);
    if (page->safeQuestionWindow())
        page->safeQuestionWindow()->hide();
    page->btnSafeQuestion->click();
    CUserManagerSafeQuestion *window = page->safeQuestionWindow();
    return window && QTest::qWaitFor([&] { return window->isEnabled() && window->comboBoxQuestion1->count() > 0; }, 30000)
        ? window
        : nullptr;
}

void TestUserManagerPages::questionChecksInOrder_data()
{
    QTest::addColumn<int>("question1");
    QTest::addColumn<int>("question2");
    QTest::addColumn<QStringList>("answers"); // answer 1, confirm 1, answer 2, confirm 2
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("toast");
    const QStringList good{"a", "a", "b", "b"};
    QTest::newRow("both none") << 0 << 0 << good << "x@y" << "Security issues cannot be the same!";
    QTest::newRow("same") << 2 << 2 << good << "x@y" << "Security issues cannot be the same!";
    QTest::newRow("one none") << 0 << 2 << good << "x@y" << "Security issues must be set!";
    QTest::newRow("mismatch") << 1 << 2 << QStringList{"a", "b", "b", "b"} << "x@y" << "Answer do not match!";
    QTest::newRow("mismatch before empty") << 1 << 2 << QStringList{"", "", "b", "c"} << "" << "Answer do not match!";
    QTest::newRow("empty answer") << 1 << 2 << QStringList{"a", "a", "", ""} << "x@y" << "Answer cannot be empty!";
    QTest::newRow("no contact") << 1 << 2 << good << "" << "Contact cannot be empty!";
}

void TestUserManagerPages::questionChecksInOrder()
{
    QFETCH(int, question1);
    QFETCH(int, question2);
    QFETCH(QStringList, answers);
    QFETCH(QString, contact);
    QFETCH(QString, toast);
    CUserManagerSafeQuestion *window = openQuestions(safeQuestions(5, 1, "a", 2, "b"));
    QVERIFY(window);
    window->comboBoxQuestion1->setCurrentIndex(question1);
    window->comboBoxQuestion2->setCurrentIndex(question2);
    const QList<QLineEdit *> edits{window->lineEditAnswer1, window->lineEditConfirm1, window->lineEditAnswer2,
                                   window->lineEditConfirm2};
    for (int i = 0; i < edits.size(); ++i)
        edits[i]->setText(answers[i]);
    window->lineEditContent->setText(contact);
    m_transport.saves.clear();
    window->btnOK->click();
    QCOMPARE(FancyMessageBox::Instance()->text(), toast);
    QVERIFY(m_transport.saves.isEmpty());
    QVERIFY(window->isVisible());
    // Cancel stays usable, so the window can be left without saving.
    QVERIFY(window->btnCancel->isVisible());
    window->btnCancel->click();
    QVERIFY(!window->isVisible());
}

// An answer left alone goes back as the device sent it; a new one as its
// 8-character device hash; the contact and the delivery as chosen.
void TestUserManagerPages::answersSentAsReadOrHashed()
{
    const QByteArray record = safeQuestions(5, 2, "Kq3ZpW7a", 4, "Mb8TyU2c");
    CUserManagerSafeQuestion *window = openQuestions(record);
    QVERIFY(window);
    QTRY_COMPARE_WITH_TIMEOUT(window->size(), QSize(630, 600), 30000);
    QCOMPARE(window->lineEditAnswer1->text(), QString("Kq3ZpW7a"));
    QCOMPARE(window->lineEditAnswer1->echoMode(), QLineEdit::Password);
    QVERIFY(window->radioButtonContact->isChecked());
    window->comboBoxQuestion2->setCurrentIndex(3);
    QCOMPARE(window->lineEditAnswer2->text(), QString());
    window->comboBoxQuestion2->setCurrentIndex(4);
    QCOMPARE(window->lineEditAnswer2->text(), QString("Mb8TyU2c"));
    window->comboBoxQuestion2->setCurrentIndex(3);
    window->lineEditAnswer2->setText(QString::fromUtf8("blaue Blume"));
    window->lineEditConfirm2->setText(QString::fromUtf8("blaue Blume"));
    window->radioButtonApp->setChecked(true);
    window->btnOK->click();
    const QByteArray sent = lastSave(CUserManagerSafeQuestion::kCommand);
    QCOMPARE(sent.size(), Q::kSize);
    QCOMPARE(RecordField::int32At(sent, Q::kQuestion1), 2);
    QCOMPARE(sent.mid(Q::kAnswer1, Q::kTextSize), record.mid(Q::kAnswer1, Q::kTextSize));
    QCOMPARE(RecordField::int32At(sent, Q::kQuestion2), 3);
    QCOMPARE(sent.mid(Q::kAnswer2, Q::kTextSize), deviceHash("blaue Blume") + QByteArray(Q::kTextSize - 8, '\0'));
    QCOMPARE(RecordField::int32At(sent, Q::kVerifyMode), 0);
    QCOMPARE(sent.mid(Q::kEmail, 16), QByteArray("ops@example.com") + '\0');
    // Bytes the window does not edit go back as read.
    QCOMPARE(sent.mid(1796, 4), record.mid(1796, 4));
    QCOMPARE(sent.mid(2580, 1288), record.mid(2580, 1288));
    QVERIFY(!window->isVisible());
}

void TestUserManagerPages::questionCountAndContactBounds()
{
    CUserManagerSafeQuestion *window = openQuestions(safeQuestions(40, 1, "a", 2, "b"));
    QVERIFY(window);
    QCOMPARE(window->comboBoxQuestion1->count(), 7);
    const QString contact = QString(70, QLatin1Char('e')) + "@example.com";
    window->lineEditContent->setText(contact);
    window->btnOK->click();
    const QByteArray sent = lastSave(CUserManagerSafeQuestion::kCommand);
    QCOMPARE(sent.mid(Q::kEmail, 63), contact.toUtf8().left(63));
    QCOMPARE(int(sent[Q::kEmail + 63]), 0);
    QCOMPARE(sent.mid(Q::kPhone, Q::kContactSize), QByteArray(Q::kContactSize, '\0'));
    // A device without the reset by code: no contact, the small window.
    CUserManagerConfig *page = openPage(-1, accounts(), {175});
    QVERIFY(page);
    m_transport.setRecord(kDevice, -1, CUserManagerSafeQuestion::kCommand, safeQuestions(3, 1, "a", 2, "b"));
    page->btnSafeQuestion->click();
    QTRY_VERIFY_WITH_TIMEOUT(window->isEnabled(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(window->size(), QSize(630, 380), 30000);
    QVERIFY(!window->groupBoxContact->isVisible());
    QCOMPARE(window->comboBoxQuestion1->count(), 3);
}

// The frameless window has no title bar of the window system: a drag on its
// band moves it, one on a control does not.
void TestUserManagerPages::questionWindowDragsByItsEmptyArea()
{
    CUserManagerSafeQuestion *window = openQuestions(safeQuestions(3, 1, "a", 2, "b"));
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->move(100, 100);
    const auto drag = [window](QPoint from, QPoint delta) {
        const QPoint global = window->mapToGlobal(from);
        QMouseEvent press(QEvent::MouseButtonPress, from, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &press);
        QMouseEvent move(QEvent::MouseMove, from + delta, global + delta, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(window, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, from + delta, global + delta, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(window, &release);
    };
    const QPoint band(window->width() / 2, 15);
    QVERIFY(!window->childAt(band));
    drag(band, QPoint(40, 30));
    QCOMPARE(window->pos(), QPoint(140, 130));
    const QPoint onOk = window->btnOK->mapTo(window, QPoint(5, 5));
    drag(onOk, QPoint(40, 30));
    QCOMPARE(window->pos(), QPoint(140, 130));
    window->close();
}

void TestUserManagerPages::questionWindowOpensOverItsPage_data()
{
    QTest::addColumn<bool>("byTheCorner"); // the page's centre by the screen's bottom-right corner
    QTest::addColumn<bool>("withReset");   // the device resets by code: the window grows once read
    QTest::newRow("room around the page") << false << false;
    QTest::newRow("room around the page, grown once read") << false << true;
    QTest::newRow("page by the screen's corner") << true << false;
}

// The window opens over the page that opens it, centred on it, and whole on
// the screen; where the screen leaves no room it keeps to the screen's edge
// on the page's side.
void TestUserManagerPages::questionWindowOpensOverItsPage()
{
    QFETCH(bool, byTheCorner);
    QFETCH(bool, withReset);
    CUserManagerConfig *page = openPage(-1, accounts(), withReset ? QList<int>{175, 198} : QList<int>{175});
    QVERIFY(page);
    if (page->safeQuestionWindow())
        page->safeQuestionWindow()->hide();
    const QRect screen = page->screen()->availableGeometry();
    const QPoint target = byTheCorner ? screen.bottomRight() - QPoint(20, 20) : screen.center();
    QWidget *container = page->window();
    const QPoint pageCentre = QRect(page->mapToGlobal(QPoint(0, 0)), page->size()).center();
    container->move(container->pos() + target - pageCentre);
    const QRect pageOnScreen(page->mapToGlobal(QPoint(0, 0)), page->size());

    m_transport.setRecord(kDevice, -1, CUserManagerSafeQuestion::kCommand, safeQuestions(3, 1, "a", 2, "b"));
    page->btnSafeQuestion->click();
    CUserManagerSafeQuestion *window = page->safeQuestionWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY_WITH_TIMEOUT(window->isEnabled() && window->comboBoxQuestion1->count() > 0, 30000);
    const QRect placed = window->frameGeometry();
    QCOMPARE(placed.height(), withReset ? 600 : 380);
    QVERIFY2(screen.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4 off the screen")
                                                      .arg(placed.x()).arg(placed.y())
                                                      .arg(placed.width()).arg(placed.height())));
    if (byTheCorner) {
        QCOMPARE(placed.bottomRight(), screen.bottomRight());
        QVERIFY(placed.intersects(pageOnScreen));
    } else {
        QVERIFY2(placed.center() == pageOnScreen.center(),
                 qPrintable(QStringLiteral("window centred at %1,%2, page at %3,%4")
                                .arg(placed.center().x()).arg(placed.center().y())
                                .arg(pageOnScreen.center().x()).arg(pageOnScreen.center().y())));
    }
    window->close();
    container->move(0, 0);
}

QTEST_MAIN(TestUserManagerPages)
#include "TestUserManagerPages.moc"
