// The tour pages against the real tour store in a temporary user folder:
// default group names, renames, deletion with projects (checked with
// sqlite3), the 30-project limit, channel bindings, stay times and saves the
// store refuses.
#include "CAIFaceTipWidget.h"
#include "CAiFaceLeftInfoWidget.h"
#include "CAiFaceRightInfoWidget.h"
#include "CAlarmLinkNodeWidget.h"
#include "CDeviceTreeWidget.h"
#include "CFancyTabBar.h"
#include "CLinkProjectConfig.h"
#include "SideBar.h"
#include "CGlobalLogic.h"
#include "CTourConfigWidget.h"
#include "CTourInfoList.h"
#include "CTourNodeWidget.h"
#include "CTourNodeWnd.h"
#include "CTourProjectConfig.h"
#include "CTourSchemeDlg.h"
#include "CTourViewWidget.h"
#include "CVToolBtnPanel.h"
#include "CVideoWnd.h"
#include "LivePageTestSupport.h"
#include "SqliteTool.h"
#include "TestAppDir.h"

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include "TourBinding.h"

#include <QtTest>
#include <cstring>
#include <cstring>

namespace {

QString userDir(const TestAppDir &app)
{
    return app.file(QStringLiteral("data/users/admin"));
}

QString sqlite3(const QString &file, const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), sqliteArguments(file, {sql}));
    process.waitForFinished(2 * SqliteBusyWaitMs);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString toast()
{
    return DeviceTest::toast();
}

void clearToast()
{
    FancyMessageBox::Instance()->setText(QString());
}

QStringList groupItems(CTourInfoList &page)
{
    QStringList names;
    for (int row = 0; row < page.rootItem()->rowCount(); ++row)
        names << page.rootItem()->child(row)->text();
    return names;
}

QModelIndex groupIndex(CTourInfoList &page, const QString &name)
{
    for (int row = 0; row < page.rootItem()->rowCount(); ++row)
        if (page.rootItem()->child(row)->text() == name)
            return page.rootItem()->child(row)->index();
    return QModelIndex();
}

void pressItem(CTourInfoList &page, const QModelIndex &index)
{
    page.tree()->setCurrentIndex(index);
    emit page.tree()->pressed(index);
}

// Renames through the tree's own editor, as a double-click and typing would.
void renameGroup(CTourInfoList &page, const QString &from, const QString &to)
{
    const QModelIndex index = groupIndex(page, from);
    QVERIFY(index.isValid());
    page.onEditClicked(index);
    auto *editor = page.tree()->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->setText(to);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits and closes the editor through a queued call.
    QTest::qWait(20);
}

Tavrin_ProjectInfo projectRecord(int group, const QString &name, int windows, int stay)
{
    Tavrin_ProjectInfo project;
    project.GroupID = group;
    const QByteArray bytes = name.toLocal8Bit();
    std::memcpy(project.Name, bytes.constData(), size_t(qMin<qsizetype>(bytes.size(), 64)));
    project.WindowMode = windows;
    project.StayTime = stay;
    project.Windows[0].isValid = 1;
    project.Windows[0].DeviceID = 1;
    return project;
}

} // namespace

class TestLiveViewTours : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void pageOpensOnTheRoot();
    void defaultGroupNamesSkipTakenOnes();
    void renameChecksBytesAndDuplicates();
    void deletingAGroupRemovesItsProjects();
    void projectListKeepsThirtyAndOrder();
    void newProjectDefaultsAndStayTimeCheck();
    void bindingChannelsAndViews();
    void longProjectNamesAreCutWhole();
    void refusedSaveKeepsTheInput();
    void layoutDrawingsAndPlanDialog();
    void galleryPictures();

private:
    int groupIdOf(const QString &name) const;
    QString tourDb() const { return userDir(m_appDir) + QStringLiteral("/tour.db"); }
    void removeAllGroups();

    TestAppDir m_appDir;
    CGlobalLogic *m_gateway = nullptr;
    long m_camera = 0;   // IP camera "Door"
    long m_recorder = 0; // 4-channel recorder "Hall"
};

