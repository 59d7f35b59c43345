// Downloads from the record file list against the device simulator and the
// real core library: by file (with AVI conversion and a cancel), by time,
// and the folders "Go to File" opens. Oracles: the frame reader and ffprobe.
#include "CDisplayWidget.h"
#include "CDownloadByTimeDialog.h"
#include "CDownloadByTimeFinishedDialog.h"
#include "FancyMessageBox.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CMessageBox.h"
#include "CModelManager.h"
#include "CPlaybackRecordList.h"
#include "DevsimFixture.h"
#include "PlaybackTestSupport.h"
#include "QueuedSignalSpy.h"
#include "TestAppDir.h"
#include "TextField.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>

using namespace PlaybackTest;

namespace {
constexpr int RegularType = 3;
constexpr int FileState = CPlaybackRecordList::Role_FileState;
constexpr int Progress = CPlaybackRecordList::Role_Progress;
constexpr int LocalPath = CPlaybackRecordList::Role_LocalPath;
constexpr int PictureType = CPlaybackRecordList::FirstPictureType + 1;

// Answers the next modal dialog of type T with the given action, once it shows.
template <typename T>
void answerDialog(std::function<void(T *)> action)
{
    auto *timer = new QTimer;
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (T *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start();
}
}

class TestPlaybackDownloads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void downloadByFileGivesAPlayableStream();
    void convertedDownloadIsAnAvi();
    void failedConversionKeepsTheH264Name();
    void endBeforeLastReportStillGoesToFile();
    void cancelledDownloadResetsItsRow();
    void downloadByTimeCoversTheChosenSpan();
    void previewedPicturesGoDownloadedOnesStay();

private:
    int addDevice(const std::string &id);
    void search(int device);
    int waitForRow(const std::function<bool(const QStandardItem *)> &done, int row, int timeoutMs = 30000);
    QStandardItem *item(int row) { return m_list->model()->item(row); }
    QString downloadFolder() const { return m_app.file(QStringLiteral("downloads")); }

    TestAppDir m_app;
    DevsimFixture m_sim{{"id=pb,name=Gate,channels=1,password=secret,record-seconds=6",
                         "id=slow,name=Slow,channels=1,password=secret,record-seconds=20,download-kbps=48",
                         "id=long,name=Yard,channels=1,password=secret,record-seconds=60"}};
    CGlobalLogic *m_gateway = nullptr;
    std::unique_ptr<CPlaybackRecordList> m_list;
    UrlCatcher m_urls;
    int m_pb = 0;
    int m_slow = 0;
    int m_long = 0;
};

int TestPlaybackDownloads::addDevice(const std::string &id)
{
    QueuedSignalSpy connected(m_gateway, &CGlobalLogic::deviceConnected);
    const int device = m_gateway->addDevice(0, 0, QStringLiteral("127.0.0.1"), m_sim.port(id), QString(),
                                            QStringLiteral("admin"), QStringLiteral("secret"),
                                            QString::fromStdString(id), 0, 1, 0, 1);
    if (device > 0 && !QTest::qWaitFor([&] { return !connected.isEmpty(); }, 30000))
        return -1;
    return device;
}

void TestPlaybackDownloads::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    m_gateway = CGlobalLogic::Instance();
    CModelManager::Instance();
    QCOMPARE(m_gateway->userLogin(QStringLiteral("admin"), QString(""), 0, QString()), 1);
    QVERIFY(loginSettled());
    m_pb = addDevice("pb");
    m_slow = addDevice("slow");
    m_long = addDevice("long");
    QVERIFY(m_pb > 0 && m_slow > 0 && m_long > 0);
    QDir().mkpath(downloadFolder());
    QCOMPARE(m_gateway->setDownloadPath(downloadFolder()), 1);
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
}

void TestPlaybackDownloads::init()
{
    CMainIni::setPlaybackDownFormat(0);
    m_list = std::make_unique<CPlaybackRecordList>(256, nullptr);
    connect(m_gateway, &CGlobalLogic::recordSearched, m_list.get(), &CPlaybackRecordList::onRecordSearched);
    m_list->resize(900, 300);
    m_list->show();
    m_urls.opened.clear();
}

void TestPlaybackDownloads::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    CMessageBox::setAnswerHook({});
    m_list.reset();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestPlaybackDownloads::search(int device)
{
    const QDateTime now = QDateTime::currentDateTime();
    m_gateway->queryDeviceRecord(device, 0, now.addSecs(-6 * 3600), now, RegularType, 1);
    QVERIFY(QTest::qWaitFor([&] { return m_list->model()->rowCount() >= 3; }, 30000));
    // Entries come one by one; the search is over once none has come for a while.
    int seen = -1;
    while (seen != m_list->model()->rowCount()) {
        seen = m_list->model()->rowCount();
        QTest::qWait(300);
    }
}

