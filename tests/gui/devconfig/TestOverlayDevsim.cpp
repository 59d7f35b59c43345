#include "CConfigPreviewFiles.h"
#include "CDeviceConfigPanel.h"
#include "CDeviceTreeWidget.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "ConfigDeviceContext.h"
#include "DeviceConfigHarness.h"
#include "DevsimConfigSession.h"
#include "DevsimFixture.h"
#include "KitTestSupport.h"
#include "QueuedSignalSpy.h"
#include "RecordField.h"
#include "SetwrightRecords.h"
#include "TestAppDir.h"
#include "encode/COutputModeConfig.h"
#include "encode/COverplayOSDWidget.h"
#include "encode/CRegionalCoverageWidget.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItem>
#include <QToolButton>
#include <QtTest>

using namespace OverlayRecord;

namespace {

constexpr int kOverlayFunction = 43;
constexpr int kGeneralCommand = 39;
// A captured picture travels through the core library and the player.
constexpr int kCaptureTimeoutMs = 30000;

QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

} // namespace

// The overlay page with the real gateway, core library and a simulated
// recorder: the device's clock in its own formats, the bound channel's
// picture under the overlays, and a renamed channel in the device tree.
class TestOverlayDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void timeLabelShowsTheDevicesClock_data();
    void timeLabelShowsTheDevicesClock();
    void previewShowsTheBoundChannel();
    void renamedChannelReachesTheDeviceTree();
    void previewArrivingAfterTheContainerWentStaysInTheProgramsFolder();

private:
    COutputModeConfig *openOverlay(int channel);
    QImage previewOf(int channel, QString *file);
    QString captureFileOf(const QueuedSignalSpy &captured, int channel) const;

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=4,password=secret,address=127.0.0.73"}};
    CDeviceConfigWidget *m_container = nullptr;
    int m_dvr = 0;
};

void TestOverlayDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    m_dvr = DevsimConfigSession::startWithDvr(m_appDir, m_sim);
    QVERIFY(m_dvr > 0);
    m_container = DevsimConfigSession::showContainer(QSize(1280, 800));
    QVERIFY(m_container);
}

