#include "CButtonPanel.h"
#include "CDeviceConfigPanel.h"
#include "CDeviceTreeWidget.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "ConfigDeviceContext.h"
#include "ConfigPageHarness.h"
#include "DeviceConfigHarness.h"
#include "DeviceTestSupport.h"
#include "DevsimConfigSession.h"
#include "DevsimFixture.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "TestAppDir.h"
#include "RecordField.h"
#include "AlarmLinkageBlock.h"
#include "CAlarmPeriod.h"
#include "alarm/CAlarmIOConfig.h"
#include "alarm/CAlarmInputConfig.h"
#include "alarm/CAlarmOutputConfig.h"
#include "alarm/CExceptionHandling.h"
#include "alarm/CVDVideoLoss.h"
#include "intelligent/CBlurCheckAlarmConfig.h"
#include "system/CResumeDefaultConfig.h"
#include "system/cuartconfig.h"
#include "network/CNetIPFiliter.h"
#include "network/CNetIpv6Config.h"
#include "network/CNetNTPConfig.h"
#include "network/CNetPPOEConfig.h"
#include "network/CNetRTSPConfig.h"
#include "network/CNetTCPIPConfig.h"
#include "network/CNetUPNPConfig.h"
#include "network/CNetMobileConfig.h"
#include "network/CNetFTPConfig.h"
#include "network/CNetOrvantaCloudConfig.h"
#include "network/NetIpv4.h"
#include "CMyIpAddrEdit.h"
#include "CMyIpPartLineEdit.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>
#include <functional>

namespace {

constexpr int kSystemCommand = 39;
constexpr int kSystemSize = 8812;
constexpr int kRecordPlanCommand = 37;
constexpr int kRecordPlanSize = 1372;
constexpr int kRestoreCommand = 40;
constexpr int kRestoreSize = 14;

} // namespace

// The configuration container with the real gateway, core library and
// simulated devices: the panel follows each device's ability block, and a
// restore of defaults reaches the device.
class TestDevConfigDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void recorderAndCameraShowTheirOwnPanels();
    void restoreDefaultsReachesTheDevice();
    void shortRecordIsAFailedRead();
    void serialPortReachesTheDevice();
    void alarmInputReachesTheDevice();
    void videoLossReachesTheDevice();
    void alarmPagesFromSeededRecords();
    void blurDetectionReachesTheDevice();
    void networkPagesReachTheDevice();

private:
    int addDevice(const std::string &id, int channels, int type);
    void openDevice(long device, int channel);
    QByteArray readRecord(long device, int channel, int command, int size);
    template <typename Page>
    Page *saveTab(const QString &label, const std::function<void(Page *)> &edit);

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=4,alarm-in=2,alarm-out=1,password=secret,address=127.0.0.61",
                         "id=cam,type=ipc,channels=1,alarm-in=1,alarm-out=1,password=secret,address=127.0.0.62"}};
    CGlobalLogic *m_gateway = nullptr;
    CDeviceConfigWidget *m_container = nullptr;
    int m_dvr = 0;
    int m_cam = 0;
};

int TestDevConfigDevsim::addDevice(const std::string &id, int channels, int type)
{
    return DevsimConfigSession::addDevice(m_sim, id, channels, type);
}

void TestDevConfigDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    m_gateway = CGlobalLogic::Instance();
    QVERIFY(DeviceTest::loginAdmin());
    m_dvr = addDevice("dvr", 4, DEVICE_KIND_DVR);
    m_cam = addDevice("cam", 1, DEVICE_KIND_IPC);
    QVERIFY(m_dvr > 0 && m_cam > 0);
    QVERIFY(QTest::qWaitFor(
        [&] {
            Tavrin_DeviceInfo dvr, cam;
            return m_gateway->getDeviceInfo(m_dvr, &dvr) > 0 && dvr.LoginHandle > 0 && dvr.AlarmIn == 2
                && m_gateway->getDeviceInfo(m_cam, &cam) > 0 && cam.LoginHandle > 0;
        },
        30000));
    m_container = DeviceConfigHarness::container();
    QVERIFY(m_container);
    m_container->resize(1280, 800);
    m_container->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_container));
}

