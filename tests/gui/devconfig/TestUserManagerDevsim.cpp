// The device account page with the real gateway, core library and a
// simulated recorder: groups and users added, changed and deleted, the
// device's refusals as the operator sees them, the list read again after
// each success, the security questions saved and read back, every save
// going to the device the dialog read from; and the review pictures of the
// page and its dialogs from the device's own accounts.
#include "storage/AccountRecordView.h"
#include "CMessageBox.h"
#include "CModelManager.h"
#include "DeviceTestSupport.h"
#include "DevsimConfigSession.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "Md5Digest.h"
#include "RecordField.h"
#include "TestAppDir.h"
#include "storage/CUserManagerAddGroup.h"
#include "storage/CUserManagerAddUser.h"
#include "storage/CUserManagerConfig.h"
#include "storage/CUserManagerDeleteGroup.h"
#include "storage/CUserManagerModifyPassword.h"
#include "storage/CUserManagerModifyUser.h"
#include "storage/CUserManagerSafeQuestion.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

namespace Q = SafeQuestionRecord;

constexpr int kFunction = 36;
constexpr int kWait = 15000;

QStringList tableNames(const CUserManagerConfig *page)
{
    QStringList names;
    for (int row = 0; row < page->userModel->rowCount(); ++row)
        names << page->userModel->item(row, 1)->text();
    return names;
}

QStringList groupNames(const QByteArray &record)
{
    const AccountRecordView view(record);
    QStringList names;
    for (int g = 0; g < view.groupCount(); ++g)
        names << view.groupName(g);
    return names;
}

QStringList groupNames(const CUserManagerConfig *page)
{
    return groupNames(QByteArray::fromRawData(page->buffer(), page->length()));
}

// The groups as the device holds them.
QStringList deviceGroups(long device)
{
    return groupNames(DevsimConfigSession::readRecord(device, -1, CUserManagerConfig::kCommand,
                                                      CUserManagerConfig::kRecordSize));
}

QByteArray safeQuestions(long device)
{
    return DevsimConfigSession::readRecord(device, -1, CUserManagerSafeQuestion::kCommand,
                                           CUserManagerSafeQuestion::kRecordSize);
}

enum RebindingDialog { SafeQuestions, DeleteGroup, AddGroup };

} // namespace

class TestUserManagerDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void gallery();
    void groupAndUserLifecycle();
    void modifyUserKeepsTheStoredSharable();
    void wrongOldPasswordIsRefused();
    void securityQuestionsSavedAndReadBack();
    void deleteGroupTakesTheGroupSent();
    void dialogsSaveWhereTheyRead_data();
    void dialogsSaveWhereTheyRead();
    // Last: before its fix the window stays unusable for the rest of the run.
    void securityQuestionsServeASecondDevice();

private:
    CUserManagerConfig *openPage(long device = 0);
    bool addGroup(long device, const QString &name);
    bool clickDevice(long device);
    // Runs the dialog a page button opens, acting on it; the toast it ends
    // with, and whether the dialog closed by itself.
    template <typename Dialog>
    QString runDialog(QToolButton *button, const QString &awaited, std::function<void(Dialog *)> act,
                      bool *closed = nullptr);

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=4,password=secret", "id=other,type=dvr,channels=4,password=secret"}};
    CDeviceConfigWidget *m_container = nullptr;
    QString m_folder;
    int m_dvr = 0;
    int m_other = 0;
};

void TestUserManagerDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    m_dvr = DevsimConfigSession::startWithDvr(m_appDir, m_sim);
    QVERIFY(m_dvr > 0);
    m_other = DevsimConfigSession::addDevice(m_sim, "other", 4, DEVICE_KIND_DVR);
    QVERIFY(DevsimConfigSession::waitForLogin(m_other));
    m_container = DevsimConfigSession::showContainer(QSize(1280, 800));
    QVERIFY(m_container);
    m_folder = KitTest::galleryFolder() + "/users";
    QVERIFY(QDir().mkpath(m_folder));
}

