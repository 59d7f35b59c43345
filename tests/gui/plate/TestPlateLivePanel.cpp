#include "CLPRLedShowWidget.h"
#include "CLPRPlateAreaSetDialog.h"
#include "CLPRRealPlayConfigWidget.h"
#include "CLprConfigDialog.h"
#include "DeviceTestSupport.h"
#include "PanelTransport.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>
#include <functional>

using namespace PlateTest;

namespace {

constexpr long kDevice = 7;
constexpr int kChannel = 2;
constexpr int kWindow = 3;

QByteArray lightBytes(int mode, int level)
{
    const char bytes[] = {char(mode), char(level), 0, 0};
    return QByteArray(bytes, sizeof bytes);
}

// A change of one of the light lists: the level list or the mode list, and the index chosen.
using LightStep = std::pair<bool, int>;

void capture(long device, int channel, const QString &path)
{
    emit CGlobalLogic::Instance()->capturePictureByPlateFunction(device, channel, -1, path);
}

} // namespace

// The plate live panel over a capturing transport: what it sends for each
// control, how it shows the camera's light and recognise mode, the LED show
// value it saves, the recognised plates it lists; and, for every plate
// page, that only answers of its own camera reach it.
class TestPlateLivePanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void builtPanelSendsNothing();
    void bindingReadsTheCamera();
    void videoResultsOfTheBoundWindow();
    void lightWrites_data();
    void lightWrites();
    void readLightIsShownNotSentBack_data();
    void readLightIsShownNotSentBack();
    void recognizeAndGate();
    void ledShowSave_data();
    void ledShowSave();
    void ledShowSameBytesAsTheEditor();
    void setAreaOpensTheDialogOnTheSnapshot();
    void lprConfigOpensTheDialogForTheCamera();
    void plateList_data();
    void plateList();
    void plateListKeepsTheNewest();
    void onlyOwnAnswers_data();
    void onlyOwnAnswers();

private:
    PanelTransport m_transport;
};

void TestPlateLivePanel::initTestCase()
{
    m_transport.windows.insert(kWindow, {kDevice, kChannel});
    m_transport.names.insert(kDevice, "Gate North");
    CDeviceConfigTransport::setInstance(&m_transport);
}

void TestPlateLivePanel::cleanupTestCase()
{
    CDeviceConfigTransport::setInstance(nullptr);
    CGlobalLogic::UnInstance();
}

void TestPlateLivePanel::init()
{
    m_transport.clear();
    m_transport.snapshots.clear();
    FancyMessageBox::showMessage(QStringLiteral("-"));
}

void TestPlateLivePanel::builtPanelSendsNothing()
{
    CLPRRealPlayConfigWidget panel(nullptr);
    QVERIFY(m_transport.requests().isEmpty());
    QCOMPARE(panel.objectName(), QString("BoxDialog_CLPRRealPlayConfigWidget"));
    QCOMPARE(panel.comboBoxLightMode->currentText(), QString("Close"));
    QVERIFY(!panel.comboBoxLightLevel->isEnabled());
    QCOMPARE(panel.comboBoxShowType->currentText(), QString("Free parking"));
    QCOMPARE(panel.labelData->text(), QString("Free parking"));
    QCOMPARE(panel.labelData2->text(), QString("ge"));
    QCOMPARE(panel.comboBoxLineNo->currentText(), QString("First Line"));
    QCOMPARE(panel.lineEditInterval->text(), QString("10"));
    QCOMPARE(panel.plateModel()->headerData(2, Qt::Horizontal).toString(), QString("Plate"));
}

void TestPlateLivePanel::bindingReadsTheCamera()
{
    CLPRRealPlayConfigWidget panel(nullptr);
    panel.setWindow(kWindow);
    QCOMPARE(panel.groupBoxIP->title(), QString("Gate North"));
    const QList<PlateTransport::Request> sent = m_transport.requests();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent[0].function, 0);
    QCOMPARE(sent[1].function, 4);
    for (const PlateTransport::Request &request : sent) {
        QVERIFY(!request.write);
        QCOMPARE(request.device, kDevice);
        QCOMPARE(request.channel, kChannel);
    }
    // A window that shows nothing: device and channel 0, no name.
    panel.setWindow(9);
    QCOMPARE(panel.deviceId(), 0L);
    QCOMPARE(panel.groupBoxIP->title(), QString("Unkown"));
}