void TestDevConfigDevsim::cleanupTestCase()
{
    DeviceConfigHarness::releaseContainer();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

// A click in the container's tree, and the device's ability block read.
void TestDevConfigDevsim::openDevice(long device, int channel)
{
    QVERIFY(DevsimConfigSession::openDevice(m_container, device, channel));
}

QByteArray TestDevConfigDevsim::readRecord(long device, int channel, int command, int size)
{
    return DevsimConfigSession::readRecord(device, channel, command, size);
}

void TestDevConfigDevsim::recorderAndCameraShowTheirOwnPanels()
{
    CDeviceConfigPanel *panel = m_container->panel();
    const QString folder = KitTest::galleryFolder();

    {
        // The device rules alone, as if every page had its form.
        ConfigPageHarness::EveryFunctionHasForm rulesAlone;
        openDevice(m_dvr, -1);
        QVERIFY(hasAbility(145) && !hasAbility(156));
        for (int id : {17, 21, 28, 33, 37, 41})
            QVERIFY2(panel->isFunctionShown(id), qPrintable(QString::number(id)));
        for (int id : {18, 19, 20, 23, 24, 32})
            QVERIFY2(!panel->isFunctionShown(id), qPrintable(QString::number(id)));
        QVERIFY(panel->group(3)->isEnabled());

        openDevice(m_cam, 0);
        QVERIFY(hasAbility(156) && hasAbility(29) && !hasAbility(145));
        // A camera keeps the device's own pages with its channel bound.
        for (int id : {17, 33, 34, 22, 30, 36, 37, 38, 18, 19, 20, 23, 24, 27, 28, 32})
            QVERIFY2(panel->isFunctionShown(id), qPrintable(QString::number(id)));
        for (int id : {40, 41, 42, 25})
            QVERIFY2(!panel->isFunctionShown(id), qPrintable(QString::number(id)));
    }
    // What the operator sees: only the functions whose page has its form.
    openDevice(m_dvr, -1);
    for (int id : {17, 21, 28, 33, 37, 41})
        QVERIFY2(panel->isFunctionShown(id), qPrintable(QString::number(id)));
    QCOMPARE(KitTest::saveGalleryPicture(m_container, folder, "CDeviceConfigWidget"), QString());
    QCOMPARE(KitTest::saveGalleryPicture(m_container, folder, "CDeviceConfigPanel_recorder"), QString());
    openDevice(m_cam, 0);
    QVERIFY(panel->isFunctionShown(37));
    QVERIFY(panel->isFunctionShown(24)); // the video analysis page, which a camera offers
    QCOMPARE(KitTest::saveGalleryPicture(m_container, folder, "CDeviceConfigPanel_camera"), QString());

    // A click on a button opens its page, which reads its own record.
    QAbstractButton *defaults = panel->group(6)->buttonGroup()->button(37);
    QTest::mouseClick(defaults, Qt::LeftButton);
    QCOMPARE(m_container->currentPage(), m_container->functionPage(37));
    auto *page = qobject_cast<CResumeDefaultConfig *>(m_container->currentPage());
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    QVERIFY(!page->checkBoxCameraPara->isHidden()); // a camera offers its camera parameters
    QTest::mouseClick(page->toolButtonCancel, Qt::LeftButton);
    QCOMPARE(m_container->currentPage(), static_cast<QWidget *>(panel));
}

// A system record changed first reads back seeded once "General Config" is
// restored; the record plan, not ticked, keeps its change.
void TestDevConfigDevsim::restoreDefaultsReachesTheDevice()
{
    openDevice(m_dvr, -1);
    const QByteArray seeded = readRecord(m_dvr, -1, kSystemCommand, kSystemSize);
    QCOMPARE(seeded.size(), kSystemSize);
    const QByteArray changed = RecordBuilder(kSystemSize).pattern();
    QVERIFY(changed != seeded);
    QCOMPARE(m_gateway->setDeviceConfig_V2(m_dvr, -1, kSystemCommand, changed.constData(), kSystemSize), 1);
    QCOMPARE(readRecord(m_dvr, -1, kSystemCommand, kSystemSize), changed);
    const QByteArray plan = RecordBuilder(kRecordPlanSize).pattern();
    QCOMPARE(m_gateway->setDeviceConfig_V2(m_dvr, -1, kRecordPlanCommand, plan.constData(), kRecordPlanSize), 1);

    m_container->onFunctionSelected(37);
    auto *page = qobject_cast<CResumeDefaultConfig *>(m_container->currentPage());
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    QVERIFY(page->checkBoxCameraPara->isHidden()); // a recorder offers no camera parameters
    QVERIFY(!page->checkBoxEncodeConfig->isHidden());
    QTest::mouseClick(page->checkBoxGeneralConfig, Qt::LeftButton, {}, QPoint(8, 8));
    FancyMessageBox::Instance()->setText(QString());
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Default Save Config Success"), 30000);
    QCOMPARE(readRecord(m_dvr, -1, kSystemCommand, kSystemSize), seeded);
    QCOMPARE(readRecord(m_dvr, -1, kRecordPlanCommand, kRecordPlanSize), plan);
    QCOMPARE(KitTest::saveGalleryPicture(page, KitTest::galleryFolder(), "CResumeDefaultConfig"), QString());
}

// A device that answers the restore-defaults record short: the page says the
// read failed and offers only its way back, so no zeros are shown as the
// device's settings or written back with Apply.
void TestDevConfigDevsim::shortRecordIsAFailedRead()
{
    openDevice(m_dvr, -1);
    m_container->onReturnMainPanel();
    Json::Value answer;
    answer["command"] = kRestoreCommand;
    answer["bytes"] = kRestoreSize - 4;
    QCOMPARE(m_sim.control("answer-length", "dvr", answer)["status"].asInt(), 0);
    const int saves = m_sim.control("counters", "dvr")["configSaves"].asInt();
    FancyMessageBox::Instance()->setText(QString());
    m_container->onFunctionSelected(37);
    auto *page = qobject_cast<CResumeDefaultConfig *>(m_container->currentPage());
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Default Get Config Unknow Error"), 30000);
    QVERIFY(page->isEnabled());
    QVERIFY(!page->overlay()->isVisible());
    QVERIFY(!page->toolButtonApply->isEnabled());
    QVERIFY(!page->checkBoxGeneralConfig->isEnabled());
    QVERIFY(page->toolButtonCancel->isEnabled());
    QCOMPARE(m_sim.control("counters", "dvr")["configSaves"].asInt(), saves);
    QCOMPARE(readRecord(m_dvr, -1, kRestoreCommand, kRestoreSize).size(), kRestoreSize); // whole again
    QTest::mouseClick(page->toolButtonCancel, Qt::LeftButton);
    QCOMPARE(m_container->currentPage(), static_cast<QWidget *>(m_container->panel()));
    // Opened again, the page reads the whole record and can be used.
    m_container->onFunctionSelected(37);
    QTRY_VERIFY_WITH_TIMEOUT(page->toolButtonApply->isEnabled(), 30000);
    QVERIFY(page->checkBoxGeneralConfig->isEnabled());
}

// The serial port page shows what the device holds and changes only the
// field the operator changed.
void TestDevConfigDevsim::serialPortReachesTheDevice()
{
    openDevice(m_dvr, -1);
    QByteArray stored = RecordBuilder(cuartconfig::kRecordSize).pattern();
    RecordField::setTextAt(stored, 0, 32, "Transparent");
    RecordField::setInt32At(stored, 36, 7);
    RecordField::setInt32At(stored, 40, 1);
    RecordField::setInt32At(stored, 44, 1);
    RecordField::setInt32At(stored, 48, 19200);
    RecordField::setInt32At(stored, 104, 2);
    RecordField::setTextAt(stored, 108, 32, "GPS");
    RecordField::setTextAt(stored, 140, 32, "Transparent");
    QCOMPARE(m_gateway->setDeviceConfig_V2(m_dvr, -1, cuartconfig::kCommand, stored.constData(),
                                           cuartconfig::kRecordSize),
             1);

    m_container->onFunctionSelected(21);
    auto *page = qobject_cast<cuartconfig *>(m_container->currentPage());
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    QCOMPARE(page->comboBoxFunction->currentText(), QString("Transparent"));
    QCOMPARE(page->comboBoxBaudRate->currentText(), QString("19200"));
    QCOMPARE(page->comboBoxDataBits->currentText(), QString("7"));
    QCOMPARE(page->comboBoxPartity->currentText(), QString("Odd"));
    page->comboBoxBaudRate->setCurrentText("115200");
    FancyMessageBox::Instance()->setText(QString());
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("UART Save Config Success"), 30000);
    RecordField::setInt32At(stored, 48, 115200);
    QCOMPARE(readRecord(m_dvr, -1, cuartconfig::kCommand, cuartconfig::kRecordSize), stored);
}