void TestUserManagerDevsim::cleanupTestCase()
{
    DeviceConfigHarness::releaseContainer();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestUserManagerDevsim::init()
{
    FancyMessageBox::Instance()->setText(QString());
}

void TestUserManagerDevsim::cleanup()
{
    CMessageBox::setAnswerHook({});
    m_sim.control("release", "dvr");
}

CUserManagerConfig *TestUserManagerDevsim::openPage(long device)
{
    m_container->onReturnMainPanel();
    if (!DevsimConfigSession::openDevice(m_container, device ? device : m_dvr, -1)
        || !m_container->panel()->isFunctionShown(kFunction))
        return nullptr;
    m_container->onFunctionSelected(kFunction);
    auto *page = qobject_cast<CUserManagerConfig *>(m_container->currentPage());
    return page && QTest::qWaitFor([&] { return page->isEnabled() && page->userModel->rowCount() > 0; }, kWait)
        ? page
        : nullptr;
}

template <typename Dialog>
QString TestUserManagerDevsim::runDialog(QToolButton *button, const QString &awaited,
                                         std::function<void(Dialog *)> act, bool *closed)
{
    FancyMessageBox::Instance()->setText(QString());
    bool ran = false;
    bool shut = false;
    DeviceTest::whenModal<Dialog>([&](Dialog *dialog) {
        ran = true;
        act(dialog);
        if (!QTest::qWaitFor([&] { return FancyMessageBox::Instance()->text() == awaited; }, kWait)) {
            dialog->reject();
            return;
        }
        shut = QTest::qWaitFor([&] { return !dialog->isVisible(); }, 200);
        if (!shut)
            dialog->reject();
    });
    button->click();
    if (closed)
        *closed = shut;
    return ran ? FancyMessageBox::Instance()->text() : QStringLiteral("no dialog");
}

// The page and each dialog over the device's seeded accounts.
void TestUserManagerDevsim::gallery()
{
    CUserManagerConfig *page = openPage();
    QVERIFY(page);
    QCOMPARE(tableNames(page), QStringList({"admin", "default", "guest"}));
    QCOMPARE(KitTest::saveGalleryPicture(m_container, m_folder, "CUserManagerConfig"), QString());
    const auto picture = [&](QToolButton *button, const char *name, std::function<void(QDialog *)> prepare = {}) {
        QString saved = "no dialog";
        DeviceTest::whenModal<QDialog>([&](QDialog *dialog) {
            if (prepare)
                prepare(dialog);
            saved = KitTest::saveGalleryPicture(dialog, m_folder, name);
            dialog->reject();
        });
        button->click();
        return saved;
    };
    QCOMPARE(picture(page->toolButtonAddGroup, "CUserManagerAddGroup"), QString());
    QCOMPARE(picture(page->toolButtonDeleteGroup, "CUserManagerDeleteGroup"), QString());
    QCOMPARE(picture(page->toolButtonAddUser, "CUserManagerAddUser",
                     [](QDialog *dialog) {
                         auto *add = qobject_cast<CUserManagerAddUser *>(dialog);
                         add->lineEditUserName->setText("carol");
                         add->lineEditUserPassword->setText("secret");
                     }),
             QString());
    QCOMPARE(picture(page->toolButtonModUser, "CUserManagerModifyUser",
                     [](QDialog *dialog) { qobject_cast<CUserManagerModifyUser *>(dialog)->comboBoxUserName->setCurrentIndex(2); }),
             QString());
    QCOMPARE(picture(page->toolButtonModPassword, "CUserManagerModifyPassword"), QString());
    page->btnSafeQuestion->click();
    CUserManagerSafeQuestion *window = page->safeQuestionWindow();
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(window->isEnabled() && window->comboBoxQuestion1->count() > 0, kWait);
    QCOMPARE(KitTest::saveGalleryPicture(window, m_folder, "CUserManagerSafeQuestion"), QString());
    window->close();
}

// Each success is followed by the list read again: the table shows the change.
void TestUserManagerDevsim::groupAndUserLifecycle()
{
    CUserManagerConfig *page = openPage();
    QVERIFY(page);
    bool closed = false;
    QCOMPARE(runDialog<CUserManagerAddGroup>(page->toolButtonAddGroup, "Add Group Success!",
                                             [](CUserManagerAddGroup *dialog) {
                                                 dialog->lineEditGroup->setText("ops");
                                                 dialog->lineEditDescribe->setText("operators");
                                                 dialog->toolButtonOK->click();
                                             },
                                             &closed),
             QString("Add Group Success!"));
    QVERIFY(closed);
    QTRY_VERIFY_WITH_TIMEOUT(groupNames(page).contains("ops"), kWait);
    const auto addBob = [](CUserManagerAddUser *dialog) {
        dialog->lineEditUserName->setText("bob");
        dialog->lineEditUserPassword->setText("b0b");
        dialog->lineEditConfirmPassword->setText("b0b");
        dialog->comboBoxGroup->setCurrentIndex(dialog->comboBoxGroup->findText("ops"));
        dialog->toolButtonOK->click();
    };
    QCOMPARE(runDialog<CUserManagerAddUser>(page->toolButtonAddUser, "Add User Success!", addBob, &closed),
             QString("Add User Success!"));
    QVERIFY(closed);
    QTRY_COMPARE_WITH_TIMEOUT(tableNames(page), QStringList({"admin", "default", "guest", "bob"}), kWait);
    // The same user again: the device refuses, the dialog stays open.
    QCOMPARE(runDialog<CUserManagerAddUser>(page->toolButtonAddUser, "The User is Existing!", addBob, &closed),
             QString("The User is Existing!"));
    QVERIFY(!closed);
    QCOMPARE(runDialog<CUserManagerModifyUser>(page->toolButtonModUser, "Modify User Success!",
                                               [](CUserManagerModifyUser *dialog) {
                                                   dialog->comboBoxUserName->setCurrentIndex(
                                                       dialog->comboBoxUserName->findText("bob"));
                                                   dialog->lineEditUser->setText("robert");
                                                   dialog->toolButtonModify->click();
                                               }),
             QString("Modify User Success!"));
    QTRY_COMPARE_WITH_TIMEOUT(tableNames(page), QStringList({"admin", "default", "guest", "robert"}), kWait);
    // The group still has a user: the device keeps it.
    QCOMPARE(runDialog<CUserManagerDeleteGroup>(page->toolButtonDeleteGroup, "It exists Users in this Group!",
                                                [](CUserManagerDeleteGroup *dialog) {
                                                    dialog->comboBoxGroup->setCurrentIndex(
                                                        dialog->comboBoxGroup->findText("ops"));
                                                    dialog->toolButtonOK->click();
                                                }),
             QString("It exists Users in this Group!"));
    page->tableViewUser->selectRow(3);
    CMessageBox::setAnswerHook([](const QString &, const QString &, const QStringList &) { return 0; });
    page->toolButtonDeleteUser->click();
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Delete User Success!"), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(tableNames(page), QStringList({"admin", "default", "guest"}), kWait);
    // A reserved account is the device's own.
    page->tableViewUser->selectRow(1);
    FancyMessageBox::Instance()->setText(QString());
    page->toolButtonDeleteUser->click();
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Delete User Failed!"), kWait);
    QCOMPARE(runDialog<CUserManagerDeleteGroup>(page->toolButtonDeleteGroup, "Delete Group Success!",
                                                [](CUserManagerDeleteGroup *dialog) {
                                                    dialog->comboBoxGroup->setCurrentIndex(
                                                        dialog->comboBoxGroup->findText("ops"));
                                                    dialog->toolButtonOK->click();
                                                }),
             QString("Delete Group Success!"));
    QTRY_VERIFY_WITH_TIMEOUT(!groupNames(page).contains("ops"), kWait);
}

// The device's guest is not sharable: Modify User shows it so, and a change
// of the memo alone leaves the device's flag as it was.
void TestUserManagerDevsim::modifyUserKeepsTheStoredSharable()
{
    CUserManagerConfig *page = openPage();
    QVERIFY(page);
    bool shownSharable = true;
    QCOMPARE(runDialog<CUserManagerModifyUser>(page->toolButtonModUser, "Modify User Success!",
                                               [&](CUserManagerModifyUser *dialog) {
                                                   dialog->comboBoxUserName->setCurrentIndex(
                                                       dialog->comboBoxUserName->findText("guest"));
                                                   shownSharable = dialog->checkBoxSharable->isChecked();
                                                   dialog->lineEditDescribe->setText("visitors");
                                                   dialog->toolButtonModify->click();
                                               }),
             QString("Modify User Success!"));
    QVERIFY(!shownSharable);
    const QByteArray record =
        DevsimConfigSession::readRecord(m_dvr, -1, CUserManagerConfig::kCommand, CUserManagerConfig::kRecordSize);
    QCOMPARE(record.size(), CUserManagerConfig::kRecordSize);
    const AccountRecordView device(record); // reads record in place
    const int guest = device.findUser("guest");
    QVERIFY(guest >= 0);
    QCOMPARE(device.userMemo(guest), QString("visitors"));
    QCOMPARE(int(device.userSharable(guest)), 0);
}

void TestUserManagerDevsim::wrongOldPasswordIsRefused()
{
    CUserManagerConfig *page = openPage();
    QVERIFY(page);
    bool closed = true;
    QCOMPARE(runDialog<CUserManagerModifyPassword>(page->toolButtonModPassword, "The Password is Error!",
                                                   [](CUserManagerModifyPassword *dialog) {
                                                       dialog->comboBoxUserName->setCurrentIndex(
                                                           dialog->comboBoxUserName->findText("guest"));
                                                       dialog->lineEditOldPassword->setText("nope");
                                                       dialog->lineEditNewPassword->setText("n3w");
                                                       dialog->lineEditConfirmPassword->setText("n3w");
                                                       dialog->toolButtonOK->click();
                                                   },
                                                   &closed),
             QString("The Password is Error!"));
    QVERIFY(!closed);
    QCOMPARE(runDialog<CUserManagerModifyPassword>(page->toolButtonModPassword, "Modify Password Success!",
                                                   [](CUserManagerModifyPassword *dialog) {
                                                       dialog->comboBoxUserName->setCurrentIndex(
                                                           dialog->comboBoxUserName->findText("guest"));
                                                       dialog->lineEditOldPassword->setText("guest");
                                                       dialog->lineEditNewPassword->setText("n3w");
                                                       dialog->lineEditConfirmPassword->setText("n3w");
                                                       dialog->toolButtonOK->click();
                                                   },
                                                   &closed),
             QString("Modify Password Success!"));
    QVERIFY(closed);
}

void TestUserManagerDevsim::securityQuestionsSavedAndReadBack()
{
    CUserManagerConfig *page = openPage();
    QVERIFY(page);
    const QByteArray before = DevsimConfigSession::readRecord(m_dvr, -1, CUserManagerSafeQuestion::kCommand,
                                                              CUserManagerSafeQuestion::kRecordSize);
    QCOMPARE(before.size(), Q::kSize);
    page->btnSafeQuestion->click();
    CUserManagerSafeQuestion *window = page->safeQuestionWindow();
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(window->isEnabled() && window->comboBoxQuestion1->count() > 0, kWait);
    QCOMPARE(window->comboBoxQuestion1->currentIndex(), RecordField::int32At(before, Q::kQuestion1));
    window->comboBoxQuestion1->setCurrentIndex(2);
    window->lineEditAnswer1->setText("Ada");
    window->lineEditConfirm1->setText("Ada");
    window->lineEditContent->setText("ops@example.org");
    window->btnOK->click();
    QTRY_VERIFY_WITH_TIMEOUT(DeviceTest::toast().contains("Save Config"), kWait);
    const QByteArray after = DevsimConfigSession::readRecord(m_dvr, -1, CUserManagerSafeQuestion::kCommand,
                                                             CUserManagerSafeQuestion::kRecordSize);
    char hash[8];
    makeDevicePasswordHash(hash, "Ada");
    QCOMPARE(RecordField::int32At(after, Q::kQuestion1), 2);
    QCOMPARE(after.mid(Q::kAnswer1, 9), QByteArray(hash, 8) + '\0');
    QCOMPARE(after.mid(Q::kAnswer2, Q::kTextSize), before.mid(Q::kAnswer2, Q::kTextSize));
    QCOMPARE(RecordField::textAt(after, Q::kEmail, Q::kContactSize), QString("ops@example.org"));
    // Shown again, the window reads what the device now holds.
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(window->isEnabled(), kWait);
    QCOMPARE(window->comboBoxQuestion1->currentIndex(), 2);
    QCOMPARE(window->lineEditAnswer1->text(), QString::fromLatin1(hash, 8));
    window->close();
}

bool TestUserManagerDevsim::clickDevice(long device)
{
    return DevsimConfigSession::openDevice(m_container, device, -1);
}

// An empty group on the device, made through the page unless it is there.
bool TestUserManagerDevsim::addGroup(long device, const QString &name)
{
    if (deviceGroups(device).contains(name))
        return true;
    CUserManagerConfig *page = openPage(device);
    return page
        && runDialog<CUserManagerAddGroup>(page->toolButtonAddGroup, "Add Group Success!",
                                           [&](CUserManagerAddGroup *dialog) {
                                               dialog->lineEditGroup->setText(name);
                                               dialog->toolButtonOK->click();
                                           })
        == "Add Group Success!"
        && QTest::qWaitFor([&] { return deviceGroups(device).contains(name); }, kWait);
}

// The device answers a deletion only after the operator has picked another
// group and pressed OK again: the group sent goes, from the device and from
// the list, and the second OK sends nothing.
void TestUserManagerDevsim::deleteGroupTakesTheGroupSent()
{
    QVERIFY(addGroup(m_dvr, "day") && addGroup(m_dvr, "night"));
    CUserManagerConfig *page = openPage();
    QVERIFY(page);
    QStringList listed;
    bool sentOnce = false;
    bool answered = false;
    QCOMPARE(runDialog<CUserManagerDeleteGroup>(page->toolButtonDeleteGroup, "Delete Group Success!",
                                                [&](CUserManagerDeleteGroup *dialog) {
                                                    Json::Value hold;
                                                    hold["call"] = "config-set";
                                                    m_sim.control("hold-next", "dvr", hold);
                                                    dialog->comboBoxGroup->setCurrentIndex(
                                                        dialog->comboBoxGroup->findText("day"));
                                                    dialog->toolButtonOK->click();
                                                    sentOnce = QTest::qWaitFor(
                                                        [&] {
                                                            return m_sim.control("counters", "dvr")["heldCalls"]
                                                                       .asInt()
                                                                == 1;
                                                        },
                                                        kWait);
                                                    dialog->comboBoxGroup->setCurrentIndex(
                                                        dialog->comboBoxGroup->findText("night"));
                                                    dialog->toolButtonOK->click();
                                                    m_sim.control("release", "dvr");
                                                    answered = QTest::qWaitFor(
                                                        [&] { return DeviceTest::toast() == "Delete Group Success!"; },
                                                        kWait);
                                                    for (int i = 0; i < dialog->comboBoxGroup->count(); ++i)
                                                        listed << dialog->comboBoxGroup->itemText(i);
                                                }),
             QString("Delete Group Success!"));
    QVERIFY(sentOnce && answered);
    QVERIFY2(!listed.contains("day") && listed.contains("night"), qPrintable(listed.join(',')));
    const QStringList held = deviceGroups(m_dvr);
    QVERIFY2(!held.contains("day") && held.contains("night"), qPrintable(held.join(',')));
}

// The window opened for one device, closed, then opened for the other: it
// comes back usable there, saves there only, and its toast names itself
// and that device.
void TestUserManagerDevsim::securityQuestionsServeASecondDevice()
{
    CUserManagerConfig *page = openPage(m_dvr);
    QVERIFY(page);
    page->btnSafeQuestion->click();
    CUserManagerSafeQuestion *window = page->safeQuestionWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window->isEnabled() && window->comboBoxQuestion1->count() > 2, kWait);
    window->btnCancel->click();
    QVERIFY(!window->isVisible());
    const QByteArray firstQuestions = safeQuestions(m_dvr);
    page = openPage(m_other);
    QVERIFY(page);
    page->btnSafeQuestion->click();
    QTRY_VERIFY_WITH_TIMEOUT(window->isEnabled() && window->comboBoxQuestion1->count() > 2, kWait);
    for (QWidget *control : QList<QWidget *>{window->comboBoxQuestion1, window->lineEditAnswer1,
                                             window->comboBoxQuestion2, window->lineEditContent, window->btnOK})
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    const int question = window->comboBoxQuestion1->currentIndex() == 1 ? 2 : 1;
    window->comboBoxQuestion1->setCurrentIndex(question);
    window->lineEditAnswer1->setText("Hopper");
    window->lineEditConfirm1->setText("Hopper");
    FancyMessageBox::Instance()->setText(QString());
    window->btnOK->click();
    Tavrin_DeviceInfo other;
    QVERIFY(CGlobalLogic::Instance()->getDeviceInfo(m_other, &other) > 0);
    QVERIFY(qstrlen(other.Name) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(),
                              QString("SafeQuestion (%1) Save Config Success").arg(QString::fromLocal8Bit(other.Name)),
                              kWait);
    QCOMPARE(RecordField::int32At(safeQuestions(m_other), Q::kQuestion1), question);
    QCOMPARE(safeQuestions(m_dvr), firstQuestions);
}

