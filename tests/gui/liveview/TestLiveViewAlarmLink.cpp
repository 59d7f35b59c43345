// The alarm-link project: the channel panel, the tile and the dialog, whose
// settings round-trip through a temporary config.ini shared with other
// writers (checked by an independent INI reader).
#include "AppPaths.h"
#include "CAlarmLinkChannelSetWidget.h"
#include "CAlarmLinkNodeWidget.h"
#include "CLinkProjectConfig.h"
#include "CTourNodeWnd.h"
#include "CTourViewWidget.h"
#include "CVToolBtnPanel.h"
#include "CVideoWnd.h"
#include "FancyMessageBox.h"
#include "LiveViewTestSupport.h"
#include "TestAppDir.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace LiveViewTest;

namespace {

QString toast()
{
    return FancyMessageBox::Instance()->text();
}

void clearToast()
{
    FancyMessageBox::Instance()->setText(QString());
}

void typeNumber(CAlarmLinkChannelSetWidget *panel, const QString &text)
{
    panel->numberEdit()->clear();
    QTest::keyClicks(panel->numberEdit(), text);
    QTest::keyClick(panel->numberEdit(), Qt::Key_Return);
}

void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

void chooseLayout(CLinkProjectConfig &dialog, int count)
{
    emit dialog.layoutPanel()->changeWindowMode(count);
}

} // namespace

class TestLiveViewAlarmLink : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void channelPanelTakesDigitsOnly();
    void tileReportsItsIndex();
    void newProjectSavesThroughSharedIni();
    void savedTextLoadsIntoConsecutiveWindows_data();
    void savedTextLoadsIntoConsecutiveWindows();
    void layoutChangeDropsHiddenWindowsFromSave();
    void refusalsKeepTheInput();
    void failedWriteIsReportedAndKeepsTheDialog();

private:
    TestAppDir m_appDir;
};

void TestLiveViewAlarmLink::init()
{
    QFile::remove(AppPaths::globalConfigPath());
    QDir(AppPaths::globalConfigPath()).removeRecursively();
    clearToast();
}

void TestLiveViewAlarmLink::channelPanelTakesDigitsOnly()
{
    CAlarmLinkChannelSetWidget panel(nullptr);
    QCOMPARE(panel.windowNumberLabel()->text(), QStringLiteral("1"));
    QVERIFY(panel.numberEdit()->text().isEmpty());
    QSignalSpy sent(&panel, &CAlarmLinkChannelSetWidget::updateVideoNum);
    QTest::keyClick(panel.numberEdit(), Qt::Key_Return);
    QCOMPARE(sent.count(), 0);

    QTest::keyClicks(panel.numberEdit(), QStringLiteral("a0-0.7x"));
    QCOMPARE(panel.numberEdit()->text(), QStringLiteral("007"));
    QTest::keyClick(panel.numberEdit(), Qt::Key_Return);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).toString(), QStringLiteral("007"));
    QCOMPARE(sent.at(0).at(1).toInt(), 0);

    panel.setWndNum(QString(), 9);
    QCOMPARE(panel.windowNumberLabel()->text(), QStringLiteral("10"));
    QVERIFY(panel.numberEdit()->text().isEmpty());
}

void TestLiveViewAlarmLink::tileReportsItsIndex()
{
    CAlarmLinkNodeWidget tile(nullptr);
    tile.resize(150, 135);
    tile.show();
    QSignalSpy edits(&tile, &CAlarmLinkNodeWidget::edit);
    QSignalSpy removes(&tile, &CAlarmLinkNodeWidget::remove);
    QTest::mouseClick(tile.preview(), Qt::LeftButton);
    tile.closeButton()->click();
    QCOMPARE(edits.at(0).at(0).toInt(), -1);
    QCOMPARE(removes.at(0).at(0).toInt(), -1);

    AlarmLinkSetInfo info;
    info.name = QStringLiteral("Ignored");
    info.wndNum = 9;
    tile.setProject(3, info);
    QCOMPARE(tile.titleLabel()->text(), QStringLiteral("Alarm Link Project"));
    QCOMPARE(tile.preview()->wndCount(), 9);
    QTest::mouseClick(tile.preview(), Qt::LeftButton);
    tile.closeButton()->click();
    QCOMPARE(edits.at(1).at(0).toInt(), 3);
    QCOMPARE(removes.at(1).at(0).toInt(), 3);
}

