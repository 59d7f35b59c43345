#include "AlarmLinkageBlock.h"
#include "CDeviceConfigPanel.h"
#include "CDeviceTreeWidget.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "ConfigDeviceContext.h"
#include "DeviceConfigHarness.h"
#include "DeviceTestSupport.h"
#include "DevsimConfigSession.h"
#include "DevsimFixture.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "RecordField.h"
#include "TestAppDir.h"
#include "WhenShown.h"
#include "intelligent/CAreaPictureLabel.h"
#include "intelligent/CBlurCheckAlarmConfig.h"
#include "intelligent/CCarParkingConfig.h"
#include "intelligent/CDistrictSetDisplay.h"
#include "intelligent/CFaceDetectConfig.h"
#include "intelligent/CFaceDetectSelectAreaConfig.h"
#include "intelligent/CFaceMotionDetectConfig.h"
#include "intelligent/CIntelligentAlarmConfig.h"
#include "intelligent/CLPRConfig.h"
#include "intelligent/CLPRDetectConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <functional>

namespace {

constexpr int kIntelligentFunction = 29;
constexpr int kFaceMotionFunction = 25;
constexpr int kParkingFunction = 26;
// A captured picture travels through the core library and the player.
constexpr int kCaptureTimeoutMs = 30000;

enum Page { Blur, Face, FaceMotion, Plate, Parking };

// A drag over the picture from one point to another, in label coordinates.
void drag(QWidget *label, const QPoint &from, const QPoint &to)
{
    QTest::mousePress(label, Qt::LeftButton, {}, from);
    QTest::mouseMove(label, to);
    QTest::mouseRelease(label, Qt::LeftButton, {}, to);
}

} // namespace

// The intelligent analysis pages with the real gateway, core library and a
// simulated recorder: each reads the seeded record, saves one change and
// reads it back; the area dialogs open over a picture the recorder captured.
class TestIntelligentDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void pagesReachTheDevice_data();
    void pagesReachTheDevice();
    void areaDialogsOverACapturedPicture();

private:
    void openDevice(int channel);
    QByteArray readRecord(int channel, int command, int size);
    CConfigPageBase *open(Page page);
    CIntelligentAlarmConfig *tabs() const;

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=4,alarm-in=2,alarm-out=1,password=secret,address=127.0.0.59"}};
    CGlobalLogic *m_gateway = nullptr;
    CDeviceConfigWidget *m_container = nullptr;
    int m_dvr = 0;
};

void TestIntelligentDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    m_gateway = CGlobalLogic::Instance();
    m_dvr = DevsimConfigSession::startWithDvr(m_appDir, m_sim);
    QVERIFY(m_dvr > 0);
    m_container = DevsimConfigSession::showContainer(QSize(1280, 860));
    QVERIFY(m_container);
    openDevice(0);
}

void TestIntelligentDevsim::cleanupTestCase()
{
    DeviceConfigHarness::releaseContainer();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestIntelligentDevsim::init()
{
    m_container->onReturnMainPanel();
    FancyMessageBox::Instance()->setText(QString());
}

// A click in the container's tree, and the device's ability block read.
void TestIntelligentDevsim::openDevice(int channel)
{
    QSignalSpy read(m_container, &CDeviceConfigWidget::updateConfig);
    emit m_container->deviceTree()->channelClicked(m_dvr, channel);
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (const QList<QVariant> &arguments : read)
                if (arguments.at(0).toInt() == 0 && arguments.at(4).toInt() == 1)
                    return true;
            return false;
        },
        30000));
    QTRY_VERIFY_WITH_TIMEOUT(m_container->panel()->isEnabled(), 30000);
    QCOMPARE(g_configDeviceContext.channel, channel);
}

QByteArray TestIntelligentDevsim::readRecord(int channel, int command, int size)
{
    QByteArray record(size, '\0');
    if (m_gateway->getDeviceConfig_V2(m_dvr, channel, command, record.data(), size, -1) <= 0)
        return QByteArray();
    return record;
}