namespace {

// Switches on the first section of the day the dialog shows, beginHour:00 to endHour:00.
void setFirstSection(CAlarmPeriod *dialog, int beginHour, int endHour)
{
    dialog->timeChecks[0]->setChecked(true);
    dialog->timeEdits[0]->setText(QString::number(beginHour));
    dialog->timeEdits[1]->setText("0");
    dialog->timeEdits[2]->setText(QString::number(endHour));
    dialog->timeEdits[3]->setText("0");
}

int sectionOffset(int area, int day)
{
    return area + AlarmLinkageBlock::kSchedule + day * 168;
}

} // namespace

// The alarm input of a recorder's channel: the seeded rows are offered; a
// ticked record channel and a period reach the device and read back.
void TestDevConfigDevsim::alarmInputReachesTheDevice()
{
    openDevice(m_dvr, 0);
    m_container->onFunctionSelected(27);
    auto *page = qobject_cast<CAlarmInputConfig *>(m_container->currentPage());
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    AlarmLinkageBlock *block = page->linkage();
    QCOMPARE(page->comboBoxAlarmType->currentText(), QString("Local Alarm"));
    QCOMPARE(block->comboBoxRecordChannel->count(), 4);
    QCOMPARE(block->comboBoxAlarmOutChannel->count(), 1);
    QVERIFY(!block->comboBoxPTZActivitionChannel->isHidden());
    page->checkBoxEnable->setChecked(true);
    block->comboBoxRecordChannel->setCurrentIndex(1);
    block->checkBoxEnableRecord->setChecked(true);
    QTest::mouseClick(page->toolButtoPeriodSetting, Qt::LeftButton);
    CAlarmPeriod *dialog = block->periodDialog();
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 30000);
    const int day = dialog->comboBoxWeek->currentIndex();
    setFirstSection(dialog, 8, 18);
    QTest::mouseClick(dialog->toolButtonOK, Qt::LeftButton);
    FancyMessageBox::Instance()->setText(QString());
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(DeviceTest::toast().endsWith("Save Config Success"), 30000);

    const QByteArray stored = readRecord(m_dvr, 0, CAlarmInputConfig::kCommand, CAlarmInputConfig::kRecordSize);
    const int area = CAlarmInputConfig::kLocalBlock + 8;
    QCOMPARE(RecordField::byteAt(stored, CAlarmInputConfig::kLocalBlock), quint8(1));
    QCOMPARE(stored.mid(area, 4), QByteArray::fromHex("00010000"));
    QCOMPARE(RecordField::byteAt(stored, area + AlarmLinkageBlock::kRecordOn), quint8(1));
    const int section = sectionOffset(area, day);
    QCOMPARE(RecordField::int32At(stored, section), 1);
    QCOMPARE(RecordField::int32At(stored, section + 4), 8);
    QCOMPARE(RecordField::int32At(stored, section + 16), 18);
    // Shown again, the page reads the change back.
    m_container->onReturnMainPanel();
    m_container->onFunctionSelected(27);
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    QCOMPARE(block->comboBoxRecordChannel->itemText(1), QString("Channel2 Enable"));
    QVERIFY(page->checkBoxEnable->isChecked());
}

