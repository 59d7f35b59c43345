// The playback page's panels without a device: tool panel looks and signals,
// search checks, time-mode placement and seeking, record list rows and the
// download-by-time dialogs.
#include "CDownloadByTimeDialog.h"
#include "CDownloadByTimeFinishedDialog.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "CPlaybackRecordList.h"
#include "CPlaybackRecordTime.h"
#include "CPlaybackSearchDevice.h"
#include "CPlaybackSearchLocal.h"
#include "CPlaybackToolBtnPanel.h"
#include "CTimePanel.h"
#include "CTimePanelItem.h"
#include "FancyMessageBox.h"
#include "TestAppDir.h"
#include "TextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>
#include <QToolButton>
#include <QtTest>

namespace {
QString toast()
{
    return FancyMessageBox::Instance()->text();
}

void clearToast()
{
    FancyMessageBox::Instance()->setText(QString());
}

QDateTime at(int hour, int minute = 0, int days = 0)
{
    return QDateTime(QDate(2031, 4, 7).addDays(days), QTime(hour, minute));
}

Tavrin_RecordInfo record(int device, int channel, const QDateTime &begin, const QDateTime &end, int type = 3,
                         int size = 2048, int source = 1)
{
    Tavrin_RecordInfo info;
    info.DeviceID = device;
    info.Channel = channel;
    info.Begin = begin.toSecsSinceEpoch();
    info.End = end.toSecsSinceEpoch();
    info.RecordType = type;
    info.FileSize = size;
    info.Source = source;
    setField(info.FileName, QStringLiteral("/idea0/%1-%2-%3.h264").arg(device).arg(channel).arg(begin.toString("hhmm")));
    return info;
}

QList<qint64> begins(const QList<Tavrin_RecordInfo> &records)
{
    QList<qint64> list;
    for (const Tavrin_RecordInfo &r : records)
        list << r.Begin;
    return list;
}

// A group with one device of the given channels in the checkable tree, the
// first checked ones checked.
void checkChannels(int channels, int checked)
{
    QStandardItemModel *model = CModelManager::Instance()->getModel(Model_CheckDeviceTree);
    model->clear();
    auto *group = new QStandardItem(QStringLiteral("Lobby"));
    group->setData(ItemKind_Group, Role_ItemKind);
    auto *device = new QStandardItem(QStringLiteral("DVR"));
    device->setData(ItemKind_Device, Role_ItemKind);
    device->setData(9, Role_Id);
    device->setCheckable(true);
    for (int i = 0; i < channels; ++i) {
        auto *channel = new QStandardItem(QStringLiteral("CH%1").arg(i + 1));
        channel->setData(ItemKind_Channel, Role_ItemKind);
        channel->setCheckable(true);
        channel->setCheckState(i < checked ? Qt::Checked : Qt::Unchecked);
        device->appendRow(channel);
    }
    group->appendRow(device);
    model->appendRow(group);
}
}

class TestPlaybackPanels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void speedNamesInToolTips_data();
    void speedNamesInToolTips();
    void frameButtonsFollowSourceAndSync();
    void windowModeAndFullScreen();
    void playLookAndPathLimit();

    void deviceSearchRefusals();
    void deviceSearchCountsChannelsAfterCleanUp_data();
    void deviceSearchCountsChannelsAfterCleanUp();
    void searchNumberWrapsAndPicturesMap();
    void localSearchRefusesBeforeCleanUp_data();
    void localSearchRefusesBeforeCleanUp();

    void interleavedChannelsLandOnTheirRows();
    void seventeenthChannelIsDropped();
    void seekPlaysRecordsEndingAfterTheMoment();
    void syncPlayAndControlsReachEveryRow();
    void spansOverMidnight();

    void rowTexts_data();
    void rowTexts();
    void buttonsBySourceTypeAndSize();
    void byTimeIconSteps_data();
    void byTimeIconSteps();
    void downloadByTimeDialogKeepsToTheRecord();
    void finishedDialogResults();

private:
    TestAppDir m_app;
};

