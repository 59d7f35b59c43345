#include "CModelManager.h"
#include "DeviceTestSupport.h"
#include "ComboTexts.h"
#include "DevsimConfigSession.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "RecordField.h"
#include "TestAppDir.h"
#include "system/CCameraParamConfig.h"
#include "system/CDSTSettingDlg.h"
#include "system/CPTZConfig.h"
#include "system/CSystemConfig.h"
#include "system/CSystemVersion.h"
#include "system/SerialLineCombos.h"
#include "system/cuartconfig.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>

namespace {

using ComboTexts::items;
using DevsimConfigSession::readRecord;

QDateTime clockIn(const QByteArray &general)
{
    const auto at = [&](int offset) { return RecordField::int32At(general, offset); };
    return QDateTime(QDate(at(8620), at(8624), at(8628)), QTime(at(8636), at(8640), at(8644)), Qt::UTC);
}

} // namespace

// The serial port, PTZ, camera parameter and system pages with the real
// gateway, core library and simulated devices: each shows what the device
// seeded, and an edit saved through it reads back from the device.
class TestSystemPagesDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void serialPort();
    void ptz();
    void cameraParameters();
    void system();
    void versionInformation();

private:
    void openDevice(long device, int channel);
    template <typename Page>
    Page *openPage(int function);
    void saveAndWait(CConfigPageBase *page, const QString &toast);

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=dvr,type=dvr,channels=4,alarm-in=2,alarm-out=1,password=secret,address=127.0.0.81",
                         "id=cam,type=ipc,channels=1,alarm-in=1,alarm-out=1,password=secret,address=127.0.0.82"}};
    CGlobalLogic *m_gateway = nullptr;
    CDeviceConfigWidget *m_container = nullptr;
    QString m_folder;
    int m_dvr = 0;
    int m_cam = 0;
};

void TestSystemPagesDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    m_gateway = CGlobalLogic::Instance();
    QVERIFY(DeviceTest::loginAdmin());
    m_dvr = DevsimConfigSession::addDevice(m_sim, "dvr", 4, DEVICE_KIND_DVR);
    m_cam = DevsimConfigSession::addDevice(m_sim, "cam", 1, DEVICE_KIND_IPC);
    QVERIFY(m_dvr > 0 && m_cam > 0);
    QVERIFY(QTest::qWaitFor(
        [&] {
            Tavrin_DeviceInfo dvr, cam;
            return m_gateway->getDeviceInfo(m_dvr, &dvr) > 0 && dvr.LoginHandle > 0
                && m_gateway->getDeviceInfo(m_cam, &cam) > 0 && cam.LoginHandle > 0;
        },
        30000));
    m_container = DeviceConfigHarness::container();
    QVERIFY(m_container);
    m_container->resize(1280, 800);
    m_container->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_container));
    m_folder = KitTest::galleryFolder() + "/config";
    QVERIFY(QDir().mkpath(m_folder));
}

void TestSystemPagesDevsim::cleanupTestCase()
{
    DeviceConfigHarness::releaseContainer();
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

// Back to the panel, and a click in the container's tree.
void TestSystemPagesDevsim::openDevice(long device, int channel)
{
    m_container->onReturnMainPanel();
    QVERIFY(DevsimConfigSession::openDevice(m_container, device, channel));
}

// The page of a panel function, once its read has ended; a picture of it
// with the device's record goes to the gallery.
template <typename Page>
Page *TestSystemPagesDevsim::openPage(int function)
{
    if (!m_container->panel()->isFunctionShown(function))
        return nullptr;
    m_container->onFunctionSelected(function);
    auto *page = qobject_cast<Page *>(m_container->currentPage());
    if (!page || !QTest::qWaitFor([&] { return page->isEnabled() && page->toolButtonApply->isEnabled(); }, 30000))
        return nullptr;
    const QString name = QString(page->metaObject()->className()) + "_devsim";
    if (!KitTest::saveGalleryPicture(m_container, m_folder, name).isEmpty())
        return nullptr;
    return page;
}

void TestSystemPagesDevsim::saveAndWait(CConfigPageBase *page, const QString &toast)
{
    FancyMessageBox::Instance()->setText(QString());
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), toast, 30000);
}