void TestLiveViewAlarmLink::newProjectSavesThroughSharedIni()
{
    // Another writer's keys, in another letter case, must survive the save.
    writeFile(AppPaths::globalConfigPath(), "[alarmglobal]\nalarmset=99\nOther=kept\n\n[Local]\nOneWndTourTime=5\n");
    CLinkProjectConfig dialog(nullptr);
    dialog.initProject(-1);
    dialog.show();
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Project 1"));
    QCOMPARE(dialog.grid()->GetShowWndNum(0), 4);
    QCOMPARE(dialog.stayTimeEdit()->text(), QStringLiteral("20"));
    for (int window = 0; window < 64; ++window)
        QCOMPARE(dialog.cellText(window), QStringLiteral("Unbinding Channel"));

    typeNumber(dialog.channelPanel(), QStringLiteral("5"));
    QCOMPARE(dialog.cellText(0), QStringLiteral("WndNum:1 - VideoNum:5"));
    QCOMPARE(dialog.grid()->GetActiveIndex(), 1);
    QCOMPARE(dialog.channelPanel()->windowNumberLabel()->text(), QStringLiteral("2"));

    QSignalSpy edited(&dialog, &CLinkProjectConfig::projectEdited);
    dialog.saveButton()->click();
    QCOMPARE(edited.count(), 1);
    const auto saved = edited.at(0).at(0).value<AlarmLinkSetInfo>();
    QCOMPARE(saved.valid, 1);
    QCOMPARE(saved.wndNum, 4);
    QCOMPARE(saved.alarmSet, QStringLiteral("5"));
    QVERIFY(!dialog.isVisible());

    QSettings reader(AppPaths::globalConfigPath(), QSettings::IniFormat);
    QCOMPARE(reader.value("alarmglobal/alarmset").toString(), QStringLiteral("5"));
    QCOMPARE(reader.value("alarmglobal/AlarmName").toString(), QStringLiteral("Project 1"));
    QCOMPARE(reader.value("alarmglobal/AlarmWndNum").toString(), QStringLiteral("4"));
    QCOMPARE(reader.value("alarmglobal/Other").toString(), QStringLiteral("kept"));
    QCOMPARE(reader.value("Local/OneWndTourTime").toInt(), 5);
    QCOMPARE(reader.childGroups().size(), 2); // one AlarmGlobal group, not a second one
}

void TestLiveViewAlarmLink::savedTextLoadsIntoConsecutiveWindows_data()
{
    QTest::addColumn<QStringList>("bound");   // window -> number, "" unbound
    QTest::addColumn<QString>("savedText");
    QTest::addColumn<QStringList>("reloaded");
    QTest::newRow("gap closes") << QStringList({"3", "", "7", ""}) << "3-7" << QStringList({"3", "7", "", ""});
    QTest::newRow("leading empty") << QStringList({"", "5", "", ""}) << "-5" << QStringList({"", "5", "", ""});
    QTest::newRow("same number twice") << QStringList({"8", "8", "", "1"}) << "8-8-1"
                                       << QStringList({"8", "8", "1", ""});
}

void TestLiveViewAlarmLink::savedTextLoadsIntoConsecutiveWindows()
{
    QFETCH(QStringList, bound);
    QFETCH(QString, savedText);
    QFETCH(QStringList, reloaded);
    CLinkProjectConfig dialog(nullptr);
    dialog.initProject(-1);
    for (int window = 0; window < bound.size(); ++window) {
        if (bound.at(window).isEmpty())
            continue;
        dialog.grid()->slot_setActiveWnd(dialog.grid()->GetWndAt(window));
        typeNumber(dialog.channelPanel(), bound.at(window));
    }
    dialog.onSave();
    QCOMPARE(QSettings(AppPaths::globalConfigPath(), QSettings::IniFormat).value("AlarmGlobal/AlarmSet").toString(),
             savedText);

    CLinkProjectConfig again(nullptr);
    again.initProject(0);
    QCOMPARE(again.currentWndNum(), 4);
    for (int window = 0; window < reloaded.size(); ++window) {
        QCOMPARE(again.videoNumber(window), reloaded.at(window));
        QCOMPARE(again.cellText(window), reloaded.at(window).isEmpty()
                                             ? QStringLiteral("Unbinding Channel")
                                             : QStringLiteral("WndNum:%1 - VideoNum:%2").arg(window + 1).arg(reloaded.at(window)));
    }
}