void TestLiveViewTours::initTestCase()
{
    QVERIFY(LivePageTest::startLoggedIn(m_appDir));
    m_gateway = CGlobalLogic::Instance();
    // Nothing listens on these ports: the records are all the dialogs need
    // (an ONVIF record keeps the kind it is given).
    m_camera = m_gateway->addDevice(0, 0, QStringLiteral("127.0.0.1"), 9, QString(), QStringLiteral("admin"),
                                    QStringLiteral("x"), QStringLiteral("Door"), 0, 1, DEVICE_KIND_IPC, 0);
    m_recorder = m_gateway->addDevice(0, 0, QStringLiteral("127.0.0.2"), 9, QString(), QStringLiteral("admin"),
                                      QStringLiteral("x"), QStringLiteral("Hall"), DEVICE_VENDOR_ONVIF, 4, DEVICE_KIND_NVR, 0);
    QVERIFY(m_camera > 0 && m_recorder > 0);
}

void TestLiveViewTours::init()
{
    removeAllGroups();
    clearToast();
}

void TestLiveViewTours::removeAllGroups()
{
    Tavrin_TourGroupInfo group;
    QList<int> ids;
    for (int r = m_gateway->getFirstTourGroup(&group); r > 0; r = m_gateway->getNextTourGroup(&group))
        ids << group.ID;
    for (int id : ids)
        m_gateway->removeTourGroup(id);
}

int TestLiveViewTours::groupIdOf(const QString &name) const
{
    Tavrin_TourGroupInfo group;
    for (int r = m_gateway->getFirstTourGroup(&group); r > 0; r = m_gateway->getNextTourGroup(&group))
        if (QString::fromLocal8Bit(group.Name) == name)
            return group.ID;
    return -1;
}

void TestLiveViewTours::pageOpensOnTheRoot()
{
    CTourInfoList page(nullptr);
    page.show();
    QCOMPARE(page.rootItem()->text(), QStringLiteral("Tour List"));
    QCOMPARE(page.tree()->currentIndex(), page.rootItem()->index());
    QVERIFY(!page.deleteButton()->isEnabled());
    QVERIFY(!page.projectList()->isVisible());
    QCOMPARE(page.contextMenuTexts(), QStringList({"Add Group"}));
}

void TestLiveViewTours::defaultGroupNamesSkipTakenOnes()
{
    CTourInfoList page(nullptr);
    page.show();
    for (int i = 0; i < 3; ++i)
        page.addButton()->click();
    QCOMPARE(groupItems(page), QStringList({"Tour Task 1", "Tour Task 2", "Tour Task 3"}));
    // Made current, not pressed: the project list stays hidden.
    QCOMPARE(page.tree()->currentIndex().data().toString(), QStringLiteral("Tour Task 3"));
    QVERIFY(!page.projectList()->isVisible());

    pressItem(page, groupIndex(page, "Tour Task 2"));
    QVERIFY(page.projectList()->isVisible());
    QCOMPARE(page.contextMenuTexts(), QStringList({"Edit Group", "Delete"}));
    page.deleteButton()->click();
    QCOMPARE(groupItems(page), QStringList({"Tour Task 1", "Tour Task 3"}));
    page.addButton()->click();
    QCOMPARE(groupItems(page), QStringList({"Tour Task 1", "Tour Task 3", "Tour Task 4"}));
    QCOMPARE(sqlite3(tourDb(), "SELECT Name FROM Groups ORDER BY ID"),
             QStringLiteral("Tour Task 1\nTour Task 3\nTour Task 4"));

    // With a group shown, the list follows the new group.
    pressItem(page, groupIndex(page, "Tour Task 1"));
    page.addButton()->click();
    QCOMPARE(page.projectList()->groupBox()->title(), QStringLiteral("Tour Task 5"));
}