// The video-loss page on its own: the alarm-out delay, an alarm output and
// the period reach the device.
void TestDevConfigDevsim::videoLossReachesTheDevice()
{
    openDevice(m_dvr, 1);
    m_container->onReturnMainPanel();
    CVDVideoLoss page(nullptr);
    page.resize(900, 700);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(page.isEnabled(), 30000);
    AlarmLinkageBlock *block = page.linkage();
    QCOMPARE(block->comboBoxRecordChannel->count(), 4);
    QVERIFY(!block->comboBoxAlarmOutChannel->isHidden());
    block->checkBoxEnable->setChecked(true);
    block->checkBoxEnableAlarmOut->setChecked(true);
    block->lineEditAlarmOutDelay->setText("45");
    int day = -1;
    DeviceTest::whenModal<CAlarmPeriod>([&](CAlarmPeriod *dialog) {
        day = dialog->comboBoxWeek->currentIndex();
        setFirstSection(dialog, 6, 20);
        QTest::mouseClick(dialog->toolButtonOK, Qt::LeftButton);
    });
    QTest::mouseClick(block->toolButtoPeriodSetting, Qt::LeftButton);
    QVERIFY(day >= 0);
    FancyMessageBox::Instance()->setText(QString());
    page.onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Video Loss Detect Save Config Success"), 30000);
    const QByteArray stored = readRecord(m_dvr, 1, CVDVideoLoss::kCommand, CVDVideoLoss::kRecordSize);
    const int area = CVDVideoLoss::kAreaOffset;
    QCOMPARE(RecordField::byteAt(stored, 20), quint8(1));
    QCOMPARE(RecordField::byteAt(stored, area + AlarmLinkageBlock::kAlarmOutFlags), quint8(1));
    QCOMPARE(RecordField::byteAt(stored, area + AlarmLinkageBlock::kAlarmOutOn), quint8(1));
    QCOMPARE(RecordField::int32At(stored, area + AlarmLinkageBlock::kAlarmOutDelay), 45);
    QCOMPARE(RecordField::int32At(stored, sectionOffset(area, day) + 4), 6);
    QCOMPARE(RecordField::int32At(stored, sectionOffset(area, day) + 16), 20);
    // A new page reads it back.
    CVDVideoLoss again(nullptr);
    again.show();
    QTRY_VERIFY_WITH_TIMEOUT(again.isEnabled(), 30000);
    QVERIFY(again.linkage()->checkBoxEnable->isChecked());
    QCOMPARE(again.linkage()->lineEditAlarmOutDelay->text(), QString("45"));
    QCOMPARE(again.linkage()->comboBoxAlarmOutChannel->itemText(0), QString("Channel1 Enable"));
}