void TestPlateLivePanel::videoResultsOfTheBoundWindow()
{
    CLPRRealPlayConfigWidget panel(nullptr);
    panel.setWindow(kWindow);
    m_transport.clear();
    emit CGlobalLogic::Instance()->closeVideoRsp(kWindow + 1);
    QCOMPARE(panel.deviceId(), kDevice);
    emit CGlobalLogic::Instance()->closeVideoRsp(kWindow);
    QCOMPARE(panel.deviceId(), 0L);
    QCOMPARE(panel.groupBoxIP->title(), QString("Unkown"));
    emit CGlobalLogic::Instance()->showVideoRsp(kWindow + 1, 0);
    QCOMPARE(panel.deviceId(), 0L);
    emit CGlobalLogic::Instance()->showVideoRsp(kWindow, 0);
    QCOMPARE(panel.deviceId(), kDevice);
    QCOMPARE(panel.channel(), kChannel);
    QCOMPARE(panel.groupBoxIP->title(), QString("Gate North"));
    QVERIFY(m_transport.requests().isEmpty());
}

void TestPlateLivePanel::lightWrites_data()
{
    QTest::addColumn<QList<LightStep>>("steps"); // (level list?, index)
    QTest::addColumn<QList<QByteArray>>("written");
    QTest::addColumn<bool>("levelEnabled");
    QTest::newRow("open") << QList<LightStep>{{false, 1}} << QList<QByteArray>{lightBytes(1, 1)} << true;
    QTest::newRow("open, then level 5") << QList<LightStep>{{false, 1}, {true, 4}}
                                        << QList<QByteArray>{lightBytes(1, 1), lightBytes(1, 5)} << true;
    QTest::newRow("level 10, then auto") << QList<LightStep>{{false, 1}, {true, 9}, {false, 2}}
                                         << QList<QByteArray>{lightBytes(1, 1), lightBytes(1, 10), lightBytes(2, 10)}
                                         << false;
    QTest::newRow("open, level 3, close") << QList<LightStep>{{false, 1}, {true, 2}, {false, 0}}
                                          << QList<QByteArray>{lightBytes(1, 1), lightBytes(1, 3), lightBytes(0, 3)}
                                          << false;
}

// Both lists write the level itself, 1-10, never a list position.
void TestPlateLivePanel::lightWrites()
{
    QFETCH(QList<LightStep>, steps);
    QFETCH(QList<QByteArray>, written);
    CLPRRealPlayConfigWidget panel(nullptr);
    panel.setWindow(kWindow);
    m_transport.clear();
    for (const auto &[levelList, index] : steps)
        (levelList ? panel.comboBoxLightLevel : panel.comboBoxLightMode)->setCurrentIndex(index);
    QList<QByteArray> sent;
    for (const PlateTransport::Request &request : m_transport.requests(LprFunction::LPRLightControl)) {
        QVERIFY(request.write);
        QCOMPARE(request.device, kDevice);
        sent << request.record;
    }
    QCOMPARE(sent, written);
    QTEST(panel.comboBoxLightLevel->isEnabled(), "levelEnabled");
}

void TestPlateLivePanel::readLightIsShownNotSentBack_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("levelEnabled");
    QTest::newRow("open at 7") << QByteArray("\x01\x07\xAA\xBB", 4) << 1 << "Open" << "7" << true;
    QTest::newRow("auto at 10") << lightBytes(2, 10) << 1 << "Auto Adjust" << "10" << false;
    QTest::newRow("level 0 leaves the level shown") << lightBytes(1, 0) << 1 << "Open" << "4" << true;
    QTest::newRow("failed read shows the record held") << lightBytes(2, 9) << 0 << "Open" << "4" << true;
}

// What the camera answers is shown; nothing is written back.
void TestPlateLivePanel::readLightIsShownNotSentBack()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, result);
    CLPRRealPlayConfigWidget panel(nullptr);
    panel.setWindow(kWindow);
    panel.comboBoxLightMode->setCurrentIndex(1);
    panel.comboBoxLightLevel->setCurrentIndex(3);
    m_transport.clear();
    answerRead(kDevice, kChannel, LprFunction::LPRLightControl, answer, result);
    QTEST(panel.comboBoxLightMode->currentText(), "mode");
    QTEST(panel.comboBoxLightLevel->currentText(), "level");
    QTEST(panel.comboBoxLightLevel->isEnabled(), "levelEnabled");
    QVERIFY(m_transport.requests().isEmpty());
    // The next change sends the read bytes it does not set along.
    if (result > 0) {
        panel.comboBoxRecognizeMode->setCurrentIndex(1);
        panel.comboBoxLightMode->setCurrentIndex(panel.comboBoxLightMode->currentIndex() == 0 ? 1 : 0);
        QCOMPARE(m_transport.requests(LprFunction::LPRLightControl).last().record.mid(2), answer.mid(2));
    }
}

