// The playback page end to end, headless, with the real core library and
// simulated devices: search, play by double click in window 256 with the
// slider following, the end of a file, the controls reaching their windows,
// and time-mode sync play from a click on the time line. Also renders the
// page into the widget gallery.
#include "CDisplayWidget.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "CPlaybackRecordList.h"
#include "CPlaybackRecordTime.h"
#include "CPlaybackSearchDevice.h"
#include "CPlaybackSearchLocal.h"
#include "CTabWidget.h"
#include "CPlaybackToolBtnPanel.h"
#include "CPlaybackWidget.h"
#include "CTimeAxle.h"
#include "CTimePanel.h"
#include "CTimePanelItem.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "DevsimFixture.h"
#include "KitTestSupport.h"
#include "QueuedSignalSpy.h"
#include "SkinColor.h"
#include "PlaybackTestSupport.h"
#include "QSubWidget.h"
#include "SqliteTool.h"
#include "TavrinClient.h"
#include "TextField.h"

#include <QDirIterator>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QSlider>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

using namespace PlaybackTest;

namespace {
constexpr int Base = 256;

// The day before, whole: the simulated device records the same files every
// day, and the day so far has too few in its first hours (a regular file of
// a few seconds an hour), where a click on the time line, a minute and more
// a pixel, falls between them.
QDate wholeDayOfFiles()
{
    return QDate::currentDate().addDays(-1);
}
} // namespace

class TestPlaybackPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void searchPlayAndFileEnd();
    void controlsReachTheirWindows();
    void timeModeSyncPlay();
    void timeLineShowsTheFileModeSearch();
    void localRecordingIsFoundAndPlayed();
    void downloadOutlivesALocalSearch();

private:
    int addDevice(const std::string &id, const QString &name, int channels);
    void checkChannels(const QList<QPair<int, int>> &channels);
    void searchDevice(const QDateTime &begin, const QDateTime &end);
    int lastRegularRecordRow() const;
    void activateCell(int index);
    void doubleClickRow(int row);
    void press(CPlaybackToolBtnPanel::ButtonId id) { m_page->toolPanel()->button(id)->click(); }
    bool playing(int device, int channel) const { return m_page->displayArea()->isChannelPlaying(device, channel); }
    int status(int window) const;
    // The picture the play button shows: "Pause" while a file plays, "Play"
    // otherwise.
    QString playButtonPicture() const;

    TestAppDir m_app;
    DevsimFixture m_sim{{"id=pb,channels=2,password=secret,record-seconds=6",
                         "id=slow,channels=1,password=secret,record-seconds=20,download-kbps=96"}};
    CGlobalLogic *m_gateway = nullptr;
    CPlaybackWidget *m_page = nullptr;
    int m_pb = 0;
    int m_slow = 0;
};

int TestPlaybackPage::addDevice(const std::string &id, const QString &name, int channels)
{
    return m_gateway->addDevice(0, 0, QStringLiteral("127.0.0.1"), m_sim.port(id), QString(), QStringLiteral("admin"),
                                QStringLiteral("secret"), name, 0, channels, DEVICE_KIND_DVR, 1);
}

void TestPlaybackPage::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(KitTest::loadShippedSkin(m_app));
    QVERIFY(KitTest::applyShippedStyleSheet());
    m_gateway = CGlobalLogic::Instance();
    CModelManager *models = CModelManager::Instance();
    QCOMPARE(m_gateway->userLogin(QStringLiteral("admin"), QString(""), 0, QString()), 1);
    QVERIFY(loginSettled());
    m_gateway->loadLocalDeviceList();
    m_pb = addDevice("pb", QStringLiteral("Gate"), 2);
    m_slow = addDevice("slow", QStringLiteral("Yard"), 1);
    QVERIFY(m_pb > 0 && m_slow > 0);
    QVERIFY(QTest::qWaitFor(
        [&] {
            QStandardItem *pb = models->findDeviceItem(Model_CheckDeviceTree, m_pb);
            QStandardItem *slow = models->findDeviceItem(Model_CheckDeviceTree, m_slow);
            return pb && slow && pb->data(Role_Connected).toInt() > 0 && pb->rowCount() == 2
                && slow->data(Role_Connected).toInt() > 0 && slow->rowCount() == 1;
        },
        30000));
}

