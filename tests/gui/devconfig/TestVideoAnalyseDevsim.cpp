#include "CDeviceConfigPanel.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "DeviceConfigHarness.h"
#include "DevsimConfigSession.h"
#include "DevsimFixture.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "RecordField.h"
#include "SetwrightRecords.h"
#include "TestAppDir.h"
#include "WhenShown.h"
#include "AnalyseRuleBlocks.h"
#include "encode/CRegionalCoverageWidget.h"
#include "intelligent/CDomeCameraPresetPoint.h"
#include "intelligent/CRegulationDomeCamera.h"
#include "intelligent/CRegulationPaintMyLabel.h"
#include "intelligent/CRegulationPainting.h"
#include "intelligent/CRegulationdiagnosis.h"
#include "intelligent/CVideoAnalyseConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <functional>

namespace VR = VideoAnalyseRecord;

namespace {

constexpr int kAnalyseFunction = 24;
// A captured picture travels through the core library and the player.
constexpr int kCaptureTimeoutMs = 30000;
// The live window that shows the recorder while the camera is configured:
// the number of the camera's channel.
constexpr int kLiveWindow = 0;

} // namespace

// The video analysis page with the real gateway, core library and two
// simulated devices: the camera's seeded record offers every algorithm, the
// dome's preset order moves the configured camera (never the device a live
// window shows), and the dialogs over the camera's pictures go to the gallery.
class TestVideoAnalyseDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void seededRecordOffersEveryAlgorithm();
    void domePresetOrderMovesTheConfiguredCamera();
    void diagnosisDialogOverTheSeededRule();
    void perimeterRuleDrawnOnTheCameraPicture();

private:
    CVideoAnalyseConfig *openPage();
    int ptzCount(const std::string &device);
    void choose(CVideoAnalyseConfig *page, const QString &algorithm);

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=4,alarm-in=2,alarm-out=1,password=secret,address=127.0.0.171",
                         "id=cam,type=ipc,channels=1,alarm-in=1,alarm-out=1,password=secret,address=127.0.0.172"}};
    CGlobalLogic *m_gateway = nullptr;
    CDeviceConfigWidget *m_container = nullptr;
    int m_dvr = 0;
    int m_cam = 0;
    QWidget m_liveWindow;
};

void TestVideoAnalyseDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    m_gateway = CGlobalLogic::Instance();
    m_dvr = DevsimConfigSession::startWithDvr(m_appDir, m_sim);
    QVERIFY(m_dvr > 0);
    m_cam = DevsimConfigSession::addDevice(m_sim, "cam", 1, DEVICE_KIND_IPC);
    QVERIFY(m_cam > 0 && DevsimConfigSession::waitForLogin(m_cam));
    m_container = DevsimConfigSession::showContainer(QSize(1280, 860));
    QVERIFY(m_container);
    QVERIFY(DevsimConfigSession::openDevice(m_container, m_cam, 0));
}