void TestPlaybackPanels::initTestCase()
{
    CGlobalLogic::Instance();
    CModelManager::Instance();
}

void TestPlaybackPanels::cleanupTestCase()
{
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

// ---- Tool panel ------------------------------------------------------------------------------

void TestPlaybackPanels::speedNamesInToolTips_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<QString>("slow");
    QTest::addColumn<QString>("fast");
    QTest::newRow("1/8") << 128 << "Slow X1/8" << "Fast";
    QTest::newRow("1/4") << 256 << "Slow X1/4" << "Fast";
    QTest::newRow("1/2") << 512 << "Slow X1/2" << "Fast";
    QTest::newRow("normal") << 1024 << "Slow" << "Fast";
    QTest::newRow("2") << 2048 << "Slow" << "Fast X2";
    QTest::newRow("8") << 8192 << "Slow" << "Fast X8";
    QTest::newRow("unknown") << 3000 << "Slow" << "Fast";
}

void TestPlaybackPanels::speedNamesInToolTips()
{
    QFETCH(int, speed);
    QFETCH(QString, slow);
    QFETCH(QString, fast);
    CPlaybackToolBtnPanel panel(nullptr);
    panel.onSlowedSpeed(speed);
    panel.onFastedSpeed(speed);
    QCOMPARE(panel.button(CPlaybackToolBtnPanel::SlowButton)->toolTip(), slow);
    QCOMPARE(panel.button(CPlaybackToolBtnPanel::FastButton)->toolTip(), fast);
}

void TestPlaybackPanels::frameButtonsFollowSourceAndSync()
{
    CPlaybackToolBtnPanel panel(nullptr);
    panel.show();
    QToolButton *pre = panel.button(CPlaybackToolBtnPanel::PreFrameButton);
    QToolButton *next = panel.button(CPlaybackToolBtnPanel::NextFrameButton);
    // The device source is applied only once the search tab changes.
    QVERIFY(pre->isEnabled());
    QVERIFY(!panel.syncPlayCheck()->isVisible());
    panel.recordTypeCombo()->setCurrentIndex(1);
    QVERIFY(panel.syncPlayCheck()->isVisible());
    QSignalSpy sync(&panel, &CPlaybackToolBtnPanel::changeSynPlayState);
    panel.syncPlayCheck()->setChecked(true);
    QCOMPARE(sync.last().at(0).toInt(), 2);
    QVERIFY(!pre->isEnabled());
    QVERIFY(!next->isEnabled());
    panel.onPlaySourceChanged(0);
    QVERIFY(pre->isEnabled());
    QVERIFY(next->isEnabled());
    panel.onPlaySourceChanged(1);
    panel.syncPlayCheck()->setChecked(false);
    QVERIFY(!pre->isEnabled());
    QVERIFY(next->isEnabled());
}

void TestPlaybackPanels::windowModeAndFullScreen()
{
    CPlaybackToolBtnPanel panel(nullptr);
    QSignalSpy modes(&panel, &CPlaybackToolBtnPanel::changeWindowMode);
    QSignalSpy maximize(&panel, &CPlaybackToolBtnPanel::emitMaximizeWindow);
    panel.windowModeCombo()->setCurrentIndex(2);
    QCOMPARE(modes.last().at(0).toInt(), 9);
    panel.windowModeCombo()->setCurrentIndex(4);
    QCOMPARE(maximize.size(), 1);
    QCOMPARE(modes.size(), 1);
    // Leaving full screen puts the combo back on the last split choice.
    panel.onSetWndModeNum();
    QCOMPARE(panel.windowModeCombo()->currentIndex(), 2);
}