void TestPlateLivePanel::recognizeAndGate()
{
    CLPRRealPlayConfigWidget panel(nullptr);
    panel.setWindow(kWindow);
    answerRead(kDevice, kChannel, LprFunction::LPRRecognizeMode, QByteArray("\x02\x10\x20\x30", 4), 1);
    QCOMPARE(panel.comboBoxRecognizeMode->currentText(), QString("Auto"));
    m_transport.clear();
    panel.comboBoxRecognizeMode->setCurrentIndex(1);
    panel.toolButtonRecognize->click();
    panel.toolButtonOpenGate->click();
    const QList<PlateTransport::Request> sent = m_transport.requests();
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent[0].function, 4);
    QCOMPARE(sent[0].record, QByteArray("\x01\x10\x20\x30", 4));
    QCOMPARE(sent[1].function, 1);
    QCOMPARE(sent[1].record, QByteArray("\x01", 1));
    QCOMPARE(sent[2].function, 11);
    QCOMPARE(sent[2].record, QByteArray("\x01\x00\x00\x00\x00\x00\x00\x00", 8));
    for (const PlateTransport::Request &request : sent)
        QVERIFY(request.write && request.device == kDevice && request.channel == kChannel);
    answerWrite(kDevice, kChannel, LprFunction::LPROpenGateConfig, 0);
    QCOMPARE(toast(), QString("Open Gate Config Failed"));
    answerWrite(kDevice, kChannel, LprFunction::LPROpenGateConfig, 1);
    QCOMPARE(toast(), QString("Open Gate Config Success"));
}

void TestPlateLivePanel::ledShowSave_data()
{
    QTest::addColumn<int>("showType");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QByteArray>("written"); // empty: refused
    QTest::addColumn<QString>("shown");
    QTest::newRow("as built") << 0 << 0 << "10" << "" << QByteArray("\x00\x01\x0A\x00\x00\x00\x00\x00", 8) << "-";
    QTest::newRow("amount on line 2") << 1 << 1 << "255" << "1000"
                                      << QByteArray("\x01\x02\xFF\x00\xE8\x03\x00\x00", 8) << "-";
    QTest::newRow("data not a number") << 0 << 1 << "0" << "ten" << QByteArray("\x00\x02\x00\x00\x00\x00\x00\x00", 8)
                                       << "-";
    QTest::newRow("interval 300") << 0 << 0 << "300" << "5" << QByteArray() << "The interval is 0-255 seconds.";
    QTest::newRow("no show type") << -1 << 0 << "10" << "5" << QByteArray()
                                  << "Please choose the show type and the line.";
}

void TestPlateLivePanel::ledShowSave()
{
    QFETCH(int, showType);
    QFETCH(int, line);
    QFETCH(QString, interval);
    QFETCH(QString, data);
    QFETCH(QByteArray, written);
    CLPRRealPlayConfigWidget panel(nullptr);
    panel.setWindow(kWindow);
    m_transport.clear();
    panel.comboBoxShowType->setCurrentIndex(showType);
    panel.comboBoxLineNo->setCurrentIndex(line);
    panel.lineEditInterval->clear();
    QTest::keyClicks(panel.lineEditInterval, interval);
    panel.lineEditData->setText(data);
    panel.toolButtonSave->click();
    const QList<PlateTransport::Request> sent = m_transport.requests(LprFunction::LPRLedShowConfig);
    QCOMPARE(sent.size(), written.isEmpty() ? 0 : 1);
    if (!written.isEmpty())
        QCOMPARE(sent.last().record, written);
    QTEST(toast(), "shown");
    if (!written.isEmpty()) {
        answerWrite(kDevice, kChannel, LprFunction::LPRLedShowConfig, 1);
        QCOMPARE(toast(), QString("Set Led Show Config Success"));
    }
}