int TestPlaybackDownloads::waitForRow(const std::function<bool(const QStandardItem *)> &done, int row, int timeoutMs)
{
    return QTest::qWaitFor([&] { return done(item(row)); }, timeoutMs) ? row : -1;
}

void TestPlaybackDownloads::downloadByFileGivesAPlayableStream()
{
    search(m_pb);
    const int row = m_list->model()->rowCount() - 1;
    m_list->openButton(row)->click();
    QCOMPARE(item(row)->data(FileState).toInt(), 1);
    QCOMPARE(m_list->openButton(row)->toolTip(), QStringLiteral("Cancel Download"));
    QVERIFY(m_list->isBusy());
    // One download at a time.
    m_list->openButton(0)->click();
    QCOMPARE(toast(), QStringLiteral("the record is downloading, please wait a moment"));
    QVERIFY(!item(0)->data(FileState).isValid());

    QCOMPARE(waitForRow([](const QStandardItem *i) { return i->data(Progress).toInt() == 1000; }, row), row);
    QCOMPARE(item(row)->data(FileState).toInt(), 0);
    QCOMPARE(m_list->model()->item(row, CPlaybackRecordList::LengthColumn)->data(Progress).toInt(), 1000);
    QCOMPARE(m_list->openButton(row)->toolTip(), QStringLiteral("Go to File"));
    QVERIFY(QTest::qWaitFor([&] { return !m_list->isBusy(); }, 30000));
    bool downloading = true;
    m_list->onIsDownloading(downloading);
    QVERIFY(!downloading);

    const QString path = item(row)->data(LocalPath).toString();
    QVERIFY2(path.endsWith(".h264") && QFileInfo(path).absolutePath() == QDir(downloadFolder()).absolutePath(),
             qPrintable(path));
    const QByteArray stream = elementaryStream(path);
    QVERIFY(stream.size() > 1000);
    const QString elementary = m_app.file("stream.h264");
    QFile out(elementary);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(stream) == stream.size());
    out.close();
    QVERIFY2(probe(elementary, {"-f", "h264"}).startsWith("h264"), qPrintable(probe(elementary, {"-f", "h264"})));

    m_list->openButton(row)->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_urls.opened, QList<QUrl>({QUrl::fromLocalFile(QFileInfo(path).absolutePath())}), 30000);
}

void TestPlaybackDownloads::convertedDownloadIsAnAvi()
{
    CMainIni::setPlaybackDownFormat(1);
    search(m_pb);
    const int row = 0;
    m_list->openButton(row)->click();
    QCOMPARE(waitForRow([](const QStandardItem *i) { return i->data(LocalPath).toString().endsWith(".avi"); }, row),
             row);
    const QString avi = item(row)->data(LocalPath).toString();
    QVERIFY(QFileInfo::exists(avi));
    QVERIFY2(probe(avi).startsWith("h264,"), qPrintable(probe(avi)));
    // The conversion can end before the device's end of the download is in;
    // the row is done once the list no longer runs a download.
    QVERIFY(QTest::qWaitFor([&] { return !m_list->isBusy(); }, 30000));
    // Whichever of the two came first, the row reads finished.
    QCOMPARE(item(row)->data(Progress).toInt(), 1000);
    QCOMPARE(m_list->openButton(row)->toolTip(), QStringLiteral("Go to File"));
    m_list->openButton(row)->click();
    QVERIFY(!m_list->isBusy());
    QTRY_VERIFY2_WITH_TIMEOUT(m_urls.opened.size() == 1,
                              qPrintable(QStringLiteral("progress %1, path %2, last notice \"%3\"")
                                             .arg(item(row)->data(Progress).toInt())
                                             .arg(item(row)->data(LocalPath).toString(), toast())),
                              30000);
}