void TestPlaybackPanels::playLookAndPathLimit()
{
    CPlaybackToolBtnPanel panel(nullptr);
    QToolButton *play = panel.button(CPlaybackToolBtnPanel::PlayButton);
    QVERIFY(play->isChecked());
    emit panel.emitChangedPausedStyle(true);
    QCOMPARE(play->toolTip(), QStringLiteral("Pause"));
    emit panel.emitChangedPausedStyle(false);
    QCOMPARE(play->toolTip(), QStringLiteral("Play"));
    QVERIFY(!play->isChecked());
    emit panel.emitChangedStopedStyle(false);
    QVERIFY(!panel.button(CPlaybackToolBtnPanel::StopButton)->isEnabled());

    QSignalSpy opened(&panel, &CPlaybackToolBtnPanel::emitPlayLocalFile);
    const QString path108 = "/" + QString(107, QLatin1Char('a'));
    panel.openPath(path108);
    QCOMPARE(opened.size(), 1);
    clearToast();
    panel.openPath(path108 + "b");
    QCOMPARE(opened.size(), 1);
    QCOMPARE(toast(), QStringLiteral("Open file failed, the record file path was too long"));
}

// ---- Search panels ---------------------------------------------------------------------------

void TestPlaybackPanels::deviceSearchRefusals()
{
    checkChannels(2, 1);
    CPlaybackSearchDevice panel(nullptr);
    QSignalSpy cleanUps(&panel, &CPlaybackSearchDevice::preSearchRecord);
    QSignalSpy queries(&panel, &CPlaybackSearchDevice::queryRecord);
    bool downloading = true;
    auto link = connect(&panel, &CPlaybackSearchDevice::isDownloading, [&](bool &flag) { flag = downloading; });
    panel.onSearch();
    QCOMPARE(toast(), QStringLiteral("Some record is downloading, please wait"));
    downloading = false;

    panel.endEdit()->setDateTime(panel.beginEdit()->dateTime());
    panel.onSearch();
    QCOMPARE(toast(), QStringLiteral("The begin time should be earlier than the end time!"));

    panel.beginEdit()->setDateTime(at(8));
    panel.endEdit()->setDateTime(at(9, 30, 2));
    panel.onChangeRecordPannelType(1);
    QCOMPARE(panel.endEdit()->dateTime(), at(9, 30));
    panel.endEdit()->setDateTime(at(9, 30, 2));
    panel.onSearch();
    QCOMPARE(toast(), QStringLiteral("Time mode can only search a day of record!"));
    QCOMPARE(panel.endEdit()->dateTime(), at(9, 30));
    panel.pictureButton()->click();
    panel.onSearch();
    QCOMPARE(toast(), QStringLiteral("Time mode can only search record!"));
    QCOMPARE(cleanUps.size(), 0);
    QCOMPARE(queries.size(), 0);
    disconnect(link);
}

void TestPlaybackPanels::deviceSearchCountsChannelsAfterCleanUp_data()
{
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("queried");
    QTest::addColumn<QString>("message");
    QTest::newRow("none") << 0 << 0 << "Select Some Channels Please!";
    QTest::newRow("32") << 32 << 32 << "";
    QTest::newRow("33") << 33 << 0
                        << "the selected channel is too much, the selected channel cann't more the 32";
}

void TestPlaybackPanels::deviceSearchCountsChannelsAfterCleanUp()
{
    QFETCH(int, checked);
    QFETCH(int, queried);
    QFETCH(QString, message);
    checkChannels(40, checked);
    CPlaybackSearchDevice panel(nullptr);
    QSignalSpy cleanUps(&panel, &CPlaybackSearchDevice::preSearchRecord);
    QSignalSpy queries(&panel, &CPlaybackSearchDevice::queryRecord);
    clearToast();
    panel.onSearch();
    QCOMPARE(cleanUps.size(), 1);
    QCOMPARE(queries.size(), queried);
    QCOMPARE(toast(), message);
    if (queried > 0) {
        QCOMPARE(queries.last().at(0).toLongLong(), 9LL);
        QCOMPARE(queries.last().at(1).toInt(), queried - 1);
    }
}

