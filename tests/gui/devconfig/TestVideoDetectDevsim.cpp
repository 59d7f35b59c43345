#include "CAreaSelect.h"
#include "CDeviceTreeWidget.h"
#include "CGlobalLogic.h"
#include "CLunetAreaSelect.h"
#include "CLunetMotionDetectArea.h"
#include "CModelManager.h"
#include "CPeaInHumanPed.h"
#include "CPeaInHumanPedLabel.h"
#include "CSetSoundPlayType.h"
#include "ConfigDeviceContext.h"
#include "ConfigPageHarness.h"
#include "DeviceConfigHarness.h"
#include "DeviceTestSupport.h"
#include "DevsimConfigSession.h"
#include "DevsimFixture.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "RecordField.h"
#include "TestAppDir.h"
#include "alarm/CVDBlindDetect.h"
#include "alarm/CVDMotionDetect.h"
#include "alarm/CVideoDetectConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <cstdint>
#include <functional>

namespace {

constexpr int kVideoDetectFunction = 23;
constexpr int kChannel = 1;

// Runs work on the modal dialog of class name once it is open (the caller
// then opens it), and closes it unless work did.
void onModal(const char *name, std::function<void(QDialog *)> work)
{
    auto *poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, name, work] {
        auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!modal || qstrcmp(modal->metaObject()->className(), name) != 0)
            return;
        poll->stop();
        poll->deleteLater();
        work(modal);
        if (modal->isVisible())
            modal->reject();
    });
    poll->start();
}

} // namespace

// The video-detection pages against a simulated recorder: the records it
// seeds fill the tabs, a motion region drawn over the channel's snapshot
// reaches the device, and the custom voice is uploaded. Renders the pages
// and dialogs to the gallery.
class TestVideoDetectDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void seededRecordsFillTheTabs();
    void regionDrawnOverASnapshotReachesTheDevice();
    void ruleAndHumanoidRegionOverASnapshot();
    void customVoiceIsUploaded();

private:
    CVideoDetectConfig *openVideoDetect();
    QByteArray readRecord(int command, int size);

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=4,alarm-in=2,alarm-out=1,password=secret,address=127.0.0.63"}};
    CGlobalLogic *m_gateway = nullptr;
    CDeviceConfigWidget *m_container = nullptr;
    int m_dvr = 0;
    QString m_folder;
};

void TestVideoDetectDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    m_gateway = CGlobalLogic::Instance();
    m_dvr = DevsimConfigSession::startWithDvr(m_appDir, m_sim);
    QVERIFY(m_dvr > 0);
    m_container = DevsimConfigSession::showContainer(QSize(1280, 900));
    QVERIFY(m_container);
    m_folder = KitTest::galleryFolder();
}