// Review pictures of the alarm pages from the devices' seeded records.
void TestDevConfigDevsim::alarmPagesFromSeededRecords()
{
    const QString folder = KitTest::galleryFolder();
    openDevice(m_dvr, -1);
    for (int id : {22, 28}) {
        m_container->onFunctionSelected(id);
        QWidget *page = m_container->currentPage();
        QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
        QCOMPARE(KitTest::saveGalleryPicture(m_container, folder, page->metaObject()->className()), QString());
        m_container->onReturnMainPanel();
    }
    openDevice(m_dvr, 1);
    m_container->onFunctionSelected(27);
    QTRY_VERIFY_WITH_TIMEOUT(m_container->currentPage()->isEnabled(), 30000);
    QCOMPARE(KitTest::saveGalleryPicture(m_container, folder, "CAlarmInputConfig"), QString());
    m_container->onReturnMainPanel();

    CVDVideoLoss loss(nullptr);
    loss.resize(900, 640);
    loss.show();
    QTRY_VERIFY_WITH_TIMEOUT(loss.isEnabled(), 30000);
    QCOMPARE(KitTest::saveGalleryPicture(&loss, folder, "CVDVideoLoss"), QString());
    CAlarmPeriod *dialog = loss.linkage()->periodDialog();
    WeekSchedule week{};
    for (int day = 0; day < WEEK_DAYS; ++day) {
        week.sections[day][0] = TimeSection{1, day, 0, 0, day + 8, 30, 0};
        week.sections[day][1] = TimeSection{day % 2, 13, 0, 0, 17, 45, 0};
    }
    week.sections[0][2] = TimeSection{1, 20, 0, 0, 24, 0, 0};
    dialog->setAlarmPeriod(&week, true);
    QCOMPARE(KitTest::saveGalleryPicture(dialog, folder, "CAlarmPeriod"), QString());
    dialog->hide();

    CAlarmIOConfig tabs(nullptr);
    tabs.resize(1000, 760);
    tabs.show();
    QTRY_VERIFY_WITH_TIMEOUT(tabs.inputPage() && tabs.inputPage()->isEnabled(), 30000);
    QCOMPARE(KitTest::saveGalleryPicture(&tabs, folder, "CAlarmIOConfig"), QString());
}

