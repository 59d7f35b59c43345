#include "CConfigPageBase.h"
#include "CGlobalLogic.h"
#include "ConfigCommandTable.h"
#include "ChannelRecordSamples.h"
#include "ConfigPageHarness.h"
#include "DeviceTestSupport.h"
#include "KitTestSupport.h"
#include "RecordField.h"
#include "SetwrightRecords.h"
#include "TestAppDir.h"
#include "encode/CEncodeConfig.h"
#include "encode/CEncodeMediaConfig.h"
#include "encode/CEncodeSnapShotConfig.h"
#include "encode/CMultiChannelConfig.h"
#include "NetLinkFixture.h"
#include "network/CNetWifiConfig.h"

#include <QDialog>
#include <QMap>
#include <QDir>
#include <QTableView>
#include <QToolButton>
#include <QTimer>
#include <QtTest>

namespace {

constexpr long kDevice = 5;

// Every function page of the container, with the binding that the panel
// shows it for. A page issue adds its page here (tabs of a tab container
// too, by class): the test renders it with three records.
struct GalleryPage
{
    const char *className;
    int functionId;
    int channel;
    const char *tab = nullptr; // the label of a network tab
    const char *dialogSlot = nullptr; // a dialog of the function's page: the page's slot that runs it
};

const GalleryPage kGalleryPages[] = {
    {"CSystemConfig", 33, -1},           {"CNetworkConfig", 17, -1},
    {"CEncodeConfig", 18, 0},            {"CCameraParamConfig", 20, 0},
    {"COutputModeConfig", 43, 0},        {"CPTZConfig", 19, 0},
    {"cuartconfig", 21, -1},             {"CSystemVersion", 34, -1},
    {"CVideoDetectConfig", 23, 0},       {"CExceptionHandling", 22, -1},
    {"CVideoAnalyseConfig", 24, 0},      {"CFaceMotionDetectConfig", 25, 0},
    {"CCarParkingConfig", 26, 0},        {"CAlarmInputConfig", 27, 0},
    {"CAlarmOutputConfig", 28, -1},      {"CIntelligentAlarmConfig", 29, 0},
    {"CDiskConfig", 30, -1},             {"CRecordConfig", 31, 0},
    {"CSnapConfig", 32, 0},              {"CSnapScheduleConfig", 52, 0},
    {"CDigitalChannelConfig", 40, -1},   {"CChannelModeConfig", 41, -1},
    {"CDigitalChannelStatusConfig", 42, -1}, {"CUserManagerConfig", 36, -1},
    {"CResumeDefaultConfig", 37, -1},    {"COtherToolFunctionConfig", 38, -1},
    {"CNetTCPIPConfig", 17, -1, "TCP/IP"}, {"CNetIpv6Config", 17, -1, "IPV6"},
    {"CNetPPOEConfig", 17, -1, "PPPoE"}, {"CNetRTSPConfig", 17, -1, "RTSP"},
    {"CNetIPFiliter", 17, -1, "IPFiliter"}, {"CNetNTPConfig", 17, -1, "NTP"},
    {"CNetUPNPConfig", 17, -1, "UPNP"},  {"CNetOrvantaCloudConfig", 17, -1, "Cloud"},
    {"CNetMobileConfig", 17, -1, "Mobile"}, {"CNetFTPConfig", 17, -1, "FTP"},
    {"CDSTSettingDlg", 33, -1, nullptr, "onBtnDstSetting"},
    {"CUserManagerModifyUser", 36, -1, nullptr, "onModifyUser"},
    {"CVDMotionDetect", 23, 0},          {"CVDBlindDetect", 23, 0},
    {"CNetEmailConfig", 17, -1, "Email"}, {"CNetDDNSConfig", 17, -1, "DDNS"},
    {"CEncodeSnapShotConfig", 18, 0},    {"CMultiChannelConfig", 18, 0},
    {"CNetWifiConfig", 17, -1, "Wifi"},  {"CNet3GConfig", 17, -1, "3G"},
    {"CNetVPNConfig", 17, -1, "VPN"},    {"CNetSPVMNConfig", 17, -1, "SPVMN"},
    {"CNetKeyBoardConfig", 17, -1, "Key Board"}, {"CNetSerialTransConfig", 17, -1, "TransFunction"},
    {"CNetPhoneConfig", 17, -1, "Phone"}, {"CNetPhoneMultiMediaMsgConfig", 17, -1, "PhoneMultiMsg"},
    {"CNetPMSConfig", 17, -1, "PMS"},    {"CNetAlarmCenterConfig", 17, -1, "Alarm Center"},
    {"CNetARSPConfig", 17, -1, "ARSP"},  {"CNetDASConfig", 17, -1, "DAS"},
    {"CNetDomainServerSetConfig", 17, -1, "Domain Server"}, {"CNetGodEyeConfig", 17, -1, "God Eye"},
    {"CNetLocalSDKPlatformConfig", 17, -1, "LocalSDKPlatForm"},
};

// The video-detection tabs shown: motion, camera masking, video loss.
const QList<int> kVideoDetectAbilities = {13, 14, 15};
constexpr int kVideoDetectFunction = 23;

// Every network tab of the build is offered in the pictures.
const QList<int> kNetworkAbilities = {87, 67, 45, 54, 44, 48, 61, 42, 47, 52, 53, 97, 55, 51, 68, 70, 90, 69, 152,
                                      64, 56, 50, 74, 66, 65, 62, 63, 71};

enum Fixture { Patterned, Zero, Failed };

// The overlay page's picture: on channel 0 the title, the time (the
// device's clock) and one cover placed, the other covers off.
void placeOverlays(QByteArray &record)
{
    using namespace OverlayRecord;
    const int block = channelBlock(0);
    const auto place = [&](int area, QList<int> edges, bool on) {
        const int offsets[] = {kLeft, kTop, kRight, kBottom};
        for (int i = 0; i < edges.size(); ++i)
            RecordField::setInt32At(record, area + offsets[i], edges[i]);
        RecordField::setByteAt(record, area + kEnabled, on ? 1 : 0);
    };
    for (int i = 0; i < 8; ++i)
        place(block + kCovers + i * kAreaBytes, {}, false);
    place(block + kCovers, {4800, 4600, 6800, 6400}, true);
    place(block + kTitleArea, {400, 400}, true);
    place(block + kTimeArea, {4400, 400}, true);
    RecordField::setTextAt(record, block + kTitleText, kTitleTextBytes, QByteArray("CH01 Gate"));
    RecordField::setTextAt(record, channelName(0), kNameBytes, QByteArray("CH01 Gate"));
    const QList<QPair<int, int>> clock{{kYear, 2026}, {kMonth, 12}, {kDay, 18}, {kHour, 7},
                                       {kMinute, 5},  {kSecond, 9}, {kDateFormat, 0}, {kDateSeparator, 1},
                                       {kTimeFormat, 0}};
    for (const auto &[offset, value] : clock)
        RecordField::setInt32At(record, kGeneral + offset, value);
    RecordField::setInt32At(record, kTransparency, 200);
}
// The channel mode page's custom module (its tiles) is shown.
constexpr int kChannelModeFunction = 41;
constexpr int kCustomModuleAbility = 10;
const QMap<QString, QByteArray (*)()> kChannelSamples = {
    {"CDigitalChannelConfig", &ChannelRecordSamples::digitalChannels},
    {"CDigitalChannelStatusConfig", &ChannelRecordSamples::channelStates},
    {"CChannelModeConfig", &ChannelRecordSamples::channelModes}};


} // namespace