void TestLiveViewTours::renameChecksBytesAndDuplicates()
{
    CTourInfoList page(nullptr);
    page.show();
    page.addButton()->click();
    page.addButton()->click();

    struct Case {
        QString name;
        QString toast;
        QString stored; // the first group's name afterwards
    };
    const QString ascii63(63, QLatin1Char('a'));
    const QString ascii64(64, QLatin1Char('b'));
    // 31 two-byte letters and one byte: 63 bytes; one more two-byte letter: 65 bytes in 32 characters.
    const QString umlaut63 = QString(31, QChar(0x00E4)) + QLatin1Char('x');
    const QString umlaut65 = QString(32, QChar(0x00E4)) + QLatin1Char('x');
    const QList<Case> cases = {
        {ascii64, "Group Name length mast less than 64", "Tour Task 1"},
        {umlaut65, "Group Name length mast less than 64", "Tour Task 1"},
        {"Tour Task 2", "Group name is already exist", "Tour Task 1"},
        {"Tour Task 1", "Group name is already exist", "Tour Task 1"},
        {ascii63, "Group name edit success", ascii63},
        {umlaut63, "Group name edit success", umlaut63},
        {"Night's watch", "Group name edit success", "Night's watch"},
        {"", "Group name edit success", ""},
    };
    const int id = groupIdOf("Tour Task 1");
    QString current = "Tour Task 1";
    for (const Case &c : cases) {
        renameGroup(page, current, c.name);
        QCOMPARE(toast(), c.toast);
        QCOMPARE(groupItems(page).first(), c.stored);
        QCOMPARE(sqlite3(tourDb(), QStringLiteral("SELECT Name FROM Groups WHERE ID = %1").arg(id)), c.stored);
        current = c.stored;
    }
}

void TestLiveViewTours::deletingAGroupRemovesItsProjects()
{
    CTourInfoList page(nullptr);
    page.show();
    page.addButton()->click();
    page.addButton()->click();
    const int doomed = groupIdOf("Tour Task 1");
    const int kept = groupIdOf("Tour Task 2");
    for (int i = 0; i < 2; ++i) {
        Tavrin_ProjectInfo project = projectRecord(doomed, QStringLiteral("P%1").arg(i), 4, 20);
        QVERIFY(m_gateway->appendTourProject(&project) > 0);
    }
    Tavrin_ProjectInfo other = projectRecord(kept, "Q", 4, 20);
    QVERIFY(m_gateway->appendTourProject(&other) > 0);
    QCOMPARE(sqlite3(tourDb(), QStringLiteral("SELECT COUNT(*) FROM Projects WHERE GroupID = %1").arg(doomed)), "2");

    pressItem(page, groupIndex(page, "Tour Task 1"));
    QCOMPARE(page.projectList()->tilesInOrder().size(), 2);
    page.deleteButton()->click();
    QCOMPARE(groupItems(page), QStringList({"Tour Task 2"}));
    QCOMPARE(page.tree()->currentIndex(), page.rootItem()->index());
    QVERIFY(!page.projectList()->isVisible());
    QCOMPARE(sqlite3(tourDb(), QStringLiteral("SELECT COUNT(*) FROM Projects WHERE GroupID = %1").arg(doomed)), "0");
    QCOMPARE(sqlite3(tourDb(), QStringLiteral("SELECT COUNT(*) FROM Bindings WHERE TourIndex NOT IN "
                                              "(SELECT TourIndex FROM Projects)")),
             "0");
    QCOMPARE(sqlite3(tourDb(), "SELECT Name FROM Projects"), QStringLiteral("Q"));
    // The root is current but Delete may still be enabled: it removes nothing.
    page.deleteButton()->click();
    QCOMPARE(sqlite3(tourDb(), "SELECT COUNT(*) FROM Groups"), "1");
}