void TestLiveViewAlarmLink::layoutChangeDropsHiddenWindowsFromSave()
{
    CLinkProjectConfig dialog(nullptr);
    dialog.initProject(-1);
    chooseLayout(dialog, 9);
    QCOMPARE(dialog.grid()->GetShowWndNum(0), 9);
    QCOMPARE(dialog.stayTimeEdit()->text(), QStringLiteral("45"));
    for (int window = 0; window < 9; ++window)
        typeNumber(dialog.channelPanel(), QString::number(window + 10));
    // From the last window the cycle wraps to the first.
    QCOMPARE(dialog.grid()->GetActiveIndex(), 0);
    chooseLayout(dialog, 4);
    dialog.onSave();
    QCOMPARE(QSettings(AppPaths::globalConfigPath(), QSettings::IniFormat).value("AlarmGlobal/AlarmSet").toString(),
             QStringLiteral("10-11-12-13"));
    QCOMPARE(dialog.videoNumber(8), QStringLiteral("18"));

    // A cell's close button empties it and makes it the one to fill next.
    auto *cell = qobject_cast<CTourViewWidget *>(dialog.grid()->cellAt(2));
    QVERIFY(cell);
    cell->slot_onStopClick();
    QVERIFY(dialog.videoNumber(2).isEmpty());
    QCOMPARE(dialog.cellText(2), QStringLiteral("Unbinding Channel"));
}

void TestLiveViewAlarmLink::refusalsKeepTheInput()
{
    CLinkProjectConfig dialog(nullptr);
    dialog.initProject(-1);
    dialog.show();
    dialog.saveButton()->click();
    QCOMPARE(toast(), QStringLiteral("Bind at least one camera !"));
    QVERIFY(dialog.isVisible());
    QVERIFY(!QFile::exists(AppPaths::globalConfigPath()));

    typeNumber(dialog.channelPanel(), QStringLiteral("4"));
    dialog.grid()->slot_setActiveWnd(dialog.grid()->GetWndAt(0));
    QCOMPARE(dialog.channelPanel()->numberEdit()->text(), QStringLiteral("4"));
    typeNumber(dialog.channelPanel(), QStringLiteral("6"));
    QCOMPARE(toast(), QStringLiteral("Channel has been binded!"));
    QCOMPARE(dialog.videoNumber(0), QStringLiteral("4"));
    QCOMPARE(dialog.grid()->GetActiveIndex(), 0);

    // Bound only in a window the layout no longer shows.
    chooseLayout(dialog, 1);
    dialog.grid()->slot_setActiveWnd(dialog.grid()->GetWndAt(0));
    emit dialog.grid()->wndBtnClicked(dialog.grid()->GetWndAt(0), BtnEx_Stop);
    chooseLayout(dialog, 4);
    dialog.grid()->slot_setActiveWnd(dialog.grid()->GetWndAt(3));
    typeNumber(dialog.channelPanel(), QStringLiteral("9"));
    chooseLayout(dialog, 1);
    clearToast();
    dialog.saveButton()->click();
    QCOMPARE(toast(), QStringLiteral("Bind at least one camera !"));
    QVERIFY(QSettings(AppPaths::globalConfigPath(), QSettings::IniFormat).value("AlarmGlobal/AlarmSet").toString().isEmpty());
}

void TestLiveViewAlarmLink::failedWriteIsReportedAndKeepsTheDialog()
{
    // A folder where the file should be: nothing can be written there.
    QVERIFY(QDir().mkpath(AppPaths::globalConfigPath()));
    CLinkProjectConfig dialog(nullptr);
    dialog.initProject(-1);
    dialog.show();
    dialog.nameEdit()->setText(QStringLiteral("Gate's link"));
    typeNumber(dialog.channelPanel(), QStringLiteral("12"));
    QSignalSpy edited(&dialog, &CLinkProjectConfig::projectEdited);
    dialog.saveButton()->click();
    QCOMPARE(toast(), QStringLiteral("Save Fail"));
    QCOMPARE(edited.count(), 0);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Gate's link"));
    QCOMPARE(dialog.videoNumber(0), QStringLiteral("12"));

    QVERIFY(QDir(AppPaths::globalConfigPath()).removeRecursively());
    dialog.saveButton()->click();
    QCOMPARE(edited.count(), 1);
    QCOMPARE(QSettings(AppPaths::globalConfigPath(), QSettings::IniFormat).value("AlarmGlobal/AlarmName").toString(),
             QStringLiteral("Gate's link"));
}

QTEST_MAIN(TestLiveViewAlarmLink)
#include "TestLiveViewAlarmLink.moc"