// The review pictures of the configuration pages: each page of the table in
// the container, read from a patterned record, a zero record and a failed
// read, to build/gallery/config/<Class>.png, <Class>_zero.png and
// <Class>_failed.png.
class TestDevConfigGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyFunctionPageIsInTheTable();
    void renders_data();
    void renders();

private:
    void renderEncodePart(const QString &className, const QByteArray &record, int result, const QString &picture);

    TestAppDir m_appDir;
    FixtureConfigTransport m_transport;
    QString m_folder;
};

void TestDevConfigGallery::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    CDeviceConfigTransport::setInstance(&m_transport);
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    container->resize(1280, 800);
    container->show();
    QVERIFY(QTest::qWaitForWindowExposed(container));
    m_folder = KitTest::galleryFolder() + "/config";
    QVERIFY(QDir().mkpath(m_folder));
}

void TestDevConfigGallery::cleanupTestCase()
{
    DeviceConfigHarness::releaseContainer();
    CDeviceConfigTransport::setInstance(nullptr);
    CGlobalLogic::UnInstance();
}

void TestDevConfigGallery::everyFunctionPageIsInTheTable()
{
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    for (int id : container->functionIds()) {
        const QString name = container->functionPage(id)->metaObject()->className();
        const bool listed = std::any_of(std::begin(kGalleryPages), std::end(kGalleryPages),
                                        [&](const GalleryPage &page) { return name == page.className; });
        QVERIFY2(listed, qPrintable(name));
    }
}