void TestPlaybackPage::cleanupTestCase()
{
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestPlaybackPage::init()
{
    m_page = new CPlaybackWidget(nullptr, Base);
    m_page->resize(1400, 860);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

void TestPlaybackPage::cleanup()
{
    m_gateway->stopAllPlayback();
    delete m_page;
    m_page = nullptr;
    checkChannels({});
}

QString TestPlaybackPage::playButtonPicture() const
{
    const QString buttons = getSkinPath() + QStringLiteral("/buttons/");
    return shownPicture(m_page->toolPanel()->button(CPlaybackToolBtnPanel::PlayButton),
                        {{QStringLiteral("Play"), buttons + QStringLiteral("PlayNormal.png")},
                         {QStringLiteral("Pause"), buttons + QStringLiteral("PauseNormal.png")}});
}

int TestPlaybackPage::status(int window) const
{
    int mode = 0;
    return m_gateway->getPlaybackStatus(window, &mode);
}

void TestPlaybackPage::checkChannels(const QList<QPair<int, int>> &channels)
{
    CModelManager *models = CModelManager::Instance();
    for (int device : {m_pb, m_slow}) {
        QStandardItem *item = models->findDeviceItem(Model_CheckDeviceTree, device);
        for (int row = 0; item && row < item->rowCount(); ++row)
            item->child(row)->setCheckState(channels.contains({device, row}) ? Qt::Checked : Qt::Unchecked);
    }
}

void TestPlaybackPage::searchDevice(const QDateTime &begin, const QDateTime &end)
{
    CPlaybackSearchDevice *search = m_page->searchDevice();
    search->beginEdit()->setDateTime(begin);
    search->endEdit()->setDateTime(end);
    search->searchButton()->click();
}

void TestPlaybackPage::activateCell(int index)
{
    QSubWidget *surface = m_page->displayArea()->grid()->cellAt(index)->surface();
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->rect().center());
    QCOMPARE(m_page->getCurrentWindow(), Base + index);
}

// The simulator's records follow the time of day: besides each hour's short
// regular record come motion and alarm records (a motion record plays in the
// current cell without moving on, an alarm record lasts a minute). These
// tests play the last regular record.
int TestPlaybackPage::lastRegularRecordRow() const
{
    constexpr int RegularType = 3;   // the simulator's 6-second records, as the list types them
    const CPlaybackRecordList *list = m_page->recordList();
    for (int row = list->model()->rowCount() - 1; row >= 0; --row)
        if (list->recordFromItem(row).RecordType == RegularType)
            return row;
    return -1;
}

void TestPlaybackPage::doubleClickRow(int row)
{
    QTableView *view = m_page->recordList()->tableView();
    const QModelIndex index = view->model()->index(row, CPlaybackRecordList::BeginColumn);
    view->scrollTo(index);
    const QPoint point = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, point);
}