void TestPlaybackPanels::searchNumberWrapsAndPicturesMap()
{
    CPlaybackSearchDevice panel(nullptr);
    QSignalSpy queries(&panel, &CPlaybackSearchDevice::queryRecord);
    QSignalSpy types(&panel, &CPlaybackSearchDevice::recordTypeSearch);
    // Searches refused for their channel count are counted too.
    checkChannels(2, 0);
    for (int i = 0; i < 10; ++i)
        panel.onSearch();
    checkChannels(2, 2);
    panel.recordTypeCombo()->setCurrentIndex(6);
    panel.pictureButton()->click();
    QCOMPARE(panel.recordTypeCombo()->itemText(5), QStringLiteral("IdximgPic"));
    panel.onSearch();
    QCOMPARE(queries.size(), 2);
    QCOMPARE(queries.at(0).at(5).toInt(), 0);
    QCOMPARE(queries.at(1).at(5).toInt(), 0);
    QCOMPARE(queries.at(0).at(4).toInt(), 14);
    QCOMPARE(types.last().at(0).toInt(), 14);
    panel.recordTypeCombo()->setCurrentIndex(3);
    panel.onSearch();
    QCOMPARE(queries.last().at(4).toInt(), 10);
    QCOMPARE(queries.last().at(5).toInt(), 1);
    panel.videoButton()->click();
    QCOMPARE(panel.recordTypeCombo()->itemText(5), QStringLiteral("Key"));
    QCOMPARE(panel.queryRecordType(), 3);
}

void TestPlaybackPanels::localSearchRefusesBeforeCleanUp_data()
{
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("queried");
    QTest::addColumn<QString>("message");
    QTest::newRow("none") << 0 << 0 << "Select Some Channels Please!";
    QTest::newRow("16") << 16 << 16 << "";
    QTest::newRow("17") << 17 << 0 << "Maximum 16 channels playback is supported";
}

void TestPlaybackPanels::localSearchRefusesBeforeCleanUp()
{
    QFETCH(int, checked);
    QFETCH(int, queried);
    QFETCH(QString, message);
    checkChannels(20, checked);
    CPlaybackSearchLocal panel(nullptr);
    QCOMPARE(panel.recordTypeCombo()->itemText(2), QStringLiteral("Smart alert"));
    QSignalSpy cleanUps(&panel, &CPlaybackSearchLocal::preSearchRecord);
    QSignalSpy queries(&panel, &CPlaybackSearchLocal::queryRecord);
    clearToast();
    panel.onSearch();
    QCOMPARE(cleanUps.size(), queried > 0 ? 1 : 0);
    QCOMPARE(queries.size(), queried);
    QCOMPARE(toast(), message);
}

// ---- Time-mode panel -------------------------------------------------------------------------

void TestPlaybackPanels::interleavedChannelsLandOnTheirRows()
{
    CPlaybackRecordTime panel(256, nullptr);
    panel.onClearRecordList();
    const Tavrin_RecordInfo a1 = record(5, 0, at(8), at(9));
    const Tavrin_RecordInfo b1 = record(5, 1, at(8), at(9));
    const Tavrin_RecordInfo a2 = record(5, 0, at(10), at(11));
    for (const Tavrin_RecordInfo &r : {a1, b1, a2})
        panel.onRecordSearched(r.DeviceID, r.Channel, r, 0);
    panel.onRecordSearched(5, 1, b1, -1);   // a failed answer places nothing
    QCOMPARE(begins(panel.rowRecords(0)), QList<qint64>({a1.Begin, a2.Begin}));
    QCOMPARE(begins(panel.rowRecords(1)), QList<qint64>({b1.Begin}));
    QCOMPARE(panel.lastRow(), 1);
    QCOMPARE(panel.timePanel()->rowBar(0)->segments().size(), 2);
    QVERIFY(panel.timePanel()->tree()->topLevelItem(0)->text(0).endsWith("-1"));
    QCOMPARE(panel.timePanel()->rowBar(1)->currentTime(), at(8));

    // Two records of one channel with the same begin second: the later stays.
    Tavrin_RecordInfo again = a1;
    again.End = at(9, 30).toSecsSinceEpoch();
    panel.onRecordSearched(5, 0, again, 0);
    QCOMPARE(panel.rowRecords(0).first().End, again.End);
}