void TestOverlayDevsim::cleanupTestCase()
{
    DeviceConfigHarness::releaseContainer();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

// A click on the channel in the tree, then "Overlay"; the page's read in.
COutputModeConfig *TestOverlayDevsim::openOverlay(int channel)
{
    m_container->onReturnMainPanel();
    emit m_container->deviceTree()->channelClicked(m_dvr, channel);
    if (!QTest::qWaitFor([&] {
            return m_container->panel()->isEnabled() && g_configDeviceContext.deviceId == m_dvr
                && g_configDeviceContext.channel == channel && m_container->panel()->isFunctionShown(kOverlayFunction);
        }, 30000))
        return nullptr;
    m_container->onFunctionSelected(kOverlayFunction);
    auto *page = qobject_cast<COutputModeConfig *>(m_container->currentPage());
    if (!page || !QTest::qWaitFor([&] { return page->isEnabled(); }, 30000))
        return nullptr;
    return page;
}

void TestOverlayDevsim::timeLabelShowsTheDevicesClock_data()
{
    QTest::addColumn<int>("dateFormat");
    QTest::addColumn<int>("separator");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("the device's own: year first, dashes") << -1 << -1 << "yyyy-M-d H:m:s";
    QTest::newRow("changed to day first, slashes") << 2 << 2 << "d/M/yyyy H:m:s";
    QTest::newRow("changed to month first, dots") << 1 << 0 << "M.d.yyyy H:m:s";
}

// The time label is the device's general record as it stands when the
// overlay record is read: its clock, in its date order and separator.
void TestOverlayDevsim::timeLabelShowsTheDevicesClock()
{
    QFETCH(int, dateFormat);
    QFETCH(int, separator);
    QFETCH(QString, pattern);
    QByteArray general = DevsimConfigSession::readRecord(m_dvr, -1, kGeneralCommand, kGeneralBytes);
    QCOMPARE(general.size(), kGeneralBytes);
    if (dateFormat >= 0) {
        RecordField::setInt32At(general, kDateFormat, dateFormat);
        RecordField::setInt32At(general, kDateSeparator, separator);
        QVERIFY(CGlobalLogic::Instance()->setDeviceConfig_V2(m_dvr, -1, kGeneralCommand, general.constData(),
                                                             kGeneralBytes) > 0);
    }
    const QDateTime clock(QDate(RecordField::int32At(general, kYear), RecordField::int32At(general, kMonth),
                                RecordField::int32At(general, kDay)),
                          QTime(RecordField::int32At(general, kHour), RecordField::int32At(general, kMinute),
                                RecordField::int32At(general, kSecond)));
    QVERIFY(clock.isValid());
    QVERIFY(clock.date().year() >= 2026);
    COutputModeConfig *page = openOverlay(0);
    QVERIFY(page);
    QVERIFY(page->timeLabel() && page->timeLabel()->isVisible());
    QCOMPARE(page->timeLabel()->text(), QLocale::c().toString(clock, pattern));
}

// The file of the first capture of the recorder's channel among those
// recorded; empty while none came.
QString TestOverlayDevsim::captureFileOf(const QueuedSignalSpy &captured, int channel) const
{
    for (const QList<QVariant> &arguments : captured)
        if (arguments.at(0).toLongLong() == m_dvr && arguments.at(1).toInt() == channel)
            return arguments.at(3).toString();
    return QString();
}

// The preview once the picture the device captured for this opening is in
// it; null when no capture of the channel arrives.
QImage TestOverlayDevsim::previewOf(int channel, QString *file)
{
    QueuedSignalSpy captured(CGlobalLogic::Instance(), &CGlobalLogic::capturePictureByDeviceConfig);
    COutputModeConfig *page = openOverlay(channel);
    // A capture of the channel opened before may still come in first.
    if (!page || !QTest::qWaitFor([&] { return !captureFileOf(captured, channel).isEmpty(); }, kCaptureTimeoutMs))
        return QImage();
    *file = captureFileOf(captured, channel);
    const QImage expected = QImage(*file)
                                .scaled(QSize(650, 500), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    const auto shown = [&] { return page->labelVideo->pixmap().toImage().convertToFormat(QImage::Format_RGB32); };
    if (expected.isNull() || !QTest::qWaitFor([&] { return shown() == expected; }, kCaptureTimeoutMs))
        return QImage();
    return shown();
}

// The preview is the picture the device captured of the bound channel,
// stretched over the preview; another channel gives another picture (its
// number is drawn in it).
void TestOverlayDevsim::previewShowsTheBoundChannel()
{
    const QString pictures = CGlobalLogic::Instance()->getCapturePath();
    const QStringList operatorsPictures = filesUnder(pictures);
    QString first, second;
    const QImage channel1 = previewOf(1, &second);
    const QImage channel0 = previewOf(0, &first);
    QVERIFY2(!channel1.isNull(), "no picture of channel 2");
    QVERIFY2(!channel0.isNull(), "no picture of channel 1");
    QCOMPARE(channel0.size(), QSize(650, 500));
    QVERIFY(first != second);
    QVERIFY(channel0 != channel1);
    // The previews are not the operator's snapshots, and the visit of a page
    // leaves none behind once the operator is back on the panel.
    QCOMPARE(filesUnder(pictures), operatorsPictures);
    QVERIFY2(!first.startsWith(pictures), qPrintable(first));
    QVERIFY2(first.startsWith(CConfigPreviewFiles::programFolder() + '/'), qPrintable(first));
    QVERIFY(!QFile::exists(second));

    // The review picture: the title, the time and one cover over the picture.
    auto *page = qobject_cast<COutputModeConfig *>(m_container->currentPage());
    QVERIFY(page);
    page->checkBoxReginMaskOverLay->setChecked(true);
    QTest::mouseClick(page->toolButtonAddReginMask, Qt::LeftButton);
    QVERIFY(page->cover(0)->isVisible());
    page->cover(0)->setGeometry(QRect(page->previewRect().topLeft() + QPoint(420, 300), QSize(160, 110)));
    QVERIFY(page->titleLabel()->isVisible() && page->timeLabel()->isVisible());
    const QString folder = KitTest::galleryFolder() + "/config";
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(KitTest::saveGalleryPicture(m_container, folder, "COutputModeConfig_devsim"), QString());
    page->checkBoxReginMaskOverLay->setChecked(false);
    QVERIFY(QFile::exists(first));
    m_container->onReturnMainPanel();
    QVERIFY(!QFile::exists(first));
    QCOMPARE(filesUnder(pictures), operatorsPictures);
}

// A name saved on the overlay page is what the device answers for its
// channel names afterwards, and the device tree asks again after the save.
void TestOverlayDevsim::renamedChannelReachesTheDeviceTree()
{
    CModelManager *models = CModelManager::Instance();
    QTRY_COMPARE_WITH_TIMEOUT(models->channelDisplayName(m_dvr, 2), QString("CH03"), 30000);
    COutputModeConfig *page = openOverlay(2);
    QVERIFY(page);
    QCOMPARE(page->lineEditChannelName->text(), QString("CH03"));
    page->lineEditChannelName->setText(QStringLiteral("Loading Bay"));
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(models->channelDisplayName(m_dvr, 2), QString("Loading Bay"), 30000);
    QStandardItem *device = models->findDeviceItem(Model_DeviceTree, m_dvr);
    QVERIFY(device && device->child(2));
    QCOMPARE(device->child(2)->text(), QString("Loading Bay"));
    QCOMPARE(device->child(1)->text(), QString("CH02"));
    const QByteArray stored = DevsimConfigSession::readRecord(m_dvr, 2, COutputModeConfig::kCommand, kSize);
    QCOMPARE(RecordField::textAt(stored, channelName(2), kNameBytes), QString("Loading Bay"));
    QVERIFY(RecordField::int32At(stored, kTitleBitmapWidth) > 0);
}

// The operator leaves while the device's picture is still on its way: the
// container's folder goes with it, and the core library makes it again for
// the late picture. It is made inside the program's own folder, which goes
// when the program ends, not loose in the temporary folder.
void TestOverlayDevsim::previewArrivingAfterTheContainerWentStaysInTheProgramsFolder()
{
    QueuedSignalSpy captured(CGlobalLogic::Instance(), &CGlobalLogic::capturePictureByDeviceConfig);
    QVERIFY(openOverlay(3));
    DeviceConfigHarness::releaseContainer();
    m_container = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return !captureFileOf(captured, 3).isEmpty(); }, kCaptureTimeoutMs));
    const QString file = captureFileOf(captured, 3);
    const QString program = CConfigPreviewFiles::programFolder();
    QVERIFY(!program.isEmpty());
    QVERIFY2(file.startsWith(program + '/'), qPrintable(file));
}

QTEST_MAIN(TestOverlayDevsim)
#include "TestOverlayDevsim.moc"