void TestPlaybackDownloads::failedConversionKeepsTheH264Name()
{
    CMainIni::setPlaybackDownFormat(1);
    search(m_pb);
    // A finished download whose file the converter cannot read.
    const QString broken = QDir(downloadFolder()).filePath("broken.h264");
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    const int row = 1;
    item(row)->setData(1, FileState);
    const QByteArray name = item(row)->data(CPlaybackRecordList::Role_FileName).toString().toUtf8();
    m_list->onUpdateDownloadFilesPos(m_pb, 0, 7, name, broken.toLocal8Bit(), 1000);
    QTest::qWait(3000);
    QCOMPARE(item(row)->data(LocalPath).toString(), broken);
    QVERIFY(QFileInfo::exists(broken));
    m_list->openButton(row)->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_urls.opened, QList<QUrl>({QUrl::fromLocalFile(QDir(downloadFolder()).absolutePath())}),
        30000);

    // A path outside the download folder is never opened.
    m_urls.opened.clear();
    item(row)->setData(QStringLiteral("/etc/hostname"), LocalPath);
    m_list->openButton(row)->click();
    QVERIFY(m_urls.opened.isEmpty());
    QCOMPARE(toast(), QStringLiteral("The file was not found"));
}

void TestPlaybackDownloads::endBeforeLastReportStillGoesToFile()
{
    search(m_pb);
    const QString file = QDir(downloadFolder()).filePath("ended-first.h264");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(4096, 'x'));
    out.close();
    const int row = 1;
    item(row)->setData(1, FileState);
    const QByteArray name = item(row)->data(CPlaybackRecordList::Role_FileName).toString().toUtf8();
    m_list->onUpdateDownloadFilesPos(m_pb, 0, 7, name, file.toLocal8Bit(), 500);
    // On a busy machine the device's end of the finished file reaches the
    // list before the last progress report.
    m_list->onUpdateDownloadFileState(m_pb, 0, name, -2);
    m_list->onUpdateDownloadFilesPos(m_pb, 0, 7, name, file.toLocal8Bit(), 1000);
    QCOMPARE(item(row)->data(Progress).toInt(), 1000);
    QCOMPARE(m_list->model()->item(row, CPlaybackRecordList::LengthColumn)->data(Progress).toInt(), 1000);
    QCOMPARE(m_list->openButton(row)->toolTip(), QStringLiteral("Go to File"));
    // "Go to File" goes to the file; it never downloads the record again.
    m_list->openButton(row)->click();
    QVERIFY(!m_list->isBusy());
    QTRY_COMPARE_WITH_TIMEOUT(m_urls.opened, QList<QUrl>({QUrl::fromLocalFile(QDir(downloadFolder()).absolutePath())}),
        30000);
}

void TestPlaybackDownloads::cancelledDownloadResetsItsRow()
{
    search(m_slow);
    const int row = m_list->model()->rowCount() - 1;
    m_list->openButton(row)->click();
    QCOMPARE(waitForRow([](const QStandardItem *i) { return i->data(Progress).toInt() > 0; }, row), row);
    QVERIFY(item(row)->data(Progress).toInt() < 1000);
    QStringList asked;
    CMessageBox::setAnswerHook([&](const QString &, const QString &text, const QStringList &) {
        asked << text;
        return 0;   // "Yes"
    });
    m_list->openButton(row)->click();
    CMessageBox::setAnswerHook({});
    QCOMPARE(asked, QStringList({"Sure to cancel download?"}));
    QCOMPARE(waitForRow([](const QStandardItem *i) { return i->data(FileState).toInt() == -1; }, row, 15000), row);
    QCOMPARE(item(row)->data(Progress).toInt(), 0);
    QCOMPARE(m_list->model()->item(row, CPlaybackRecordList::LengthColumn)->data(Progress).toInt(), 0);
    QCOMPARE(m_list->openButton(row)->toolTip(), QStringLiteral("Download"));
    QVERIFY(!m_list->isBusy());
}