void TestPlaybackPanels::seventeenthChannelIsDropped()
{
    CPlaybackRecordTime panel(256, nullptr);
    panel.onClearRecordList();
    for (int channel = 0; channel < 17; ++channel) {
        const Tavrin_RecordInfo r = record(3, channel, at(8), at(9));
        panel.onRecordSearched(3, channel, r, 0);
    }
    const Tavrin_RecordInfo sixteenthAgain = record(3, 15, at(10), at(11));
    panel.onRecordSearched(3, 15, sixteenthAgain, 0);
    QCOMPARE(panel.lastRow(), 15);
    QCOMPARE(panel.timePanel()->rowCount(), 16);
    QCOMPARE(panel.rowRecords(15).size(), 2);
    QCOMPARE(panel.rowRecords(15).first().Channel, 15);
}

void TestPlaybackPanels::seekPlaysRecordsEndingAfterTheMoment()
{
    CPlaybackRecordTime panel(256, nullptr);
    panel.onClearRecordList();
    for (const Tavrin_RecordInfo &r : {record(2, 0, at(8), at(9)), record(2, 0, at(11), at(12))})
        panel.onRecordSearched(2, 0, r, 0);
    QSignalSpy plays(&panel, &CPlaybackRecordTime::playRecords);
    panel.onSeekTime(0, at(10));
    QCOMPARE(plays.size(), 1);
    QCOMPARE(plays.first().at(0).toInt(), 0);
    QCOMPARE(begins(plays.first().at(1).value<QList<Tavrin_RecordInfo>>()), QList<qint64>({at(11).toSecsSinceEpoch()}));
    QCOMPARE(plays.first().at(2).toDateTime(), at(10));
    panel.onSeekTime(0, at(7));
    panel.onSeekTime(0, at(12, 30));
    panel.onSeekTime(3, at(8, 30));
    panel.onSeekTime(0, QDateTime());
    QCOMPARE(plays.size(), 1);

    // A click on the time line seeks its row.
    CTimePanel *line = panel.timePanel();
    emit line->currentTimeChanged(0, at(8, 30));
    QCOMPARE(plays.size(), 2);
    QCOMPARE(plays.last().at(1).value<QList<Tavrin_RecordInfo>>().size(), 2);
}

void TestPlaybackPanels::syncPlayAndControlsReachEveryRow()
{
    CPlaybackRecordTime panel(256, nullptr);
    panel.onClearRecordList();
    panel.onRecordSearched(2, 0, record(2, 0, at(8), at(9)), 0);
    panel.onRecordSearched(2, 1, record(2, 1, at(8, 40), at(10)), 0);
    panel.onRecordSearched(2, 2, record(2, 2, at(6), at(7)), 0);
    QSignalSpy plays(&panel, &CPlaybackRecordTime::playRecords);
    panel.onSynPlayStateChanged(2);
    panel.onSeekTime(2, at(8, 30));
    // Row 1 begins after the moment and row 2 ended before it: both stay.
    QCOMPARE(plays.size(), 1);
    QCOMPARE(plays.first().at(0).toInt(), 0);
    plays.clear();
    panel.onPlayRecord(0);
    QCOMPARE(plays.size(), 3);
    for (int row = 0; row < 3; ++row)
        QVERIFY(!plays.at(row).at(2).toDateTime().isValid());

    panel.onSynPlayStateChanged(0);
    plays.clear();
    clearToast();
    panel.onPlayRecord(1);
    QCOMPARE(plays.size(), 1);
    QCOMPARE(plays.first().at(0).toInt(), 1);
    panel.onPlayRecord(7);
    QCOMPARE(plays.size(), 1);
}

void TestPlaybackPanels::spansOverMidnight()
{
    CPlaybackRecordTime panel(256, nullptr);
    panel.onClearRecordList();
    panel.onRecordSearched(2, 0, record(2, 0, at(23), at(1, 0, 1)), 0);
    CTimePanelItem *bar = panel.timePanel()->rowBar(0);
    QCOMPARE(bar->segments().first().span.end, QDateTime(at(23).date(), QTime(23, 59, 59)));
    panel.onPlayRecordsDirect(1, {record(2, 4, at(23), at(1, 0, 1))});
    QCOMPARE(panel.timePanel()->rowBar(1)->segments().first().span.end, at(1, 0, 1));
    QCOMPARE(panel.rowRecords(1).size(), 1);
}