void TestLiveViewTours::projectListKeepsThirtyAndOrder()
{
    Tavrin_TourGroupInfo group;
    std::strcpy(group.Name, "Busy");
    QVERIFY(m_gateway->appendTourGroup(&group) > 0);
    for (int i = 0; i < 29; ++i) {
        Tavrin_ProjectInfo project = projectRecord(group.ID, QStringLiteral("P%1").arg(i + 1), i % 2 ? 6 : 4, 20);
        QVERIFY(m_gateway->appendTourProject(&project) > 0);
    }
    CTourConfigWidget list(nullptr);
    list.initProjectData(group.ID, "Busy");
    QCOMPARE(list.groupBox()->title(), QStringLiteral("Busy"));
    QCOMPARE(list.tilesInOrder().size(), 29);
    QCOMPARE(list.tilesInOrder().at(1)->preview()->wndCount(), 6);

    list.addButton()->click();
    QVERIFY(list.projectDialog()->isVisible());
    QCOMPARE(list.projectDialog()->nameEdit()->text(), QStringLiteral("Project 30"));
    list.projectDialog()->close();
    Tavrin_ProjectInfo thirtieth = projectRecord(group.ID, "P30", 4, 20);
    QVERIFY(m_gateway->appendTourProject(&thirtieth) > 0);
    QCOMPARE(list.tilesInOrder().size(), 30);
    list.addButton()->click();
    QCOMPARE(toast(), QStringLiteral("the tour project cann't more the 30"));
    QVERIFY(!list.projectDialog()->isVisible());

    // A tile's delete button removes at once; the others stay in tour-index order.
    const QList<CTourNodeWidget *> before = list.tilesInOrder();
    const int middle = before.at(1)->tourIndex();
    before.at(1)->deleteButton()->click();
    QCOMPARE(sqlite3(tourDb(), QStringLiteral("SELECT COUNT(*) FROM Projects WHERE TourIndex = %1").arg(middle)), "0");
    const QList<CTourNodeWidget *> after = list.tilesInOrder();
    QCOMPARE(after.size(), 29);
    for (int i = 1; i < after.size(); ++i)
        QVERIFY(after.at(i - 1)->tourIndex() < after.at(i)->tourIndex());

    // Switching to a group without projects leaves only the add button.
    Tavrin_TourGroupInfo empty;
    std::strcpy(empty.Name, "Empty");
    QVERIFY(m_gateway->appendTourGroup(&empty) > 0);
    list.initProjectData(empty.ID, "Empty");
    QCOMPARE(list.tilesInOrder().size(), 0);
}

void TestLiveViewTours::newProjectDefaultsAndStayTimeCheck()
{
    Tavrin_TourGroupInfo group;
    std::strcpy(group.Name, "Stay");
    QVERIFY(m_gateway->appendTourGroup(&group) > 0);
    CTourProjectConfig dialog(nullptr, 0);
    dialog.initProject(-1, group.ID);
    dialog.show();
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Project 1"));
    QCOMPARE(dialog.grid()->GetShowWndNum(0), 4);
    QCOMPARE(dialog.stayTimeEdit()->text(), QStringLiteral("20"));
    QCOMPARE(dialog.editedIndex(), -1);

    dialog.saveButton()->click();
    QCOMPARE(toast(), QStringLiteral("Bind at least one camera !"));

    for (int channel = 0; channel < 4; ++channel)
        dialog.onBindChannel(m_recorder, channel, 0, 0);
    struct Case {
        QString stay;
        QString toast; // empty: saved
    };
    dialog.stayTimeEdit()->setText("19");
    dialog.saveButton()->click();
    QCOMPARE(toast(), QStringLiteral("stay time max more than 20 seconds"));
    QVERIFY(dialog.isVisible());
    dialog.onUnBindWindow(3);
    dialog.stayTimeEdit()->setText("15");
    QSignalSpy edited(&dialog, &CTourProjectConfig::projectEdited);
    dialog.continueButton()->click();
    QCOMPARE(edited.count(), 1);
    QCOMPARE(sqlite3(tourDb(), QStringLiteral("SELECT Name || '|' || StayTime FROM Projects WHERE GroupID = %1")
                                   .arg(group.ID)),
             QStringLiteral("Project 1|15"));
    // Save And Continue offers the next fresh project of the same group.
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Project 2"));
    QCOMPARE(dialog.cellText(0), QStringLiteral("Unbinding Channel"));

    // Choosing 9 windows sets 9 x 5 seconds, whatever was typed.
    dialog.stayTimeEdit()->setText("7");
    emit dialog.layoutPanel()->changeWindowMode(9);
    QCOMPARE(dialog.stayTimeEdit()->text(), QStringLiteral("45"));
    QCOMPARE(dialog.grid()->GetShowWndNum(0), 9);

    // A new project may not take a name of its group; the apostrophe check stays.
    dialog.onBindChannel(m_camera, 0, 1, 0);
    dialog.nameEdit()->setText("Project 1");
    dialog.saveButton()->click();
    QCOMPARE(toast(), QStringLiteral("Tour name already exist !"));
    dialog.nameEdit()->setText("Gate's");
    dialog.saveButton()->click();
    QCOMPARE(toast(), QStringLiteral("name can't contains American single quotes!"));
    QVERIFY(dialog.isVisible());
}