// The editor's Apply and the panel's Save fill the record alike.
void TestPlateLivePanel::ledShowSameBytesAsTheEditor()
{
    CLPRRealPlayConfigWidget panel(nullptr);
    panel.setWindow(kWindow);
    CLPRLedShowWidget editor(nullptr);
    editor.setDevice(kDevice, kChannel);
    panel.comboBoxShowType->setCurrentIndex(1);
    editor.comboBoxShowType->setCurrentIndex(1);
    panel.comboBoxLineNo->setCurrentIndex(1);
    editor.comboBoxLineNo->setCurrentIndex(1);
    panel.lineEditInterval->setText("42");
    editor.lineEditInterval->setText("42");
    panel.lineEditData->setText("-7");
    editor.lineEditData->setText("-7");
    m_transport.clear();
    panel.toolButtonSave->click();
    editor.toolButtonApply->click();
    const QList<PlateTransport::Request> sent = m_transport.requests(LprFunction::LPRLedShowConfig);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent[0].record, sent[1].record);
    QCOMPARE(sent[0].record, QByteArray("\x01\x02\x2A\x00\xF9\xFF\xFF\xFF", 8));
}

void TestPlateLivePanel::setAreaOpensTheDialogOnTheSnapshot()
{
    CLPRRealPlayConfigWidget panel(nullptr);
    panel.setWindow(kWindow);
    panel.toolButtonSetArea->click();
    QCOMPARE(m_transport.snapshots, (QList<std::pair<long, int>>{{kDevice, kChannel}}));
    m_transport.clear();
    QString shownPath;
    DeviceTest::whenModal<CLPRPlateAreaSetDialog>([&](CLPRPlateAreaSetDialog *dialog) {
        shownPath = dialog->picturePath();
        dialog->toolButtonCancel->click();
    });
    capture(kDevice, kChannel, "/tmp/snapshots/cam7_2.jpg");
    QCOMPARE(shownPath, QString("/tmp/snapshots/cam7_2.jpg"));
    QVERIFY(panel.areaDialog());
    QCOMPARE(panel.areaDialog()->parent(), &panel);
    // The dialog's show read the camera's plate record.
    const QList<PlateTransport::Request> reads = m_transport.requests(LprFunction::LPRAreaSetConfig);
    QCOMPARE(reads.size(), 1);
    QCOMPARE(reads[0].device, kDevice);
    QCOMPARE(reads[0].channel, kChannel);
}

void TestPlateLivePanel::lprConfigOpensTheDialogForTheCamera()
{
    CLPRRealPlayConfigWidget panel(nullptr);
    panel.setWindow(kWindow);
    bool shown = false;
    DeviceTest::whenModal<CLprConfigDialog>([&](CLprConfigDialog *dialog) {
        shown = true;
        dialog->reject();
    });
    panel.toolButtonLedConfig->click();
    QVERIFY(shown);
    QVERIFY(panel.configDialog());
    QCOMPARE(panel.configDialog()->parent(), &panel);
    // Its tabs read from the panel's camera.
    for (const PlateTransport::Request &request : m_transport.requests())
        QVERIFY(request.device == kDevice && (request.channel == kChannel || request.function == 7));
}

void TestPlateLivePanel::plateList_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<long>("device");
    QTest::addColumn<QStringList>("row");
    QTest::newRow("in a folder") << "/data/pictures/a_b_20240102030405006_X123.jpg" << kDevice
                                 << QStringList{"Gate North", "2024-01-02 03:04:05", "X123"};
    QTest::newRow("no folder") << "cam_1_20231231235959999_京A12345.bmp" << kDevice
                               << QStringList{"Gate North", "2023-12-31 23:59:59", "京A12345"};
    QTest::newRow("time that does not parse") << "a_b_2024xx_X9.jpg" << kDevice << QStringList{"Gate North", "", "X9"};
    QTest::newRow("unknown camera, short name") << "/p/plate.jpg" << 99L << QStringList{"Unkown", "", ""};
}

void TestPlateLivePanel::plateList()
{
    QFETCH(QString, path);
    QFETCH(long, device);
    QFETCH(QStringList, row);
    CLPRRealPlayConfigWidget panel(nullptr);
    panel.addPlateInfo(kDevice, "a_b_20200101000000000_FIRST.jpg");
    panel.addPlateInfo(device, path);
    QCOMPARE(panel.plateModel()->rowCount(), 2);
    QStringList shown;
    for (int column = 0; column < 3; ++column) {
        shown << panel.plateModel()->item(0, column)->text();
        QCOMPARE(panel.plateModel()->item(0, column)->textAlignment(), Qt::AlignCenter);
    }
    QCOMPARE(shown, row);
    QCOMPARE(panel.plateModel()->item(1, 2)->text(), QString("FIRST"));
}

void TestPlateLivePanel::plateListKeepsTheNewest()
{
    CLPRRealPlayConfigWidget panel(nullptr);
    for (int plate = 1; plate <= 1001; ++plate)
        panel.addPlateInfo(kDevice, QString("a_b_20240102030405006_P%1.jpg").arg(plate));
    QCOMPARE(panel.plateModel()->rowCount(), CLPRRealPlayConfigWidget::kMaxPlateRows);
    QCOMPARE(panel.plateModel()->item(0, 2)->text(), QString("P1001"));
    QCOMPARE(panel.plateModel()->item(999, 2)->text(), QString("P2"));
}