void TestPlaybackPage::searchPlayAndFileEnd()
{
    checkChannels({{m_pb, 0}});
    const QDateTime now = QDateTime::currentDateTime();
    searchDevice(now.addSecs(-6 * 3600), now);
    QStandardItemModel *rows = m_page->recordList()->model();
    QVERIFY(QTest::qWaitFor([&] { return rows->rowCount() >= 3; }, 30000));
    QVERIFY(m_page->recordToggle()->isChecked());
    QVERIFY(m_page->recordList()->isVisible());
    QTest::qWait(500);   // the last entries of the search

    const int last = lastRegularRecordRow();
    QVERIFY(last >= 0);
    QueuedSignalSpy opened(m_gateway, &CGlobalLogic::openPlaybackRsp);
    doubleClickRow(last);
    QVERIFY(QTest::qWaitFor([&] { return playing(m_pb, 0); }, 30000));
    QTRY_VERIFY_WITH_TIMEOUT(!opened.isEmpty(), 30000);
    QCOMPARE(opened.first().at(0).toInt(), Base);
    QTRY_COMPARE_WITH_TIMEOUT(playButtonPicture(), QStringLiteral("Pause"), 30000);
    // The next play starts in the next cell.
    QCOMPARE(m_page->getCurrentWindow(), Base + 1);
    const QString failure = KitTest::saveGalleryPicture(m_page, KitTest::galleryFolder(), "CPlaybackWidget_files");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    doubleClickRow(last);
    QCOMPARE(toast(), QStringLiteral("Device Gate channel 1 is playing, close this channel first please"));
    QCOMPARE(status(Base + 1), 0);

    activateCell(0);
    QSlider *slider = m_page->positionSlider();
    QVERIFY(QTest::qWaitFor([&] { return slider->value() > 100; }, 30000));
    const int seen = slider->value();
    QVERIFY(QTest::qWaitFor([&] { return slider->value() > seen || !playing(m_pb, 0); }, 30000));

    // The end of the file closes the cell and resets the slider and the play look.
    QVERIFY(QTest::qWaitFor([&] { return !playing(m_pb, 0); }, 30000));
    QTRY_COMPARE_WITH_TIMEOUT(slider->value(), 0, 30000);
    QToolButton *play = m_page->toolPanel()->button(CPlaybackToolBtnPanel::PlayButton);
    QCOMPARE(play->toolTip(), QStringLiteral("Play"));
    QCOMPARE(playButtonPicture(), QStringLiteral("Play"));
    QVERIFY(m_page->toolPanel()->button(CPlaybackToolBtnPanel::StopButton)->isEnabled());
    QVERIFY(!m_page->displayArea()->grid()->cellAt(0)->isPlaying());
}

void TestPlaybackPage::controlsReachTheirWindows()
{
    checkChannels({{m_slow, 0}});
    const QDateTime now = QDateTime::currentDateTime();
    searchDevice(now.addSecs(-6 * 3600), now);
    QStandardItemModel *rows = m_page->recordList()->model();
    QVERIFY(QTest::qWaitFor([&] { return rows->rowCount() >= 3; }, 30000));
    QTest::qWait(500);
    QVERIFY(lastRegularRecordRow() >= 0);
    doubleClickRow(lastRegularRecordRow());
    QVERIFY(QTest::qWaitFor([&] { return status(Base) == 1; }, 30000));
    QCOMPARE(m_page->getCurrentWindow(), Base + 1);

    // Controls go to the current window only: cell 1 plays nothing.
    press(CPlaybackToolBtnPanel::FastButton);
    QCOMPARE(m_gateway->getPlaySpeed(Base), 1024);
    activateCell(0);
    press(CPlaybackToolBtnPanel::FastButton);
    QCOMPARE(m_gateway->getPlaySpeed(Base), 2048);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->toolPanel()->button(CPlaybackToolBtnPanel::FastButton)->toolTip(), QStringLiteral("Fast X2"),
        30000);
    press(CPlaybackToolBtnPanel::SlowButton);
    press(CPlaybackToolBtnPanel::SlowButton);
    QCOMPARE(m_gateway->getPlaySpeed(Base), 512);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->toolPanel()->button(CPlaybackToolBtnPanel::SlowButton)->toolTip(), QStringLiteral("Slow X1/2"),
        30000);

    press(CPlaybackToolBtnPanel::PlayButton);
    QCOMPARE(status(Base), 2);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->toolPanel()->button(CPlaybackToolBtnPanel::PlayButton)->toolTip(), QStringLiteral("Play"),
        30000);
    QCOMPARE(playButtonPicture(), QStringLiteral("Play"));
    press(CPlaybackToolBtnPanel::PlayButton);
    QCOMPARE(status(Base), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->toolPanel()->button(CPlaybackToolBtnPanel::PlayButton)->toolTip(), QStringLiteral("Pause"),
        30000);
    QCOMPARE(playButtonPicture(), QStringLiteral("Pause"));

    press(CPlaybackToolBtnPanel::StopButton);
    QVERIFY(QTest::qWaitFor([&] { return !playing(m_slow, 0); }, 30000));
    QCOMPARE(status(Base), 0);
}