CIntelligentAlarmConfig *TestIntelligentDevsim::tabs() const
{
    return qobject_cast<CIntelligentAlarmConfig *>(m_container->currentPage());
}

// The page as the operator opens it, once its read has ended.
CConfigPageBase *TestIntelligentDevsim::open(Page page)
{
    m_container->onReturnMainPanel();
    CConfigPageBase *opened = nullptr;
    if (page == FaceMotion || page == Parking) {
        const int function = page == FaceMotion ? kFaceMotionFunction : kParkingFunction;
        if (!m_container->panel()->isFunctionShown(function))
            return nullptr;
        m_container->onFunctionSelected(function);
        opened = qobject_cast<CConfigPageBase *>(m_container->currentPage());
    } else {
        if (!m_container->panel()->isFunctionShown(kIntelligentFunction))
            return nullptr;
        m_container->onFunctionSelected(kIntelligentFunction);
        const QString label = page == Blur ? "Blur Detect" : page == Face ? "Face Detect" : "Plate Detect";
        QTabWidget *tabWidget = tabs()->tabWidget();
        for (int i = 0; i < tabWidget->count(); ++i)
            if (tabWidget->tabText(i) == label)
                tabWidget->setCurrentIndex(i);
        opened = qobject_cast<CConfigPageBase *>(tabWidget->currentWidget());
    }
    if (!opened || !QTest::qWaitFor([&] { return opened->isEnabled(); }, 30000))
        return nullptr;
    return opened;
}

void TestIntelligentDevsim::pagesReachTheDevice_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("field");  // the byte offset of the integer or byte changed
    QTest::addColumn<int>("seeded");
    QTest::addColumn<int>("changed");
    QTest::newRow("blur level") << int(Blur) << 73 << 2588 << 24 << 3 << 5;
    QTest::newRow("face interval") << int(Face) << 74 << 2596 << 684 << 5 << 77;
    QTest::newRow("face motion show message") << int(FaceMotion) << 344 << 2596 << 40 + 2345 << 0 << 1;
    QTest::newRow("plate interval") << int(Plate) << 72 << 2736 << 180 + 644 << 5 << 9;
    QTest::newRow("parking maximum plate, through command 328")
        << int(Parking) << 345 << 9216 << CCarParkingConfig::kMaxPlate << 5 << 7;
}

// Seeded value shown, one change saved, read back from the device and shown again.
void TestIntelligentDevsim::pagesReachTheDevice()
{
    QFETCH(int, page);
    QFETCH(int, command);
    QFETCH(int, size);
    QFETCH(int, field);
    QFETCH(int, seeded);
    QFETCH(int, changed);
    const bool byteField = page == FaceMotion;
    const auto shown = [&](CConfigPageBase *opened) -> QString {
        switch (Page(page)) {
        case Blur: return static_cast<CBlurCheckAlarmConfig *>(opened)->lineEditLevel->text();
        case Face:
        case Plate: return static_cast<CAreaAlarmPage *>(opened)->linkage()->lineEditInterval->text();
        case FaceMotion:
            return QString::number(
                static_cast<CFaceMotionDetectConfig *>(opened)->linkage()->comboBoxShowMessage->currentIndex());
        case Parking: return static_cast<CCarParkingConfig *>(opened)->lineEditMax->text();
        }
        return QString();
    };
    CConfigPageBase *opened = open(Page(page));
    QVERIFY(opened);
    QCOMPARE(shown(opened), QString::number(seeded));
    // The blur page has its picture from the configuration pages' test.
    if (page != Blur)
        QCOMPARE(KitTest::saveGalleryPicture(m_container, KitTest::galleryFolder(), opened->metaObject()->className()),
                 QString());
    switch (Page(page)) {
    case Blur: static_cast<CBlurCheckAlarmConfig *>(opened)->lineEditLevel->setText("5"); break;
    case Face:
    case Plate: static_cast<CAreaAlarmPage *>(opened)->linkage()->lineEditInterval->setText(QString::number(changed)); break;
    case FaceMotion: static_cast<CFaceMotionDetectConfig *>(opened)->linkage()->comboBoxShowMessage->setCurrentIndex(1); break;
    case Parking: static_cast<CCarParkingConfig *>(opened)->lineEditMax->setText("7"); break;
    }
    if (page == FaceMotion || page == Parking)
        opened->onApply();
    else
        tabs()->toolButtonApply->click();
    QTRY_VERIFY_WITH_TIMEOUT(DeviceTest::toast().endsWith("Save Config Success"), 30000);
    const QByteArray stored = readRecord(0, command, size);
    QCOMPARE(stored.size(), size);
    QCOMPARE(byteField ? int(RecordField::byteAt(stored, field)) : RecordField::int32At(stored, field), changed);
    opened = open(Page(page));
    QVERIFY(opened);
    QCOMPARE(shown(opened), QString::number(changed));
}