// A project name of 32 three-byte characters does not fit the 64-byte
// field: it keeps 21 whole characters and its terminator.
void TestLiveViewTours::longProjectNamesAreCutWhole()
{
    const QString name(32, QChar(0x76D1));
    char field[64];
    std::memset(field, 'x', sizeof field);
    TourBinding::copyName(field, name);
    QCOMPARE(field[63], '\0');
    QCOMPARE(TourBinding::nameText(field), QString(21, QChar(0x76D1)));
}

void TestLiveViewTours::bindingChannelsAndViews()
{
    CTourProjectConfig dialog(nullptr, 0);
    dialog.initProject(-1, 1);
    // Double-clicks in the device panel fill consecutive windows from the active one.
    dialog.grid()->slot_setActiveWnd(dialog.grid()->GetWndAt(1));
    emit dialog.devicePanel()->realPlay(m_camera, 0, 0, 0);
    emit dialog.devicePanel()->realPlay(m_recorder, 2, 1, 0);
    QCOMPARE(dialog.cellText(1), QStringLiteral("Door - Main Stream"));
    QCOMPARE(dialog.cellText(2), QStringLiteral("Hall - 3 - Sub Stream"));
    QCOMPARE(dialog.grid()->GetActiveIndex(), 3);

    // The same channel in another window is refused, whatever its stream.
    emit dialog.devicePanel()->realPlay(m_recorder, 2, 0, 0);
    QCOMPARE(toast(), QStringLiteral("Channel has been binded!"));
    QVERIFY(!dialog.record().Windows[3].isValid);
    QCOMPARE(dialog.grid()->GetActiveIndex(), 3);
    // In its own window it replaces the stream.
    dialog.grid()->slot_setActiveWnd(dialog.grid()->GetWndAt(2));
    emit dialog.devicePanel()->realPlay(m_recorder, 2, 0, 0);
    QCOMPARE(dialog.record().Windows[2].Stream, 0);
    QCOMPARE(dialog.cellText(2), QStringLiteral("Hall - 3 - Main Stream"));
    // A device that does not exist binds nothing and says nothing.
    clearToast();
    emit dialog.devicePanel()->realPlay(99999, 0, 0, 0);
    QVERIFY(toast().isEmpty());

    // A cell's close button empties it and makes it the next to fill.
    auto *cell = qobject_cast<CTourViewWidget *>(dialog.grid()->cellAt(1));
    QVERIFY(cell);
    cell->slot_onStopClick();
    QVERIFY(!dialog.record().Windows[1].isValid);
    QCOMPARE(dialog.cellText(1), QStringLiteral("Unbinding Channel"));
}