void TestPlaybackPage::timeModeSyncPlay()
{
    m_page->toolPanel()->recordTypeCombo()->setCurrentIndex(1);
    QVERIFY(m_page->positionSlider()->isHidden());
    m_page->toolPanel()->syncPlayCheck()->setChecked(true);
    checkChannels({{m_pb, 0}, {m_pb, 1}});
    const QDate day = wholeDayOfFiles();
    searchDevice(QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59)));
    CTimePanel *line = m_page->recordTime()->timePanel();
    QVERIFY(QTest::qWaitFor([&] { return m_page->recordTime()->lastRow() == 1; }, 30000));
    QTest::qWait(1000);
    QVERIFY(m_page->recordTime()->isVisible());
    // Rows are taken in the order the channels answer, which the devices decide.
    const QStringList rows {line->tree()->topLevelItem(0)->text(0), line->tree()->topLevelItem(1)->text(0)};
    QVERIFY2(rows == QStringList({"(1) Gate-1", "(2) Gate-2"}) || rows == QStringList({"(1) Gate-2", "(2) Gate-1"}),
             qPrintable(rows.join(", ")));
    const QList<Tavrin_RecordInfo> first = m_page->recordTime()->rowRecords(0);
    QVERIFY(first.size() >= 2);

    // A click on row 1, half an hour before the last file: both rows play from there.
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(first.last().Begin - 1800);
    CTimePanelItem *bar = line->rowBar(1);
    const QPoint point(line->axis()->timeToX(moment), bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, point);
    QMouseEvent move(QEvent::MouseMove, point, bar->mapToGlobal(point), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, point);
    QVERIFY(QTest::qWaitFor([&] { return playing(m_pb, 0) && playing(m_pb, 1); }, 30000));
    QVERIFY(status(Base) == 1 && status(Base + 1) == 1);

    // The rows' cursors follow the played time.
    QVERIFY(QTest::qWaitFor([&] { return line->rowBar(0)->currentTime() >= moment; },
                            30000));
    const QString failure = KitTest::saveGalleryPicture(m_page, KitTest::galleryFolder(), "CPlaybackWidget_timeline");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    // Pause in sync play reaches every row.
    press(CPlaybackToolBtnPanel::PlayButton);
    QCOMPARE(status(Base), 2);
    QCOMPARE(status(Base + 1), 2);
}