// The blur page on its own: the seeded level shown, a new level and a
// snapshot channel reach the device and read back.
void TestDevConfigDevsim::blurDetectionReachesTheDevice()
{
    openDevice(m_dvr, 2);
    CBlurCheckAlarmConfig page(nullptr);
    page.resize(900, 720);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(page.isEnabled(), 30000);
    QCOMPARE(page.lineEditLevel->text(), QString("3"));
    QCOMPARE(page.linkage()->comboBoxSnapshotChannel->count(), 4);
    QCOMPARE(KitTest::saveGalleryPicture(&page, KitTest::galleryFolder(), "CBlurCheckAlarmConfig"), QString());
    page.linkage()->checkBoxEnable->setChecked(true);
    page.lineEditLevel->setText("5");
    page.linkage()->comboBoxSnapshotChannel->setCurrentIndex(3);
    page.linkage()->checkBoxEnableSnapshot->setChecked(true);
    FancyMessageBox::Instance()->setText(QString());
    page.onSaveConfig();
    QTRY_VERIFY_WITH_TIMEOUT(DeviceTest::toast().endsWith("Save Config Success"), 30000);
    const QByteArray stored =
        readRecord(m_dvr, 2, CBlurCheckAlarmConfig::kCommand, CBlurCheckAlarmConfig::kRecordSize);
    QCOMPARE(RecordField::int32At(stored, CBlurCheckAlarmConfig::kLevel), 5);
    QCOMPARE(RecordField::byteAt(stored, 20), quint8(1));
    const int area = CBlurCheckAlarmConfig::kAreaOffset;
    QCOMPARE(stored.mid(area + AlarmLinkageBlock::kSnapshotFlags, 4), QByteArray::fromHex("00000001"));
    QCOMPARE(RecordField::byteAt(stored, area + AlarmLinkageBlock::kSnapshotOn), quint8(1));
    CBlurCheckAlarmConfig again(nullptr);
    again.show();
    QTRY_VERIFY_WITH_TIMEOUT(again.isEnabled(), 30000);
    QCOMPARE(again.lineEditLevel->text(), QString("5"));
    QCOMPARE(again.linkage()->comboBoxSnapshotChannel->itemText(3), QString("Channel4 Enable"));
}

// Opens a network tab, lets edit change it and saves it with the
// container's Apply.
template <typename Page>
Page *TestDevConfigDevsim::saveTab(const QString &label, const std::function<void(Page *)> &edit)
{
    auto *page = ConfigPageHarness::openTab<Page>(label);
    if (!page)
        return nullptr;
    edit(page);
    auto *network = qobject_cast<CNetworkConfig *>(m_container->currentPage());
    QTest::mouseClick(network->toolButtonApply, Qt::LeftButton);
    return page;
}