// ---- Record list -----------------------------------------------------------------------------

void TestPlaybackPanels::rowTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QString>("lengthText");
    QTest::newRow("0 KB video") << 3 << 59 << 0 << false << "Regular" << "59Seconds ";
    QTest::newRow("1024 KB") << 4 << 60 << 1024 << false << "Manual" << "1Minutes 1024KB";
    QTest::newRow("1025 KB") << 1 << 3600 << 1025 << false << "IOAlarm" << "1Hours0Minutes 1.0MB";
    QTest::newRow("1048577 KB") << 0 << 3725 << 1048577 << false << "All" << "1Hours2Minutes 1.0GB";
    QTest::newRow("device motion") << 2 << 10 << 12 << false << "MotionAlarm" << "10Seconds 12KB";
    QTest::newRow("local motion") << 2 << 10 << 12 << true << "Smart alert" << "10Seconds 12KB";
    QTest::newRow("picture") << 9 << 10 << 12 << false << "MotionAlarmPic" << "12KB";
    QTest::newRow("picture of 0 KB") << 14 << 10 << 0 << false << "VideoAnalysePic" << "";
    QTest::newRow("type past the table") << 15 << 10 << 12 << false << "" << "12KB";
    QTest::newRow("negative type") << -3 << 10 << 12 << false << "" << "10Seconds 12KB";
    QTest::newRow("begin equals end") << 3 << 0 << 12 << false << "Regular" << "0Seconds 12KB";
}

void TestPlaybackPanels::rowTexts()
{
    QFETCH(int, type);
    QFETCH(int, seconds);
    QFETCH(int, size);
    QFETCH(bool, local);
    QFETCH(QString, typeText);
    QFETCH(QString, lengthText);
    CPlaybackRecordList list(256, nullptr);
    list.onGetRecordSource(local ? 1 : 0);
    const Tavrin_RecordInfo r = record(4, 1, at(10), at(10).addSecs(seconds), type, size, local ? 0 : 1);
    list.onRecordSearched(4, 1, r, 0);
    QStandardItemModel *model = list.model();
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->item(0, CPlaybackRecordList::TypeColumn)->text(), typeText);
    QCOMPARE(model->item(0, CPlaybackRecordList::LengthColumn)->text(), lengthText);
    QCOMPARE(model->item(0, CPlaybackRecordList::BeginColumn)->text(), at(10).toString("yyyy-MM-dd,hh:mm:ss"));
    const Tavrin_RecordInfo back = list.recordFromItem(0);
    QCOMPARE(back.Begin, r.Begin);
    QCOMPARE(back.End, r.End);
    QCOMPARE(back.Source, local ? 0 : 1);
    QCOMPARE(fieldText(back.FileName), fieldText(r.FileName));
}

void TestPlaybackPanels::buttonsBySourceTypeAndSize()
{
    struct Case
    {
        const char *name;
        bool local;
        int type;
        int size;
        QString open;      // tool tip of the row's open button, empty for none
        bool byTime;
    };
    const QList<Case> cases = {
        {"device video", false, 3, 2048, "Download", true},
        {"device video of 0 KB", false, 3, 0, "Download", false},
        {"device picture", false, 10, 64, "Download", false},
        {"local video", true, 3, 2048, "Go to File", false},
        {"local smart alert", true, 2, 2048, "", false},
    };
    for (const Case &c : cases) {
        CPlaybackRecordList list(256, nullptr);
        list.onGetRecordSource(c.local ? 1 : 0);
        list.onRecordSearched(4, 0, record(4, 0, at(10), at(11), c.type, c.size, c.local ? 0 : 1), 0);
        QToolButton *open = list.openButton(0);
        QCOMPARE(open ? open->toolTip() : QString(), c.open);
        QCOMPARE(list.timeButton(0) != nullptr, c.byTime);
    }
    // A search far in time (past 2038) keeps its times whole.
    CPlaybackRecordList list(256, nullptr);
    const QDateTime late(QDate(2040, 1, 2), QTime(3, 4, 5));
    list.onRecordSearched(4, 0, record(4, 0, late, late.addSecs(90)), 0);
    QCOMPARE(list.model()->item(0, CPlaybackRecordList::EndColumn)->text(), "2040-01-02,03:05:35");
    QCOMPARE(list.recordFromItem(0).Begin, late.toSecsSinceEpoch());
    bool downloading = true;
    list.onIsDownloading(downloading);
    QVERIFY(!downloading);
    list.model()->item(0)->setData(CPlaybackRecordList::TimeRunning, CPlaybackRecordList::Role_TimeState);
    list.onIsDownloading(downloading);
    QVERIFY(downloading);
}