void TestDevConfigGallery::renders_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("functionId");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("fixture");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("dialogSlot");
    const QList<QPair<int, QString>> fixtures{{Patterned, ""}, {Zero, "_zero"}, {Failed, "_failed"}};
    for (const GalleryPage &page : kGalleryPages)
        for (const auto &[fixture, suffix] : fixtures) {
            const QString picture = page.className + suffix;
            QTest::newRow(qPrintable(picture)) << QString(page.className) << page.functionId << page.channel
                                               << fixture << picture << QString(page.tab)
                                               << QString(page.dialogSlot);
        }
}

void TestDevConfigGallery::renders()
{
    QFETCH(QString, className);
    QFETCH(int, functionId);
    QFETCH(int, channel);
    QFETCH(int, fixture);
    QFETCH(QString, picture);
    QFETCH(QString, tab);
    QFETCH(QString, dialogSlot);
    ConfigPageHarness::Device device;
    device.id = kDevice;
    device.type = channel < 0 ? 0 : 2;
    if (functionId == ConfigPageHarness::kNetworkFunction)
        device.abilities = kNetworkAbilities;
    if (functionId == kVideoDetectFunction)
        device.abilities = kVideoDetectAbilities;
    if (functionId == kChannelModeFunction)
        device.abilities = {kCustomModuleAbility};
    QVERIFY(ConfigPageHarness::bind(m_transport, device, channel));
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    container->onReturnMainPanel();
    // The network container makes its pages when first shown.
    if (functionId == ConfigPageHarness::kNetworkFunction && !ConfigPageHarness::openNetwork())
        QFAIL("no network container");
    container->onReturnMainPanel();
    if (className == "CEncodeSnapShotConfig" || className == "CMultiChannelConfig") {
        const QByteArray record = fixture == Patterned ? RecordBuilder(3917152).pattern().bytes()
                                                       : QByteArray(3917152, '\0');
        renderEncodePart(className, fixture == Failed ? QByteArray() : record, fixture == Failed ? -3 : 1, picture);
        return;
    }
    auto *page = dialogSlot.isEmpty() ? container->findChild<QWidget *>("DeviceConfigWidget_" + className)
                                      : container->functionPage(functionId);
    QVERIFY2(page, qPrintable(className));
    QWidget *recordPage = page;
    if (auto *network = qobject_cast<CNetworkConfig *>(page))
        recordPage = network->page("TCP/IP");
    if (auto *encode = qobject_cast<CEncodeConfig *>(page))
        recordPage = encode->mediaPage();
    if (auto *configPage = qobject_cast<CConfigPageBase *>(recordPage)) {
        QByteArray record = fixture == Patterned ? RecordBuilder(configPage->length()).pattern().bytes()
                                                 : QByteArray(configPage->length(), '\0');
        // The alarm outputs page shows nothing of a record whose count
        // lies outside its eight columns.
        if (className == "CAlarmOutputConfig")
            RecordField::setInt32At(record, 12, 4);
        if (className == "COutputModeConfig" && fixture == Patterned)
            placeOverlays(record);
        // The channel pages read counts and lists: a recorder's own records
        // show what they draw.
        if (fixture == Patterned && kChannelSamples.contains(className))
            record = kChannelSamples.value(className)();
        m_transport.setRecord(kDevice, channel, configPage->command(), fixture == Failed ? QByteArray() : record,
                              fixture == Failed ? -3 : 1);
    }
    if (!tab.isEmpty()) {
        QVERIFY(ConfigPageHarness::openTab<CConfigPageBase>(tab) == page);
        QVERIFY(page->isVisible());
        // The Wi-Fi page with the networks a search found.
        if (auto *wifi = qobject_cast<CNetWifiConfig *>(page); wifi && fixture != Failed) {
            m_transport.setRecord(kDevice, channel, CNetWifiConfig::kSearchCommand,
                                  NetLinkFixture::wifiAnswer(NetLinkFixture::threeNetworks()));
            QTest::mouseClick(wifi->toolButtonSearch, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(wifi->tableViewAPList->model()->rowCount(), 3, 30000);
        }
        QCOMPARE(KitTest::saveGalleryPicture(container, m_folder, picture), QString());
        return;
    }
    container->onFunctionSelected(functionId);
    QCOMPARE(container->currentPage(), container->functionPage(functionId));
    // A tab of a tab page: its tab made current.
    for (QWidget *up = page->parentWidget(); up; up = up->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(up)) {
            tabs->setCurrentWidget(page);
            break;
        }
    QVERIFY(page->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(recordPage->isEnabled(), 30000);
    if (!dialogSlot.isEmpty()) {
        // The dialog as the page runs it on its record, whatever its button's state.
        QString saved = "no dialog";
        DeviceTest::whenModal<QDialog>([&](QDialog *dialog) {
            saved = KitTest::saveGalleryPicture(dialog, m_folder, picture);
            dialog->reject();
        });
        QVERIFY(QMetaObject::invokeMethod(page, qPrintable(dialogSlot)));
        QCOMPARE(saved, QString());
        return;
    }
    QCOMPARE(KitTest::saveGalleryPicture(container, m_folder, picture), QString());
    QVERIFY2(KitTest::unskinnedButtons(page).isEmpty(), qPrintable(KitTest::unskinnedButtons(page).join(", ")));
}

// The encode container's two parts that are not tabs: the snapshot page,
// which nothing in the program shows, shown over the container; and the
// remote preview dialog, opened from the stream page.
void TestDevConfigGallery::renderEncodePart(const QString &className, const QByteArray &record, int result,
                                            const QString &picture)
{
    CDeviceConfigWidget *container = DeviceConfigHarness::container();
    const bool snapshot = className == "CEncodeSnapShotConfig";
    const int command = snapshot ? CEncodeSnapShotConfig::kCommand : CEncodeMediaConfig::kCommand;
    m_transport.setRecord(kDevice, 0, command, record, result);
    container->onFunctionSelected(18);
    auto *encode = qobject_cast<CEncodeConfig *>(container->currentPage());
    QVERIFY(encode);
    CEncodeMediaConfig *media = encode->mediaPage();
    QTRY_VERIFY_WITH_TIMEOUT(media->isEnabled(), 30000);
    if (snapshot) {
        CEncodeSnapShotConfig *page = encode->snapshotPage();
        page->resize(420, 240);
        page->show();
        page->raise();
        QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
        QCOMPARE(KitTest::saveGalleryPicture(page, m_folder, picture), QString());
        page->hide();
        return;
    }
    QString saved = "not shown";
    QTimer::singleShot(0, media, [&] {
        if (CMultiChannelConfig *dialog = media->previewDialog()) {
            saved = KitTest::saveGalleryPicture(dialog, m_folder, picture);
            dialog->reject();
        }
    });
    media->on_btnSet_clicked();
    QCOMPARE(saved, QString());
}

QTEST_MAIN(TestDevConfigGallery)
#include "TestDevConfigGallery.moc"