// The time line shows what the last search found, also when the search ran
// and a file played while the file list was shown.
void TestPlaybackPage::timeLineShowsTheFileModeSearch()
{
    QCOMPARE(m_page->toolPanel()->recordTypeCombo()->currentIndex(), 0);
    checkChannels({{m_pb, 0}, {m_pb, 1}});
    const QDate day = wholeDayOfFiles();
    searchDevice(QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59)));
    QStandardItemModel *rows = m_page->recordList()->model();
    CTimePanel *line = m_page->recordTime()->timePanel();
    const auto filesOnTheLine = [&] {
        if (line->rowCount() < 2 || line->rowBar(0)->segments().isEmpty() || line->rowBar(1)->segments().isEmpty())
            return qsizetype(0);
        return line->rowBar(0)->segments().size() + line->rowBar(1)->segments().size();
    };
    // Every file the list shows is on its channel's row.
    QVERIFY(QTest::qWaitFor([&] { return rows->rowCount() > 0 && filesOnTheLine() == rows->rowCount(); }, 30000));

    m_page->toolPanel()->recordTypeCombo()->setCurrentIndex(1);
    QVERIFY(m_page->recordTime()->isVisible());
    CTimePanelItem *bar = line->rowBar(0);
    // A record of the row away from the cursor (which stands at the first)
    // is painted; an empty row has nothing there. The axis places it once
    // the shown panel has its width.
    const auto painted = [&] {
        const int x = line->axis()->timeToX(bar->segments().at(bar->segments().size() / 2).span.begin);
        const int y = bar->height() / 3;
        return bar->grab().toImage().pixelColor(x, y) != line->rowBar(2)->grab().toImage().pixelColor(x, y);
    };
    QTRY_VERIFY_WITH_TIMEOUT(painted(), 30000);
    const QString failure =
        KitTest::saveGalleryPicture(m_page, KitTest::galleryFolder(), "CPlaybackWidget_timeline_after_files");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    // A file of the channel of row 1, played in the first window: the first
    // window's positions move row 0's cursor, so row 0 shows that file.
    m_page->toolPanel()->recordTypeCombo()->setCurrentIndex(0);
    const QString rowOneText = line->tree()->topLevelItem(1)->text(0);
    const int otherChannel = rowOneText.endsWith(QLatin1String("-1")) ? 0 : 1;
    int played = -1;
    for (int row = rows->rowCount() - 1; row >= 0 && played < 0; --row) {
        const Tavrin_RecordInfo record = m_page->recordList()->recordFromItem(row);
        if (record.Channel == otherChannel && record.RecordType == 3)
            played = row;
    }
    QVERIFY2(played >= 0, qPrintable(rowOneText));
    const Tavrin_RecordInfo record = m_page->recordList()->recordFromItem(played);
    QCOMPARE(m_page->getCurrentWindow(), Base);
    doubleClickRow(played);
    QVERIFY(QTest::qWaitFor([&] { return playing(m_pb, otherChannel); }, 30000));
    m_page->toolPanel()->recordTypeCombo()->setCurrentIndex(1);
    QCOMPARE(line->tree()->topLevelItem(0)->text(0), QStringLiteral("(1) Gate-%1").arg(otherChannel + 1));
    QCOMPARE(bar->segments().size(), 1);
    const QDateTime begin = QDateTime::fromSecsSinceEpoch(record.Begin);
    QCOMPARE(bar->segments().first().span.begin, begin);
    QTRY_VERIFY_WITH_TIMEOUT(bar->currentTime() > begin, 30000);
    const QString afterPlay =
        KitTest::saveGalleryPicture(m_page, KitTest::galleryFolder(), "CPlaybackWidget_timeline_after_play");
    QVERIFY2(afterPlay.isEmpty(), qPrintable(afterPlay));
}