void TestPlaybackPanels::byTimeIconSteps_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("span");
    QTest::addColumn<QString>("icon");
    QTest::newRow("start") << 1 << 600 << 600 << "/icons/TimeDownload1.png";
    QTest::newRow("first step") << 62 << 600 << 600 << "/icons/TimeDownload1.png";
    QTest::newRow("second step") << 63 << 600 << 600 << "/icons/TimeDownload2.png";
    QTest::newRow("last step") << 999 << 600 << 600 << "/icons/TimeDownload16.png";
    QTest::newRow("half the record, half way") << 250 << 300 << 600 << "/icons/TimeDownload8.png";
    QTest::newRow("past the chosen share") << 700 << 300 << 600 << "/icons/TimeDownload16.png";
    QTest::newRow("complete") << 1000 << 300 << 600 << "/icons/flag.png";
    QTest::newRow("record of no length") << 500 << 0 << 0 << "/icons/TimeDownload16.png";
    QTest::newRow("record of no length, complete") << 1000 << 0 << 0 << "/icons/flag.png";
}

void TestPlaybackPanels::byTimeIconSteps()
{
    QFETCH(int, pos);
    QFETCH(int, chosen);
    QFETCH(int, span);
    QFETCH(QString, icon);
    QCOMPARE(CPlaybackRecordList::timeDownloadIconFor(pos, chosen, span), icon);
}

void TestPlaybackPanels::downloadByTimeDialogKeepsToTheRecord()
{
    Tavrin_RecordInfo r = record(4, 0, at(10), at(10, 10));
    CDownloadByTimeDialog dialog(&r, nullptr);
    QCOMPARE(dialog.beginEdit()->dateTime(), at(10));
    QCOMPARE(dialog.endEdit()->dateTime(), at(10, 10));
    dialog.beginEdit()->setDateTime(at(9));
    QCOMPARE(dialog.beginEdit()->dateTime(), at(10));
    dialog.endEdit()->setDateTime(at(11));
    QCOMPARE(dialog.endEdit()->dateTime(), at(10, 10));

    dialog.show();
    dialog.beginEdit()->setDateTime(at(10, 10));
    clearToast();
    dialog.onOK();
    QCOMPARE(toast(), QStringLiteral("Begin time must be earlier end time."));
    QVERIFY(dialog.isVisible());
    dialog.beginEdit()->setDateTime(at(10, 2));
    dialog.onOK();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestPlaybackPanels::finishedDialogResults()
{
    CDownloadByTimeFinishedDialog closed(nullptr);
    closed.show();
    closed.close();
    QCOMPARE(closed.resultCode(), 0);
    const QStringList buttons = {"Open file path", "Continue download", "Cancel"};
    for (int i = 0; i < buttons.size(); ++i) {
        CDownloadByTimeFinishedDialog dialog(nullptr);
        dialog.show();
        for (QToolButton *button : dialog.findChildren<QToolButton *>())
            if (button->text() == buttons.at(i))
                button->click();
        QCOMPARE(dialog.resultCode(), i + 1);
        QVERIFY(!dialog.isVisible());
    }
}

QTEST_MAIN(TestPlaybackPanels)
#include "TestPlaybackPanels.moc"