// The face area, plate area and parking space dialogs over a picture the
// recorder captured, each with an area drawn, as the operator sees them.
void TestIntelligentDevsim::areaDialogsOverACapturedPicture()
{
    const QString folder = KitTest::galleryFolder();
    QVERIFY(open(Blur));
    QCOMPARE(KitTest::saveGalleryPicture(m_container, folder, "CIntelligentAlarmConfig"), QString());

    auto *face = static_cast<CFaceDetectConfig *>(open(Face));
    QVERIFY(face);
    QString error = "no face area dialog";
    WhenShown::run<CFaceDetectSelectAreaConfig>([&](CFaceDetectSelectAreaConfig *dialog) {
        if (QTest::qWaitFor([&] { return !dialog->labelArea->pixmap().isNull(); }, 5000)) {
            drag(dialog->labelArea, QPoint(60, 40), QPoint(300, 220));
            error = KitTest::saveGalleryPicture(dialog, folder, "CFaceDetectSelectAreaConfig");
        }
        dialog->toolButtonOK->click();
    }, kCaptureTimeoutMs);
    // The alarm is seeded off, which leaves its controls disabled.
    face->checkBoxEnable->setChecked(true);
    face->toolButtonSetting->click();
    QTRY_VERIFY_WITH_TIMEOUT(!face->areaDialog()->isVisible() && error.isEmpty(), kCaptureTimeoutMs);

    auto *plate = static_cast<CLPRDetectConfig *>(open(Plate));
    QVERIFY(plate);
    error = "no plate dialog";
    WhenShown::run<CLPRConfig>([&](CLPRConfig *dialog) {
        if (QTest::qWaitFor([&] { return !dialog->labelPicture->pixmap().isNull(); }, 5000)) {
            drag(dialog->labelPicture, QPoint(100, 120), QPoint(420, 260));
            error = KitTest::saveGalleryPicture(dialog, folder, "CLPRConfig");
        }
        dialog->toolButtonCancel->click();
    }, kCaptureTimeoutMs);
    plate->checkBoxEnable->setChecked(true);
    plate->toolButtonSetting->click();
    QTRY_VERIFY_WITH_TIMEOUT(!plate->plateDialog()->isVisible() && error.isEmpty(), kCaptureTimeoutMs);
    QCOMPARE(plate->plateDialog()->labellabelLicensePlatePrefixShow->text(), QString("沪S"));

    auto *parking = static_cast<CCarParkingConfig *>(open(Parking));
    QVERIFY(parking);
    error = "no parking space dialog";
    WhenShown::run<CDistrictSetDisplay>([&](CDistrictSetDisplay *dialog) {
        if (QTest::qWaitFor([&] { return !dialog->labelPicture->pixmap().isNull(); }, 5000))
            error = KitTest::saveGalleryPicture(dialog, folder, "CDistrictSetDisplay");
        dialog->btnOK->click();
    }, kCaptureTimeoutMs);
    parking->btnSet->click();
    QTRY_VERIFY_WITH_TIMEOUT(!parking->spacesDialog()->isVisible() && error.isEmpty(), kCaptureTimeoutMs);
    QCOMPARE(parking->spacesDialog()->param().spaceCount, 2);
}

QTEST_MAIN(TestIntelligentDevsim)
#include "TestIntelligentDevsim.moc"