// A recording the core writes from live video is indexed in storage.db, found
// by the Local search and played from its file.
void TestPlaybackPage::localRecordingIsFoundAndPlayed()
{
    QWidget live;
    live.resize(320, 180);
    live.show();
    m_gateway->createPlayWindow(0, live.winId(), 0);
    QCOMPARE(m_gateway->startPreview(m_pb, 1, 0, 0), 1);
    QVERIFY(QTest::qWaitFor([] { return Tavrin_Client_IsWindowPlaying(0); }, 30000));
    const QString folder = m_app.file(QStringLiteral("manual"));
    QCOMPARE(Tavrin_Client_StartManualRecord(0, folder.toLocal8Bit().constData()), 1);
    QString recorded;
    QVERIFY(QTest::qWaitFor(
        [&] {
            QDirIterator files(folder, {QStringLiteral("*.avi")}, QDir::Files, QDirIterator::Subdirectories);
            recorded = files.hasNext() ? files.next() : QString();
            return !recorded.isEmpty() && QFileInfo(recorded).size() > 60000;
        },
        30000));
    QCOMPARE(Tavrin_Client_StopManualRecord(0), 1);
    QDirIterator databases(m_app.path(), {QStringLiteral("storage.db")}, QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(databases.hasNext());
    const QString storage = databases.next();
    QVERIFY(QTest::qWaitFor(
        [&] {
            return run(QStringLiteral("sqlite3"),
                       sqliteArguments(storage, {"SELECT COUNT(*) FROM Records WHERE FilePath = '" + recorded
                                                 + "' AND DeviceID = " + QString::number(m_pb) + " AND Channel = 1"}))
                   == "1";
        },
        30000));
    m_gateway->stopPreviewByWnd(0);
    QVERIFY2(probe(recorded).startsWith("h264,"), qPrintable(probe(recorded)));

    m_page->searchTabs()->setCurrentIndex(1);
    checkChannels({{m_pb, 1}});
    const QDateTime now = QDateTime::currentDateTime();
    m_page->searchLocal()->beginEdit()->setDateTime(now.addSecs(-3600));
    m_page->searchLocal()->endEdit()->setDateTime(now.addSecs(3600));
    m_page->searchLocal()->searchButton()->click();
    // The local search is answered before the button's click returns.
    QStandardItemModel *rows = m_page->recordList()->model();
    int row = -1;
    for (int i = 0; i < rows->rowCount(); ++i)
        if (rows->item(i)->data(CPlaybackRecordList::Role_FileName).toString() == recorded)
            row = i;
    QVERIFY2(row >= 0, qPrintable(QString::number(rows->rowCount())));
    QCOMPARE(m_page->recordList()->openButton(row)->toolTip(), QStringLiteral("Go to File"));

    doubleClickRow(row);
    QVERIFY(QTest::qWaitFor([&] { return status(Base) == 1; }, 30000));
    int mode = 0;
    m_gateway->getPlaybackStatus(Base, &mode);
    QCOMPARE(mode, 3);
    QVERIFY(QTest::qWaitFor([&] { return m_page->displayArea()->grid()->cellAt(0)->isPlaying(); }, 30000));
}

// A search of local records clears the rows while a download by file goes on;
// its end frees the list, so the next "Download" starts.
void TestPlaybackPage::downloadOutlivesALocalSearch()
{
    const QString downloads = m_app.file(QStringLiteral("downloads"));
    QVERIFY(QDir().mkpath(downloads));
    QCOMPARE(m_gateway->setDownloadPath(downloads), 1);
    checkChannels({{m_slow, 0}});
    const QDateTime now = QDateTime::currentDateTime();
    CPlaybackRecordList *list = m_page->recordList();
    searchDevice(now.addSecs(-6 * 3600), now);
    QVERIFY(QTest::qWaitFor([&] { return lastRegularRecordRow() >= 0; }, 30000));
    QueuedSignalSpy states(m_gateway, &CGlobalLogic::updateDownloadFileState);
    const int row = lastRegularRecordRow();
    list->openButton(row)->click();
    QCOMPARE(list->openButton(row)->toolTip(), QStringLiteral("Cancel Download"));

    m_page->searchTabs()->setCurrentIndex(1);
    m_page->searchLocal()->searchButton()->click();
    QVERIFY(!list->openButton(row) || list->openButton(row)->toolTip() != QStringLiteral("Cancel Download"));
    // The download's end: state -2 once all of it has come.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return std::any_of(states.cbegin(), states.cend(),
                               [](const QList<QVariant> &state) { return state.at(3).toInt() == -2; });
        },
        60000));

    m_page->searchTabs()->setCurrentIndex(0);
    searchDevice(now.addSecs(-6 * 3600), now);
    QVERIFY(QTest::qWaitFor([&] { return lastRegularRecordRow() >= 0; }, 30000));
    FancyMessageBox::Instance()->setText(QString());
    states.clear();
    const int next = lastRegularRecordRow();
    list->openButton(next)->click();
    QCOMPARE(toast(), QString());
    QCOMPARE(list->openButton(next)->toolTip(), QStringLiteral("Cancel Download"));
    // Nothing of it is left running for the next case.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return std::any_of(states.cbegin(), states.cend(),
                               [](const QList<QVariant> &state) { return state.at(3).toInt() == -2; });
        },
        60000));
}

QTEST_MAIN(TestPlaybackPage)
#include "TestPlaybackPage.moc"