void TestVideoDetectDevsim::cleanupTestCase()
{
    DeviceConfigHarness::releaseContainer();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

// The recorder's channel bound from the tree, the video-detection page open
// on its motion tab with the record read.
CVideoDetectConfig *TestVideoDetectDevsim::openVideoDetect()
{
    m_container->onReturnMainPanel();
    emit m_container->deviceTree()->channelClicked(m_dvr, kChannel);
    if (!QTest::qWaitFor([&] {
            return m_container->panel()->isEnabled() && g_configDeviceContext.deviceId == m_dvr
                && g_configDeviceContext.channel == kChannel && hasAbility(186);
        }, 30000))
        return nullptr;
    m_container->onFunctionSelected(kVideoDetectFunction);
    auto *page = qobject_cast<CVideoDetectConfig *>(m_container->currentPage());
    if (!page || !QTest::qWaitFor([&] { return page->motionPage()->isEnabled(); }, 30000))
        return nullptr;
    return page;
}

QByteArray TestVideoDetectDevsim::readRecord(int command, int size)
{
    QByteArray record(size, '\0');
    if (m_gateway->getDeviceConfig_V2(m_dvr, kChannel, command, record.data(), size, -1) <= 0)
        return QByteArray();
    return record;
}

void TestVideoDetectDevsim::seededRecordsFillTheTabs()
{
    CVideoDetectConfig *page = openVideoDetect();
    QVERIFY(page);
    QCOMPARE(page->tabWidget()->count(), 3);
    CVDMotionDetect *motion = page->motionPage();
    QVERIFY(motion->checkBoxEnable->isChecked());
    QCOMPARE(motion->comboBoxSensitivity->currentText(), QString("Middle"));
    QVERIFY(motion->toolButtonRegionSetting->isEnabled());
    QVERIFY(motion->checkBoxHumanoidDetect->isVisible());
    QCOMPARE(motion->regionDialog()->rows(), 18);
    QCOMPARE(motion->regionDialog()->columns(), 22);
    QCOMPARE(motion->comboBoxSoundPlayType->currentText(), QString("Custom voice"));
    QVERIFY(motion->btnSetSound->isVisible());
    QVERIFY(motion->comboBoxAlarmSound->isVisible());
    QCOMPARE(KitTest::saveGalleryPicture(m_container, m_folder, "CVideoDetectConfig"), QString());
    QCOMPARE(KitTest::saveGalleryPicture(motion, m_folder, "CVDMotionDetect"), QString());
    page->tabWidget()->setCurrentIndex(1);
    QTRY_VERIFY_WITH_TIMEOUT(page->maskingPage()->isEnabled(), 30000);
    QCOMPARE(page->maskingPage()->comboBoxSensitivity->currentText(), QString("Middle"));
    QCOMPARE(KitTest::saveGalleryPicture(page->maskingPage(), m_folder, "CVDBlindDetect"), QString());
}

// The region button fetches a snapshot of the channel; the region drawn over
// it is saved with Apply and read back from the device.
void TestVideoDetectDevsim::regionDrawnOverASnapshotReachesTheDevice()
{
    CVideoDetectConfig *page = openVideoDetect();
    QVERIFY(page);
    CVDMotionDetect *motion = page->motionPage();
    motion->checkBoxHumanoidDetect->setChecked(false);
    bool drawn = false;
    onModal("CAreaSelect", [&](QDialog *dialog) {
        auto *region = static_cast<CAreaSelect *>(dialog);
        CMotionDetectArea *grid = region->grid();
        QTest::mousePress(grid, Qt::LeftButton, {}, grid->cellRect(2, 3).center());
        QTest::mouseMove(grid, grid->cellRect(5, 8).center());
        QTest::mouseRelease(grid, Qt::LeftButton, {}, grid->cellRect(5, 8).center());
        drawn = KitTest::saveGalleryPicture(region, m_folder, "CAreaSelect").isEmpty();
        QTest::mouseClick(region->toolButtonOK, Qt::LeftButton);
    });
    QTest::mouseClick(motion->toolButtonRegionSetting, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(drawn, 30000);
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    const auto masksStored = [&] {
        const QByteArray stored = readRecord(CVDMotionDetect::kCommand, CVDMotionDetect::kRecordSize);
        if (stored.size() != CVDMotionDetect::kRecordSize)
            return false;
        for (int row = 0; row < 18; ++row) {
            const quint32 expected = row >= 2 && row <= 5 ? 0x1F8 : 0; // columns 3..8
            if (quint32(RecordField::int32At(stored, CVDMotionDetect::kMasks + 4 * row)) != expected)
                return false;
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(masksStored(), 30000);
}

// Human detection with rule drawing: the snapshot opens the rule dialog,
// where a cordon is drawn; the humanoid region dialog with a rectangle.
void TestVideoDetectDevsim::ruleAndHumanoidRegionOverASnapshot()
{
    CVideoDetectConfig *page = openVideoDetect();
    QVERIFY(page);
    CVDMotionDetect *motion = page->motionPage();
    motion->checkBoxHumanoidDetect->setChecked(true);
    QCOMPARE(motion->labelRegion->text(), QString("Rule"));
    QString picture;
    bool drawn = false;
    onModal("CPeaInHumanPed", [&](QDialog *dialog) {
        auto *rule = static_cast<CPeaInHumanPed *>(dialog);
        rule->radioButtonCordon->click();
        QTest::mouseClick(rule->toolButtons.at(2), Qt::LeftButton); // both ways
        drawn = KitTest::saveGalleryPicture(rule, m_folder, "CPeaInHumanPed").isEmpty();
        QTest::mouseClick(rule->pushButtonOK, Qt::LeftButton);
    });
    QSignalSpy snapshot(m_container, &CDeviceConfigWidget::updateCapturePic);
    QTest::mouseClick(motion->toolButtonRegionSetting, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(drawn, 30000);
    QVERIFY(motion->ruleDialog()->labelVideo->hasPicture());
    picture = snapshot.first().at(0).toString();
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    const int rule = CVDMotionDetect::kRules + CVDMotionDetect::kRuleSize * kChannel;
    QByteArray stored;
    QTRY_VERIFY_WITH_TIMEOUT((stored = readRecord(CVDMotionDetect::kCommand, CVDMotionDetect::kRecordSize)).size()
                                 == CVDMotionDetect::kRecordSize
                                 && stored[rule] == 1,
                             30000);
    QCOMPARE(RecordField::int32At(stored, rule + 24), 0);
    QCOMPARE(RecordField::int32At(stored, rule + 28 + 8), 2);
    CLunetAreaSelect *humanoid = motion->humanoidRegionDialog();
    humanoid->setPicture(picture);
    humanoid->show();
    CMotionDetectArea *grid = humanoid->grid();
    QTest::mousePress(grid, Qt::LeftButton, {}, grid->cellRect(4, 5).center());
    QTest::mouseMove(grid, grid->cellRect(12, 15).center());
    QTest::mouseRelease(grid, Qt::LeftButton, {}, grid->cellRect(12, 15).center());
    QCOMPARE(KitTest::saveGalleryPicture(humanoid, m_folder, "CLunetAreaSelect"), QString());
    humanoid->onbtnCancel();
}

// The voice file of the application folder goes to the device with command
// 346: the device counts the upload and logs its size.
void TestVideoDetectDevsim::customVoiceIsUploaded()
{
    CVideoDetectConfig *page = openVideoDetect();
    QVERIFY(page);
    QFile voice(m_appDir.file("customAlarmVoice.pcm"));
    QVERIFY(voice.open(QIODevice::WriteOnly));
    voice.write(QByteArray(4800, '\x55'));
    voice.close();
    const int uploads = m_sim.control("counters", "dvr")["uploads"].asInt();
    FancyMessageBox::Instance()->setText(QString());
    bool sent = false;
    onModal("CSetSoundPlayType", [&](QDialog *dialog) {
        auto *sound = static_cast<CSetSoundPlayType *>(dialog);
        QCOMPARE(KitTest::saveGalleryPicture(sound, m_folder, "CSetSoundPlayType"), QString());
        QTest::mouseClick(sound->btnSend, Qt::LeftButton);
        sent = QTest::qWaitFor([] { return FancyMessageBox::Instance()->text() == "Save Success !"; }, 30000);
    });
    QTest::mouseClick(page->motionPage()->btnSetSound, Qt::LeftButton);
    QVERIFY(sent);
    QCOMPARE(m_sim.control("counters", "dvr")["uploads"].asInt(), uploads + 1);
    bool logged = false;
    for (const auto &entry : m_sim.device("dvr")->logBook().query(0, 0, INT64_MAX, 100000))
        logged = logged || entry.detail == "Upload file of 4800 bytes";
    QVERIFY(logged);
}

QTEST_MAIN(TestVideoDetectDevsim)
#include "TestVideoDetectDevsim.moc"