void TestVideoAnalyseDevsim::cleanupTestCase()
{
    m_gateway->stopPreviewByWnd(kLiveWindow);
    DeviceConfigHarness::releaseContainer();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestVideoAnalyseDevsim::init()
{
    m_container->onReturnMainPanel();
    FancyMessageBox::Instance()->setText(QString());
}

CVideoAnalyseConfig *TestVideoAnalyseDevsim::openPage()
{
    m_container->onReturnMainPanel();
    if (!m_container->panel()->isFunctionShown(kAnalyseFunction))
        return nullptr;
    m_container->onFunctionSelected(kAnalyseFunction);
    auto *page = qobject_cast<CVideoAnalyseConfig *>(m_container->currentPage());
    if (!page || !QTest::qWaitFor([&] { return page->isEnabled(); }, 30000))
        return nullptr;
    return page;
}

int TestVideoAnalyseDevsim::ptzCount(const std::string &device)
{
    return m_sim.control("counters", device)["ptzCommands"].asInt();
}

void TestVideoAnalyseDevsim::choose(CVideoAnalyseConfig *page, const QString &algorithm)
{
    page->comboBoxArithmetic->setCurrentIndex(page->comboBoxArithmetic->findText(algorithm));
}

// The camera's channel offers perimeter, goods care and diagnosis, the
// device the dome; the stored perimeter is selected with its linkage.
void TestVideoAnalyseDevsim::seededRecordOffersEveryAlgorithm()
{
    CVideoAnalyseConfig *page = openPage();
    QVERIFY(page);
    QStringList items;
    for (int i = 0; i < page->comboBoxArithmetic->count(); ++i)
        items << page->comboBoxArithmetic->itemText(i);
    QCOMPARE(items, (QStringList{"Surrounding the alert", "Items care", "Video diagnostic", "Dome Camera"}));
    QCOMPARE(page->comboBoxArithmetic->currentText(), QString("Surrounding the alert"));
    QVERIFY(page->checkBoxEnable->isChecked());
    QVERIFY(page->toolButtonRegulationSetting->isEnabled());
    QCOMPARE(KitTest::saveGalleryPicture(m_container, KitTest::galleryFolder(), "CVideoAnalyseConfig"), QString());
}

// "Regional Block" moves the camera being configured to the keep-watch
// preset, while live window 0 shows the recorder: the camera counts one
// go-to-preset with preset 7 on its channel, the recorder none. The
// shelter areas drawn over the camera's picture are saved and read back.
void TestVideoAnalyseDevsim::domePresetOrderMovesTheConfiguredCamera()
{
    m_liveWindow.resize(160, 90);
    m_liveWindow.show();
    m_gateway->createPlayWindow(kLiveWindow, m_liveWindow.winId(), 0);
    QCOMPARE(m_gateway->startPreview(m_dvr, 0, kLiveWindow, 0), 1);
    QTRY_VERIFY_WITH_TIMEOUT(m_gateway->isWindowPlaying(kLiveWindow), 30000);
    long shownDevice = 0;
    int shownChannel = -1;
    QCOMPARE(m_gateway->getWndChannelInfo(kLiveWindow, &shownDevice, &shownChannel), 1);
    QCOMPARE(shownDevice, long(m_dvr));
    CVideoAnalyseConfig *page = openPage();
    QVERIFY(page);
    choose(page, "Dome Camera");
    const int camBefore = ptzCount("cam");
    const int dvrBefore = ptzCount("dvr");
    const QString folder = KitTest::galleryFolder();
    QString error = "the dome dialogs did not open";
    bool pictureShown = false;
    WhenShown::run<CRegulationDomeCamera>([&](CRegulationDomeCamera *dome) {
        dome->comboBoxKeepWatch->setCurrentIndex(6);
        error = KitTest::saveGalleryPicture(dome, folder, "CRegulationDomeCamera");
        WhenShown::run<CDomeCameraPresetPoint>([&](CDomeCameraPresetPoint *shelter) {
            pictureShown = QTest::qWaitFor([&] { return !shelter->labelPic->pixmap().isNull(); }, kCaptureTimeoutMs);
            QTest::mouseClick(shelter->toolButtonAddReginMask, Qt::LeftButton);
            if (error.isEmpty())
                error = KitTest::saveGalleryPicture(shelter, folder, "CDomeCameraPresetPoint");
            if (error.isEmpty())
                error = KitTest::unskinnedButtons(shelter).join(", ");
            QTest::mouseClick(shelter->pushButtonOK, Qt::LeftButton);
        });
        QTest::mouseClick(dome->pushButton, Qt::LeftButton);
        QTest::mouseClick(dome->pushButtonOk, Qt::LeftButton);
    });
    QTest::mouseClick(page->toolButtonRegulationSetting, Qt::LeftButton);
    QCOMPARE(error, QString());
    QVERIFY(pictureShown);
    QTRY_COMPARE_WITH_TIMEOUT(ptzCount("cam"), camBefore + 1, 30000);
    const Json::Value ptz = m_sim.control("counters", "cam")["lastPtz"];
    QCOMPARE(ptz["command"].asInt(), 19);
    QCOMPARE(ptz["param1"].asInt(), 7);
    QCOMPARE(ptz["channel"].asInt(), 0);
    QCOMPARE(ptzCount("dvr"), dvrBefore);

    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(
        RecordField::int32At(DevsimConfigSession::readRecord(m_cam, 0, CVideoAnalyseConfig::kCommand, VR::kSize),
                             VR::kAlgorithm),
        4, 30000);
    const QByteArray stored = DevsimConfigSession::readRecord(m_cam, 0, CVideoAnalyseConfig::kCommand, VR::kSize);
    QCOMPARE(RecordField::int32At(stored, VR::kDomeRule + DomeRule::kKeepWatchPreset), 7);
    const int shelter = VR::shelterOffset(0);
    // The seeded area 0 kept, the new one at the corner, 60 x 80 pixels.
    QCOMPARE(RecordField::int32At(stored, shelter + PresetShelter::kAreaStates), 1);
    QCOMPARE(RecordField::int32At(stored, shelter + PresetShelter::kAreaStates + 4), 1);
    QCOMPARE(RecordField::int32At(stored, shelter + PresetShelter::kAreas + 16 + 8), 983);
    QCOMPARE(RecordField::int32At(stored, shelter + PresetShelter::kAreas + 16 + 12), 1872);
}

// The seeded diagnosis rule: "mid" and scene change, as the operator sees it.
void TestVideoAnalyseDevsim::diagnosisDialogOverTheSeededRule()
{
    CVideoAnalyseConfig *page = openPage();
    QVERIFY(page);
    choose(page, "Video diagnostic");
    QString error = "the diagnosis dialog did not open";
    QString level;
    bool scene = false;
    WhenShown::run<CRegulationdiagnosis>([&](CRegulationdiagnosis *dialog) {
        level = dialog->comboBoxSensitivity->currentText();
        scene = dialog->checkBoxScene->isChecked();
        error = KitTest::saveGalleryPicture(dialog, KitTest::galleryFolder(), "CRegulationdiagnosis");
        QTest::mouseClick(dialog->pushButtonCancel, Qt::LeftButton);
    });
    QTest::mouseClick(page->toolButtonRegulationSetting, Qt::LeftButton);
    QCOMPARE(error, QString());
    QCOMPARE(level, QString("mid"));
    QVERIFY(scene);
}

// The seeded cordon's second end dragged on the camera's own picture in the
// perimeter dialog, saved through the page and read back from the camera:
// the cordon moved, its first end and the alert area as they were.
void TestVideoAnalyseDevsim::perimeterRuleDrawnOnTheCameraPicture()
{
    CVideoAnalyseConfig *page = openPage();
    QVERIFY(page);
    choose(page, "Surrounding the alert");
    const QByteArray before = DevsimConfigSession::readRecord(m_cam, 0, CVideoAnalyseConfig::kCommand, VR::kSize);
    QVERIFY(!before.isEmpty());
    bool pictureShown = false;
    QPoint dropped;
    int height = 0;
    WhenShown::run<CRegulationPainting>([&](CRegulationPainting *dialog) {
        CRegulationPaintMyLabel *label = dialog->labelVideo;
        pictureShown = QTest::qWaitFor([&] { return label->hasPicture(); }, kCaptureTimeoutMs);
        const QPoint end = label->point(1).toPoint();
        dropped = end + QPoint(-100, 120);
        height = label->height();
        QTest::mousePress(label, Qt::LeftButton, {}, end);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(label, end + (dropped - end) * step / 4);
        QTest::mouseRelease(label, Qt::LeftButton, {}, dropped);
        dialog->pushButtonOK->click();
    });
    QTest::mouseClick(page->toolButtonRegulationSetting, Qt::LeftButton);
    QVERIFY(pictureShown);
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    PerimeterRule stored{};
    QVERIFY(QTest::qWaitFor(
        [&] {
            const QByteArray record =
                DevsimConfigSession::readRecord(m_cam, 0, CVideoAnalyseConfig::kCommand, VR::kSize);
            if (record.size() != VR::kSize)
                return false;
            std::memcpy(&stored, record.constData() + VR::kPerimeterRule, sizeof stored);
            return stored.cordon.x1 != 6144;
        },
        30000));
    QCOMPARE(stored.cordonEnabled, 1);
    QCOMPARE(QPoint(stored.cordon.x0, stored.cordon.y0), QPoint(2048, 1024));
    QCOMPARE(QPoint(stored.cordon.x1, stored.cordon.y1),
             QPoint(dropped.x() * 8192 / 800, dropped.y() * 8192 / height));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&stored.area), sizeof stored.area),
             before.mid(VR::kPerimeterRule + int(offsetof(PerimeterRule, area)), int(sizeof stored.area)));
}

QTEST_MAIN(TestVideoAnalyseDevsim)
#include "TestVideoAnalyseDevsim.moc"