void TestPlaybackDownloads::downloadByTimeCoversTheChosenSpan()
{
    CMainIni::setPlaybackDownFormat(1);
    search(m_long);
    const int row = m_list->model()->rowCount() - 1;
    const qint64 begin = item(row)->data(CPlaybackRecordList::Role_Begin).toLongLong();
    QVERIFY(item(row)->data(CPlaybackRecordList::Role_End).toLongLong() - begin >= 60);
    constexpr int Span = 30;
    answerDialog<CDownloadByTimeDialog>([begin](CDownloadByTimeDialog *dialog) {
        dialog->beginEdit()->setDateTime(QDateTime::fromSecsSinceEpoch(begin + 10));
        dialog->endEdit()->setDateTime(QDateTime::fromSecsSinceEpoch(begin + 10 + Span));
        dialog->onOK();
    });
    m_list->timeButton(row)->click();
    QVERIFY(m_list->isBusy());
    QCOMPARE(item(row)->data(CPlaybackRecordList::Role_TimeState).toInt(), 1);
    QCOMPARE(waitForRow([](const QStandardItem *i) { return i->data(CPlaybackRecordList::Role_TimeState).toInt() == 2; },
                        row),
             row);
    QVERIFY(!m_list->isBusy());
    QCOMPARE(waitForRow(
                 [](const QStandardItem *i) {
                     return i->data(CPlaybackRecordList::Role_TimeFileName).toString().endsWith(".avi");
                 },
                 row),
             row);
    const QString avi = QDir(downloadFolder()).filePath(item(row)->data(CPlaybackRecordList::Role_TimeFileName).toString());
    const QStringList probed = probe(avi).split(',');
    QCOMPARE(probed.value(0), QStringLiteral("h264"));
    QVERIFY2(std::abs(probed.value(1).toDouble() - Span) <= 2.0, qPrintable(probe(avi)));
    // The operator is told where the file went.
    QTRY_COMPARE_WITH_TIMEOUT(FancyMessageBox::Instance()->text(), QStringLiteral("The download is finished: %1").arg(avi),
                              30000);

    // The finished row offers its folder.
    answerDialog<CDownloadByTimeFinishedDialog>([](CDownloadByTimeFinishedDialog *dialog) {
        dialog->onOpenFileBtnClick();
    });
    m_list->timeButton(row)->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_urls.opened, QList<QUrl>({QUrl::fromLocalFile(QDir(downloadFolder()).absolutePath())}),
        30000);
}

// Double-clicking a picture in the list downloads it and shows it in the
// current cell. The previewed file goes when the cell shows the next
// picture, or goes away; a picture the operator downloaded stays.
void TestPlaybackDownloads::previewedPicturesGoDownloadedOnesStay()
{
    search(m_pb);
    // The simulator keeps no pictures: two of its files stand in for them.
    const int first = 0;
    const int second = 1;
    for (int row : {first, second})
        item(row)->setData(PictureType, CPlaybackRecordList::Role_RecordType);
    auto display = std::make_unique<CDisplayWidget>(nullptr, CDisplayWidget::ModePlayback, 256, 4);
    display->resize(640, 480);
    display->show();
    QStringList shown;
    connect(m_list.get(), &CPlaybackRecordList::playPicture, display.get(), [&](const QString &path) {
        shown << path;
        display->showPlaybackPicture(256, path);
    });

    m_list->openButton(first)->click();
    QCOMPARE(waitForRow([](const QStandardItem *i) { return i->data(Progress).toInt() == 1000; }, first), first);
    QVERIFY(QTest::qWaitFor([&] { return !m_list->isBusy(); }, 30000));
    const QString downloaded = item(first)->data(LocalPath).toString();
    QVERIFY2(QFileInfo::exists(downloaded), qPrintable(downloaded));

    const auto preview = [&](int row) {
        const qsizetype before = shown.size();
        m_list->onDoubleClickedRow(m_list->model()->index(row, 0));
        return QTest::qWaitFor([&] { return shown.size() > before && !m_list->isBusy(); }, 30000);
    };
    QVERIFY(preview(first));
    const QString firstPreview = shown.last();
    QVERIFY2(firstPreview != downloaded && QFileInfo::exists(firstPreview),
             qPrintable(firstPreview + QStringLiteral(" beside ") + downloaded));
    // The row still goes to the operator's own download.
    QCOMPARE(item(first)->data(LocalPath).toString(), downloaded);

    QVERIFY(preview(second));
    const QString secondPreview = shown.last();
    QVERIFY2(QFileInfo::exists(secondPreview), qPrintable(secondPreview));
    QVERIFY2(!QFileInfo::exists(firstPreview), qPrintable(firstPreview));
    QVERIFY2(QFileInfo::exists(downloaded), qPrintable(downloaded));
    // A preview is no download of the operator's: the row still offers one.
    QCOMPARE(m_list->openButton(second)->toolTip(), QStringLiteral("Download"));
    QVERIFY(!item(second)->data(FileState).isValid());

    // Previewing the downloaded file's row again, then the cell going away.
    QVERIFY(preview(first));
    QVERIFY(!QFileInfo::exists(secondPreview));
    const QString lastPreview = shown.last();
    display.reset();
    QVERIFY2(!QFileInfo::exists(lastPreview), qPrintable(lastPreview));
    QVERIFY2(QFileInfo::exists(downloaded), qPrintable(downloaded));
}

QTEST_MAIN(TestPlaybackDownloads)
#include "TestPlaybackDownloads.moc"