// A recorder offers every network tab; each shows what the device holds,
// and an edit saved through it reads back from the device.
void TestDevConfigDevsim::networkPagesReachTheDevice()
{
    openDevice(m_dvr, -1);
    CNetworkConfig *network = ConfigPageHarness::openNetwork();
    QVERIFY(network);
    QCOMPARE(ConfigPageHarness::tabLabels(network),
             (QStringList{"TCP/IP", "IPV6", "DAS", "Cloud", "Email", "FTP", "DDNS", "PPPoE", "RTSP", "IPFiliter",
                          "NTP", "3G", "Alarm Center", "ARSP", "TransFunction", "Mobile", "UPNP", "Wifi",
                          "Domain Server", "God Eye", "Key Board", "LocalSDKPlatForm", "Phone", "PhoneMultiMsg",
                          "SPVMN", "VPN", "PMS"}));
    QCOMPARE(KitTest::saveGalleryPicture(m_container, KitTest::galleryFolder() + "/config", "CNetworkConfig_devsim"),
             QString());

    auto *tcpip = saveTab<CNetTCPIPConfig>("TCP/IP", [&](CNetTCPIPConfig *page) {
        QCOMPARE(page->lineEditIP->text(), QString("127.0.0.61"));
        QCOMPARE(page->lineEditSubmask->text(), QString("255.0.0.0"));
        QCOMPARE(page->lineEditTCPPort->text(), QString::number(m_sim.port("dvr")));
        page->lineEditHttpPort->setText("8081");
    });
    QVERIFY(tcpip);
    QTRY_COMPARE_WITH_TIMEOUT(RecordField::int32At(readRecord(m_dvr, -1, 2, 3024), 84), 8081, 30000);

    QVERIFY(saveTab<CNetRTSPConfig>("RTSP", [](CNetRTSPConfig *page) {
        QCOMPARE(page->lineEditPort->text(), QString("554"));
        page->lineEditPort->setText("8554");
    }));
    QTRY_COMPARE_WITH_TIMEOUT(RecordField::int32At(readRecord(m_dvr, -1, CNetRTSPConfig::kCommand, 3024), 2680), 8554,
        30000);
    QCOMPARE(RecordField::int32At(readRecord(m_dvr, -1, 2, 3024), 84), 8081); // the rest of the record kept

    QVERIFY(saveTab<CNetIpv6Config>("IPV6", [](CNetIpv6Config *page) {
        QCOMPARE(page->lineEditIpv6Address->text(), QString("2001:db8::10"));
        page->lineEditIpv6Address->setText("2001:db8::20");
    }));
    QTRY_COMPARE_WITH_TIMEOUT(RecordField::textAt(readRecord(m_dvr, -1, CNetIpv6Config::kCommand, 168), 33, 64),
                 QString("2001:db8::20"), 30000);

    const QString password = QString::fromUtf8("pässwörd");
    QVERIFY(saveTab<CNetPPOEConfig>("PPPoE", [&](CNetPPOEConfig *page) {
        QCOMPARE(page->lineEditUserName->text(), QString("dvr@isp"));
        page->checkBoxEnable->setChecked(true);
        page->lineEditPassword->setText(password);
    }));
    QTRY_COMPARE_WITH_TIMEOUT(RecordField::textAt(readRecord(m_dvr, -1, CNetPPOEConfig::kCommand, 212), 140, 64), password,
        30000);

    QVERIFY(saveTab<CNetIPFiliter>("IPFiliter", [](CNetIPFiliter *page) {
        QCOMPARE(page->model()->rowCount(), 1);
        QCOMPARE(page->model()->item(0, 1)->text(), QString("127.0.0.250"));
        for (int i = 0; i < 4; ++i)
            page->lineEditIPAddress->part(i)->setText(QString::number(i == 3 ? 251 : i == 0 ? 127 : 0));
        page->onAddIPAddress();
    }));
    QTRY_COMPARE_WITH_TIMEOUT(RecordField::byteAt(readRecord(m_dvr, -1, CNetIPFiliter::kCommand, 516), 11), quint8(251),
        30000);

    // The seeded time server is given by name: it stays while the interval changes.
    QVERIFY(saveTab<CNetNTPConfig>("NTP", [](CNetNTPConfig *page) {
        QVERIFY(page->radioButtonCustom->isChecked());
        QCOMPARE(page->lineEditHostPort->text(), QString("123"));
        page->lineEditUpdateInterval->setText("30");
    }));
    QTRY_COMPARE_WITH_TIMEOUT(RecordField::int32At(readRecord(m_dvr, -1, CNetNTPConfig::kCommand, 216), 208), 30,
        30000);
    QCOMPARE(RecordField::textAt(readRecord(m_dvr, -1, CNetNTPConfig::kCommand, 216), 4, 68),
             QString("pool.ntp.org"));

    QVERIFY(saveTab<CNetUPNPConfig>("UPNP", [&](CNetUPNPConfig *page) {
        QCOMPARE(page->lineEditTcpPort->text(), QString::number(m_sim.port("dvr")));
        page->checkBoxEnableUPNP->setChecked(false);
    }));
    QTRY_COMPARE_WITH_TIMEOUT(RecordField::byteAt(readRecord(m_dvr, -1, CNetUPNPConfig::kCommand, 16), 0), quint8(0),
        30000);

    QVERIFY(saveTab<CNetOrvantaCloudConfig>("Cloud", [](CNetOrvantaCloudConfig *page) {
        QCOMPARE(page->lineEditMTU->text(), QString("1500"));
        page->lineEditMTU->setText("1400");
    }));
    QTRY_COMPARE_WITH_TIMEOUT(RecordField::int32At(readRecord(m_dvr, -1, CNetOrvantaCloudConfig::kCommand, 84), 4), 1400,
        30000);

    QVERIFY(saveTab<CNetMobileConfig>("Mobile", [](CNetMobileConfig *page) {
        QCOMPARE(page->lineEditHostPort->text(), QString("34599"));
        page->lineEditHostPort->setText("34600");
    }));
    QTRY_COMPARE_WITH_TIMEOUT(RecordField::int32At(readRecord(m_dvr, -1, CNetMobileConfig::kCommand, 208), 72), 34600,
        30000);

    QVERIFY(saveTab<CNetFTPConfig>("FTP", [](CNetFTPConfig *page) {
        QCOMPARE(page->lineEditServerAddr->text(), QString("ftp.example.com"));
        page->lineEditRemotePath->setText("/records/dvr");
    }));
    QTRY_COMPARE_WITH_TIMEOUT(RecordField::textAt(readRecord(m_dvr, -1, CNetFTPConfig::kCommand, 472), 208, 260),
                 QString("/records/dvr"), 30000);
}

QTEST_MAIN(TestDevConfigDevsim)
#include "TestDevConfigDevsim.moc"