void TestPlateLivePanel::onlyOwnAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<long>("device");
    QTest::addColumn<int>("channel");
    const QStringList answers{"area dialog read", "area dialog write", "LED editor read", "LED editor write",
                              "panel light read", "panel recognise read", "panel LED write", "panel gate write",
                              "panel snapshot"};
    for (const QString &answer : answers) {
        QTest::newRow(qPrintable(answer + ", other camera")) << answer << kDevice + 1 << kChannel;
        QTest::newRow(qPrintable(answer + ", other channel")) << answer << kDevice << kChannel + 1;
    }
}

// One camera's answer reaches no page of another camera or channel: no
// toast, no refill, no write-back, no dialog; the same answer for the
// page's own camera does.
void TestPlateLivePanel::onlyOwnAnswers()
{
    QFETCH(QString, answer);
    QFETCH(long, device);
    QFETCH(int, channel);
    CLPRRealPlayConfigWidget panel(nullptr);
    panel.setWindow(kWindow);
    CLPRPlateAreaSetDialog dialog(nullptr);
    dialog.setDevice(kDevice, kChannel);
    dialog.show();
    CLPRLedShowWidget editor(nullptr);
    editor.setDevice(kDevice, kChannel);
    PLATE_CHECK_ALARM_CONFIG_INFO plate{};
    PlateAreaConfig block{};
    block.province = 2;
    block.city = 16;
    std::memcpy(plate.bytes + PLATE_AREA_CONFIG_OFFSET, &block, sizeof block);
    const LPRLedShowConfig led{1, 2, 20, 0, 5};
    bool dialogOpened = false;

    const QMap<QString, std::function<void(long, int)>> deliver{
        {"area dialog read",
         [&](long d, int c) { answerRead(d, c, LprFunction::LPRAreaSetConfig, bytesOf(plate), 1); }},
        {"area dialog write", [&](long d, int c) { answerWrite(d, c, LprFunction::LPRAreaSetConfig, 1); }},
        {"LED editor read", [&](long d, int c) { answerRead(d, c, LprFunction::LPRLedShowConfig, bytesOf(led), 1); }},
        {"LED editor write", [&](long d, int c) { answerWrite(d, c, LprFunction::LPRLedShowConfig, 0); }},
        {"panel light read",
         [&](long d, int c) { answerRead(d, c, LprFunction::LPRLightControl, lightBytes(1, 6), 1); }},
        {"panel recognise read",
         [&](long d, int c) { answerRead(d, c, LprFunction::LPRRecognizeMode, QByteArray("\x02\0\0\0", 4), 1); }},
        {"panel LED write", [&](long d, int c) { answerWrite(d, c, LprFunction::LPRLedShowConfig, 1); }},
        {"panel gate write", [&](long d, int c) { answerWrite(d, c, LprFunction::LPROpenGateConfig, 1); }},
        {"panel snapshot",
         [&](long d, int c) {
             DeviceTest::whenModal<CLPRPlateAreaSetDialog>([&](CLPRPlateAreaSetDialog *opened) {
                 dialogOpened = true;
                 opened->reject();
             });
             capture(d, c, "/tmp/snapshot.jpg");
         }},
    };
    const auto state = [&] {
        return QStringList{toast(),
                           dialog.labellabelLicensePlatePrefixShow->text(),
                           QString::number(dialog.isVisible()),
                           editor.comboBoxShowType->currentText(),
                           panel.comboBoxLightMode->currentText(),
                           panel.comboBoxLightLevel->currentText(),
                           panel.comboBoxRecognizeMode->currentText(),
                           QString::number(dialogOpened)};
    };
    m_transport.clear();
    const QStringList before = state();
    if (answer == "panel snapshot") {
        // No exec() starts: end the wait for a dialog at once.
        capture(device, channel, "/tmp/snapshot.jpg");
        QVERIFY(!panel.areaDialog());
    } else {
        deliver[answer](device, channel);
    }
    QCOMPARE(state(), before);
    QVERIFY(m_transport.requests().isEmpty());
    deliver[answer](kDevice, kChannel);
    QVERIFY2(state() != before, qPrintable(answer));
}

QTEST_MAIN(TestPlateLivePanel)
#include "TestPlateLivePanel.moc"