void TestSystemPagesDevsim::serialPort()
{
    openDevice(m_dvr, -1);
    QByteArray expected = readRecord(m_dvr, -1, cuartconfig::kCommand, cuartconfig::kRecordSize);
    QCOMPARE(expected.size(), cuartconfig::kRecordSize);
    auto *page = openPage<cuartconfig>(21);
    QVERIFY(page);
    QCOMPARE(items(page->comboBoxFunction), (QStringList{"None", "GPS", "General", "Transparent"}));
    QCOMPARE(page->comboBoxFunction->currentText(), QString("GPS"));
    QCOMPARE(page->comboBoxBaudRate->currentText(), QString("9600"));
    QCOMPARE(page->comboBoxDataBits->currentText(), QString("8"));
    page->comboBoxFunction->setCurrentText("Transparent");
    page->comboBoxPartity->setCurrentText("Even");
    saveAndWait(page, "UART Save Config Success");
    RecordField::setTextAt(expected, 0, 32, "Transparent");
    RecordField::setInt32At(expected, 44, 2);
    QCOMPARE(readRecord(m_dvr, -1, cuartconfig::kCommand, cuartconfig::kRecordSize), expected);
}

void TestSystemPagesDevsim::ptz()
{
    openDevice(m_cam, 0);
    QByteArray expected = readRecord(m_cam, 0, CPTZConfig::kCommand, CPTZConfig::kRecordSize);
    QCOMPARE(expected.size(), CPTZConfig::kRecordSize);
    auto *page = openPage<CPTZConfig>(19);
    QVERIFY(page);
    QCOMPARE(items(page->ptz.protocol), (QStringList{"NONE", "PELCOD", "PELCOP"}));
    QCOMPARE(items(page->rs485.protocol), (QStringList{"NONE", "PELCOD", "PELCOP", "SAMSUNG"}));
    QCOMPARE(page->ptz.protocol->currentText(), QString("PELCOD"));
    QCOMPARE(page->ptz.address->text(), QString("1"));
    QCOMPARE(page->rs485.line->baudRate->currentText(), QString("9600"));
    page->rs485.protocol->setCurrentText("SAMSUNG");
    page->ptz.address->setText("7");
    saveAndWait(page, "PTZ Save Config Success");
    RecordField::setTextAt(expected, 10128, 32, "SAMSUNG");
    RecordField::setInt32At(expected, 3084 + 32, 7);
    QCOMPARE(readRecord(m_cam, 0, CPTZConfig::kCommand, CPTZConfig::kRecordSize), expected);
}

void TestSystemPagesDevsim::cameraParameters()
{
    openDevice(m_cam, 0);
    auto *page = openPage<CCameraParamConfig>(20);
    QVERIFY(page);
    QCOMPARE(items(page->comboBoxExposureMode),
             (QStringList{"Auto", "HandOper1/25", "HandOper1/50", "HandOper1/100", "HandOper1/200", "HandOper1/500",
                          "HandOper1/1000"}));
    QCOMPARE(page->lineEditExposureModeTimeLower->text(), QString("0.100"));
    QCOMPARE(page->lineEditExposureModeTimeUpper->text(), QString("40.000"));
    QVERIFY(items(page->comboBoxDayNightMode).contains("Smart alert"));
    QVERIFY(page->comboBoxClearFog->isVisible());
    QCOMPARE(page->lineEditAEReference->text(), QString("50"));
    page->comboBoxMirror->setCurrentText("ON");
    page->lineEditExposureModeTimeUpper->setText("60.0");
    saveAndWait(page, "Camera Save Config Success");
    const QByteArray stored = readRecord(m_cam, 0, CCameraParamConfig::kCommand, CCameraParamConfig::kRecordSize);
    QCOMPARE(RecordField::int32At(stored, 16904 + 44), 1);
    QCOMPARE(RecordField::int32At(stored, 16904 + 28), 60000);
    QCOMPARE(RecordField::int32At(stored, 22284), 40000); // the device holds the list sorted now
    QCOMPARE(RecordField::int32At(stored, 22284 + 20), 1000);
}