void TestUserManagerDevsim::dialogsSaveWhereTheyRead_data()
{
    QTest::addColumn<int>("dialog");
    QTest::newRow("security questions window") << int(SafeQuestions);
    QTest::newRow("delete group") << int(DeleteGroup);
    QTest::newRow("add group") << int(AddGroup);
}

// A dialog opened for one device, the other device clicked in the tree,
// then OK: only the first device's accounts change.
void TestUserManagerDevsim::dialogsSaveWhereTheyRead()
{
    QFETCH(int, dialog);
    QVERIFY(addGroup(m_dvr, "crew") && addGroup(m_other, "crew"));
    const QByteArray otherQuestions = safeQuestions(m_other);
    const QStringList otherGroups = deviceGroups(m_other);
    CUserManagerConfig *page = openPage(m_dvr);
    QVERIFY(page);
    if (dialog == SafeQuestions) {
        page->btnSafeQuestion->click();
        CUserManagerSafeQuestion *window = page->safeQuestionWindow();
        QTRY_VERIFY_WITH_TIMEOUT(window->isEnabled() && window->comboBoxQuestion1->count() > 2, kWait);
        const int question = window->comboBoxQuestion1->currentIndex() == 1 ? 2 : 1;
        window->comboBoxQuestion1->setCurrentIndex(question);
        window->lineEditAnswer1->setText("Grace");
        window->lineEditConfirm1->setText("Grace");
        QVERIFY(clickDevice(m_other));
        FancyMessageBox::Instance()->setText(QString());
        window->btnOK->click();
        QTRY_VERIFY_WITH_TIMEOUT(DeviceTest::toast().contains("Save Config"), kWait);
        QCOMPARE(RecordField::int32At(safeQuestions(m_dvr), Q::kQuestion1), question);
    } else if (dialog == DeleteGroup) {
        QCOMPARE(runDialog<CUserManagerDeleteGroup>(page->toolButtonDeleteGroup, "Delete Group Success!",
                                                    [&](CUserManagerDeleteGroup *deletion) {
                                                        QVERIFY(clickDevice(m_other));
                                                        deletion->comboBoxGroup->setCurrentIndex(
                                                            deletion->comboBoxGroup->findText("crew"));
                                                        deletion->toolButtonOK->click();
                                                    }),
                 QString("Delete Group Success!"));
        QVERIFY(!deviceGroups(m_dvr).contains("crew"));
    } else {
        QCOMPARE(runDialog<CUserManagerAddGroup>(page->toolButtonAddGroup, "Add Group Success!",
                                                 [&](CUserManagerAddGroup *adding) {
                                                     QVERIFY(clickDevice(m_other));
                                                     adding->lineEditGroup->setText("late");
                                                     adding->toolButtonOK->click();
                                                 }),
                 QString("Add Group Success!"));
        QVERIFY(deviceGroups(m_dvr).contains("late"));
    }
    QCOMPARE(safeQuestions(m_other), otherQuestions);
    QCOMPARE(deviceGroups(m_other), otherGroups);
}

QTEST_MAIN(TestUserManagerDevsim)
#include "TestUserManagerDevsim.moc"