void TestLiveViewTours::refusedSaveKeepsTheInput()
{
    Tavrin_TourGroupInfo group;
    std::strcpy(group.Name, "Refusing");
    QVERIFY(m_gateway->appendTourGroup(&group) > 0);
    QCOMPARE(sqlite3(tourDb(), "CREATE TRIGGER refuse BEFORE INSERT ON Projects BEGIN SELECT RAISE(ABORT, 'refused'); END"),
             QString());
    CTourProjectConfig dialog(nullptr, 0);
    dialog.initProject(-1, group.ID);
    dialog.show();
    dialog.nameEdit()->setText("Kept name");
    dialog.onBindChannel(m_camera, 0, 0, 0);
    QSignalSpy edited(&dialog, &CTourProjectConfig::projectEdited);
    for (QPushButton *button : {dialog.saveButton(), dialog.continueButton()}) {
        clearToast();
        button->click();
        QCOMPARE(toast(), QStringLiteral("Save Fail"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Kept name"));
        QCOMPARE(dialog.cellText(0), QStringLiteral("Door - Main Stream"));
    }
    QCOMPARE(edited.count(), 0);
    sqlite3(tourDb(), "DROP TRIGGER refuse");
    dialog.saveButton()->click();
    QCOMPARE(edited.count(), 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(sqlite3(tourDb(), QStringLiteral("SELECT Name FROM Projects WHERE GroupID = %1").arg(group.ID)),
             QStringLiteral("Kept name"));
}

void TestLiveViewTours::layoutDrawingsAndPlanDialog()
{
    struct Case {
        int count;
        QList<QPoint> lines;   // points on a drawn line (120 x 90 preview)
        QList<QPoint> clear;   // points that stay background
    };
    const QList<Case> cases = {
        {4, {{60, 10}, {10, 45}}, {{30, 20}}},
        {6, {{80, 10}, {10, 60}, {40, 80}}, {{40, 30}}},
        {8, {{90, 10}, {100, 22}, {30, 80}}, {{40, 30}}},
        {1, {}, {{60, 45}, {40, 30}}},
        {20, {}, {{60, 45}}},
    };
    const QColor background(160, 169, 185);
    const QColor line(196, 203, 213);
    CTourNodeWnd preview(nullptr);
    preview.resize(120, 90);
    for (const Case &c : cases) {
        preview.setWndCount(c.count);
        const QImage image = preview.grab().toImage();
        for (const QPoint &p : c.lines)
            QVERIFY2(image.pixelColor(p) == line, qPrintable(QStringLiteral("%1 at %2,%3").arg(c.count).arg(p.x()).arg(p.y())));
        for (const QPoint &p : c.clear)
            QCOMPARE(image.pixelColor(p), background);
    }

    CTourSchemeDlg plan(nullptr);
    QCOMPARE(plan.windowTitle(), QStringLiteral("CTourSchemeDlg"));
    plan.show();
    plan.findChild<QPushButton *>("btnOK")->click();
    QCOMPARE(plan.result(), int(QDialog::Accepted));
    plan.show();
    plan.findChild<QPushButton *>("btnCancel")->click();
    QCOMPARE(plan.result(), int(QDialog::Rejected));
}

// Every page and dialog of the tours, the alarm-link project, the face
// panels and the side handles, rendered with the shipped skin.
void TestLiveViewTours::galleryPictures()
{
    const QString out = KitTest::galleryFolder();
    Tavrin_TourGroupInfo group;
    std::strcpy(group.Name, "Lobby");
    QVERIFY(m_gateway->appendTourGroup(&group) > 0);
    Tavrin_ProjectInfo six = projectRecord(group.ID, "Entrance", 6, 30);
    QVERIFY(m_gateway->appendTourProject(&six) > 0);
    Tavrin_ProjectInfo nine = projectRecord(group.ID, "Yard", 9, 45);
    QVERIFY(m_gateway->appendTourProject(&nine) > 0);

    CTourInfoList page(nullptr);
    page.resize(1000, 600);
    pressItem(page, groupIndex(page, "Lobby"));
    QCOMPARE(KitTest::saveGalleryPicture(&page, out, "CTourInfoList"), QString());

    CTourProjectConfig dialog(nullptr, 0);
    dialog.initProject(-1, group.ID);
    dialog.onBindChannel(m_camera, 0, 0, 0);
    dialog.onBindChannel(m_recorder, 2, 1, 0);
    QCOMPARE(KitTest::saveGalleryPicture(&dialog, out, "CTourProjectConfig"), QString());

    CLinkProjectConfig link(nullptr);
    link.initProject(-1);
    link.onUpdateVideoNum("3", 0);
    link.onUpdateVideoNum("7", 1);
    QCOMPARE(KitTest::saveGalleryPicture(&link, out, "CLinkProjectConfig"), QString());

    CAlarmLinkNodeWidget tile(nullptr);
    AlarmLinkSetInfo info;
    info.wndNum = 9;
    tile.setProject(0, info);
    tile.resize(150, 135);
    QCOMPARE(KitTest::saveGalleryPicture(&tile, out, "CAlarmLinkNodeWidget"), QString());

    CTourSchemeDlg plan(nullptr);
    QCOMPARE(KitTest::saveGalleryPicture(&plan, out, "CTourSchemeDlg"), QString());

    QWidget video;
    video.resize(320, 240);
    video.setStyleSheet("background-color: rgb(40, 44, 52);");
    SideBar bar(&video);
    bar.setAnchor(&video);
    bar.setLockedOpen(true);
    bar.setCollapsed(false, false);
    CFancyTabBar handle(nullptr);
    handle.setAnchorWidget(&video);
    handle.setPinned(true);
    handle.setCollapsed(false, false);
    handle.move(0, 20);
    QCOMPARE(KitTest::saveGalleryPicture(&video, out, "SideBar_and_CFancyTabBar"), QString());

    // Face panels from a result of three faces.
    const QString captures = m_appDir.file("captures");
    QDir().mkpath(captures);
    m_gateway->setCapturePath(captures);
    QByteArray picture(320 * 240 * 3, '\0');
    for (int i = 0; i < picture.size(); ++i)
        picture[i] = char((i / 3 % 320 + (i % 3) * 60) % 256);
    Tavrin_AIFaceInfo_CV_Face faces[3];
    for (int i = 0; i < 3; ++i) {
        faces[i].CV_Rect_left = 20 + 90 * i;
        faces[i].CV_Rect_top = 40;
        faces[i].CV_Rect_right = 100 + 90 * i;
        faces[i].CV_Rect_bottom = 120;
        faces[i].CV_Attribute_age = 25 + 10 * i;
        faces[i].CV_Attribute_male = i % 2;
        faces[i].CV_Attribute_smiling = i != 1;
        faces[i].CV_Attribute_glasses = i == 2;
    }
    const QByteArray records(reinterpret_cast<const char *>(faces), sizeof(faces));
    const QDir shipped(KitTest::sourceDir() + QStringLiteral("/resources/app/face"));
    QDir().mkpath(m_appDir.file("face"));
    for (const QString &name : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(name), m_appDir.file("face/" + name));
    CAiFaceLeftInfoWidget left(nullptr);
    left.resize(320, 120);
    left.SetAllAiFaceInfo(3, records, picture, 320, 240);
    QCOMPARE(KitTest::saveGalleryPicture(&left, out, "CAiFaceLeftInfoWidget"), QString());
    CAiFaceRightInfoWidget right(nullptr);
    right.resize(140, 340);
    right.SetAllAiFaceInfo(3, records, picture, 320, 240);
    QCOMPARE(KitTest::saveGalleryPicture(&right, out, "CAiFaceRightInfoWidget"), QString());
    auto *tip = new CAIFaceTipWidget(1, nullptr);
    tip->setFaceInfo(0, 1, 1, 0, 35, nullptr);
    QCOMPARE(KitTest::saveGalleryPicture(tip, out, "CAIFaceTipWidget"), QString());
    tip->close();
}

QTEST_MAIN(TestLiveViewTours)
#include "TestLiveViewTours.moc"