// The general settings: seeded zone, languages and standards shown; the
// clock left alone reaches the device no earlier than it was read.
void TestSystemPagesDevsim::system()
{
    openDevice(m_dvr, -1);
    const QByteArray seeded = readRecord(m_dvr, -1, CSystemConfig::kCommand, CSystemConfig::kRecordSize);
    QCOMPARE(seeded.size(), CSystemConfig::kRecordSize);
    auto *page = openPage<CSystemConfig>(33);
    QVERIFY(page);
    QCOMPARE(page->comboBoxTimeZone->currentText(), QString("[UTC+08:00]"));
    QCOMPARE(items(page->comboBoxLanguage), (QStringList{"English", "SimpChinese", "French"}));
    QCOMPARE(page->comboBoxLanguage->currentText(), QString("English"));
    QCOMPARE(items(page->comboBoxVideoStandard), (QStringList{"PAL", "NTSC", "SECAM"}));
    QCOMPARE(page->lineEditStandbyTime->text(), QString("10"));
    QCOMPARE(page->comboBoxDateSeparator->currentText(), QString("-"));
    QCOMPARE(QDateTime(page->dateEditDate->date(), page->timeEditTime->time(), Qt::UTC), clockIn(seeded));
    // The device's daylight-saving rule in its dialog, by week.
    QString shown = "no dialog";
    DeviceTest::whenModal<CDSTSettingDlg>([&](CDSTSettingDlg *dialog) {
        shown = dialog->rows[0].month->currentText() + " " + dialog->rows[0].weekOfMonth->currentText() + " "
            + dialog->rows[1].month->currentText();
        if (!KitTest::saveGalleryPicture(dialog, m_folder, "CDSTSettingDlg_devsim").isEmpty())
            shown = "no picture";
        dialog->reject();
    });
    page->onBtnDstSetting();
    QCOMPARE(shown, QString("March Last October"));
    page->lineEditStandbyTime->setText("25");
    page->comboBoxDateFormat->setCurrentText("DDMMYY");
    page->comboBoxVideoStandard->setCurrentText("NTSC");
    saveAndWait(page, "System Save Config Success");
    const QByteArray stored = readRecord(m_dvr, -1, CSystemConfig::kCommand, CSystemConfig::kRecordSize);
    QCOMPARE(RecordField::int32At(stored, 8732), 25);
    QCOMPARE(RecordField::int32At(stored, 8744), 2);
    QCOMPARE(RecordField::int32At(stored, 8736), 1);
    const qint64 advanced = clockIn(seeded).secsTo(clockIn(stored));
    QVERIFY2(advanced >= 0 && advanced < 600, qPrintable(QString::number(advanced)));
    QCOMPARE(stored.left(8620), seeded.left(8620));
}

// The recorder's version record as the device reports it.
void TestSystemPagesDevsim::versionInformation()
{
    openDevice(m_dvr, -1);
    m_container->onFunctionSelected(34);
    auto *page = qobject_cast<CSystemVersion *>(m_container->currentPage());
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled() && page->toolButtonOK->isEnabled(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(page->labelBuilTimeInfo->text(), QString("2026-11-20 09:30:15"), 30000);
    QCOMPARE(page->labelNatStatus->text(), QString("relay-1/Connected"));
    QCOMPARE(page->labelRecordChansInfo->text(), QString("4"));
    QCOMPARE(page->labelAlarmInChannels->text(), QString("2"));
    QCOMPARE(page->labelRunStatusInfo->text(), QString("25"));
    QCOMPARE(KitTest::saveGalleryPicture(m_container, m_folder, "CSystemVersion_devsim"), QString());
}

QTEST_MAIN(TestSystemPagesDevsim)
#include "TestSystemPagesDevsim.moc"
