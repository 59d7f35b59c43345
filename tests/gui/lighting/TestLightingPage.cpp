#include "BallastLook.h"
#include "CBallastChannelSetWidget.h"
#include "CBallastConfigWidget.h"
#include "CBallastSetWidget.h"
#include "CLightControlDialog.h"
#include "ChannelName.h"
#include "DeviceTestSupport.h"
#include "LightingTestSupport.h"
#include "ManualClock.h"
#include "TestAppDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace LightingTest;

namespace {

constexpr long kDevice = 7;
constexpr long kOtherDevice = 8;

template <typename T = QWidget>
T *part(const QWidget *parent, const char *formName)
{
    return qobject_cast<T *>(BallastLook::formWidget(parent, QString::fromLatin1(formName)));
}

QString textOf(const QWidget *parent, const char *formName) { return part<QLabel>(parent, formName)->text(); }

// Every channel's power in hundredths, the order the pages show them.
QList<int> channelPowers(const Tavrin_EBM_CfgAll &all)
{
    QList<int> powers;
    for (const Tavrin_EBM_Cfg &channel : all.channels)
        powers << channel.power;
    return powers;
}

} // namespace

Q_DECLARE_METATYPE(Tavrin_EBM_Cfg)

// The lighting page, its channel widgets and the light control dialog over
// a transport that captures what they send; answers reach the page through
// the gateway's host callback, as the core library delivers them. The PC
// clock stands at 2026-01-05 08:00; the controller's fixture clock is 08:30.
class TestLightingPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void bindingReadsTheConfiguration();
    void channelChangeWritesExactBytes_data();
    void channelChangeWritesExactBytes();
    void writeAnswers();
    void failedOrShortReads();
    void answersOfAnotherDeviceChangeNothing_data();
    void answersOfAnotherDeviceChangeNothing();
    void statusShowsSensors_data();
    void statusShowsSensors();
    void disconnectClearsThePanel();
    void pollerStartsAndStopsWithoutWaiting();
    void powerDisplayAndGearSelection_data();
    void powerDisplayAndGearSelection();
    void modeDisplay_data();
    void modeDisplay();
    void dialogTemperatureUnits();
    void dialogChecksStayExclusive();

private:
    // A page bound to kDevice with the fixture configuration read.
    std::unique_ptr<CBallastSetWidget> boundPage(const Tavrin_EBM_CfgAll &configuration = configurationFixture());

    TestAppDir m_appDir;
    ManualClock m_clock{QDateTime(QDate(2026, 1, 5), QTime(8, 0))};
    CapturingTransport m_transport;
};

void TestLightingPage::initTestCase()
{
    Clock::install(&m_clock);
    CDeviceConfigTransport::setInstance(&m_transport);
    CGlobalLogic::Instance();
    Tavrin_DeviceInfo recorder;
    recorder.ID = int(kDevice);
    recorder.Vendor = 0;
    m_transport.addDevice(recorder);
}

void TestLightingPage::init()
{
    m_transport.clear();
    m_transport.holdStatusReads(false);
    FancyMessageBox::Instance()->setText(QString());
}

void TestLightingPage::cleanupTestCase()
{
    CDeviceConfigTransport::setInstance(nullptr);
    CGlobalLogic::UnInstance();
    Clock::install(nullptr);
}

std::unique_ptr<CBallastSetWidget> TestLightingPage::boundPage(const Tavrin_EBM_CfgAll &configuration)
{
    auto page = std::make_unique<CBallastSetWidget>(nullptr);
    page->deviceChanged(kDevice, -1);
    answerRead(kDevice, kBallastConfigCommand, bytesOf(configuration), 1);
    return page;
}

void TestLightingPage::bindingReadsTheConfiguration()
{
    CBallastConfigWidget page(nullptr);
    CBallastSetWidget *panel = page.setWidget();
    page.onBindDeviceChannel(kDevice, -1);
    QCOMPARE(m_transport.reads(kBallastConfigCommand).size(), 1);
    const CapturingTransport::Request read = m_transport.reads(kBallastConfigCommand).first();
    QCOMPARE(read.device, kDevice);
    QCOMPARE(read.channel, -1);
    QCOMPARE(read.bytes.size(), 516);
    const auto request = recordOf<Tavrin_EBM_CfgAll>(read.bytes);
    QCOMPARE(request.channelIndex, -1);
    QCOMPARE(int(request.requestFlag), 1);
    QVERIFY(!panel->loadingOverlay()->isHidden());

    answerRead(kDevice, kBallastConfigCommand, bytesOf(configurationFixture()), 1);
    QVERIFY(panel->loadingOverlay()->isHidden());
    QCOMPARE(textOf(panel, "label_Version"), QStringLiteral("V1.23"));
    QCOMPARE(bytesOf(panel->configuration()), bytesOf(configurationFixture()));
    QCOMPARE(textOf(panel->channelWidget(2), "label_title"), QStringLiteral("Lamp 3"));
    QCOMPARE(textOf(panel->channelWidget(0), "label_status"), QStringLiteral("75 %"));
    QCOMPARE(textOf(panel->channelWidget(0), "label_bootTime"), QStringLiteral("18:30"));
    // The controller's clock runs half an hour ahead of the PC's.
    QCOMPARE(panel->clockOffset(), 1800);
    panel->timerUpdate();
    QCOMPARE(textOf(panel, "label_time"), QStringLiteral("2026-01-05 08:30"));
    // Clicking the bound device again reads it again.
    page.onBindDeviceChannel(kDevice, -1);
    QCOMPARE(m_transport.reads(kBallastConfigCommand).size(), 2);
}

void TestLightingPage::channelChangeWritesExactBytes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("fixturePower");
    QTest::addColumn<Tavrin_EBM_Cfg>("written");
    QTest::addColumn<int>("requestFlag");

    const Tavrin_EBM_CfgAll fixture = configurationFixture();
    Tavrin_EBM_Cfg gearC = fixture.channels[1];
    gearC.power = 5000;
    QTest::newRow("gear C") << 1 << "btnC" << 7500 << gearC << 1;
    Tavrin_EBM_Cfg off = fixture.channels[2];
    off.power = 0;
    QTest::newRow("OFF") << 2 << "btnOpen" << 7500 << off << 1;
    Tavrin_EBM_Cfg settings = fixture.channels[0];
    ChannelName::encode(settings.name, QStringLiteral("北门灯"));
    settings.onHour = 19;
    settings.onMinute = 45;
    QTest::newRow("dialog settings") << 0 << "btnSet" << 7500 << settings << 0;
    // Showing an off lamp puts the slider at gear D; the lamp must stay off.
    Tavrin_EBM_Cfg stillOff = fixture.channels[3];
    stillOff.power = 0;
    ChannelName::encode(stillOff.name, QStringLiteral("北门灯"));
    stillOff.onHour = 19;
    stillOff.onMinute = 45;
    QTest::newRow("dialog keeps an off lamp off") << 3 << "btnSet" << 0 << stillOff << 0;
}

void TestLightingPage::channelChangeWritesExactBytes()
{
    QFETCH(int, index);
    QFETCH(QString, action);
    QFETCH(int, fixturePower);
    QFETCH(Tavrin_EBM_Cfg, written);
    QFETCH(int, requestFlag);
    Tavrin_EBM_CfgAll fixture = configurationFixture();
    fixture.channels[index].power = fixturePower;
    auto page = boundPage(fixture);
    CBallastChannelSetWidget *channel = page->channelWidget(index);

    part<QToolButton>(channel, action.toLatin1().constData())->click();
    if (action == "btnSet") {
        // Set re-reads the channel; its answer opens the dialog on the fresh record.
        QTRY_COMPARE_WITH_TIMEOUT(m_transport.reads(kBallastConfigCommand).size(), 2, 30000);
        QCOMPARE(recordOf<Tavrin_EBM_CfgAll>(m_transport.reads(kBallastConfigCommand).last().bytes).channelIndex,
                 index);
        DeviceTest::whenModal<CLightControlDialog>([](CLightControlDialog *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_CName"))->setText(QStringLiteral("北门灯"));
            dialog->findChildren<QTimeEdit *>(QStringLiteral("TIMEEDIT")).at(0)->setTime(QTime(19, 45));
            dialog->findChild<QToolButton *>(QStringLiteral("BtnSet"))->click();
        });
        answerRead(kDevice, kBallastConfigCommand, bytesOf(fixture), 1);
    }

    QTRY_COMPARE_WITH_TIMEOUT(m_transport.saves().size(), 1, 30000);
    const CapturingTransport::Request save = m_transport.saves().first();
    QCOMPARE(save.device, kDevice);
    QCOMPARE(save.channel, -1);
    QCOMPARE(save.command, kBallastConfigCommand);
    Tavrin_EBM_CfgAll expected = fixture;
    expected.channels[index] = written;
    expected.channelIndex = index;
    expected.requestFlag = uint8_t(requestFlag);
    // The controller's clock as read: PC time plus the offset the read gave.
    expected.clockYear = 26;
    expected.clockMonth = 1;
    expected.clockDay = 5;
    expected.clockHour = 8;
    expected.clockMinute = 30;
    QCOMPARE(save.bytes.size(), 516);
    QCOMPARE(save.bytes.mid(104 + 96 * index, 96), bytesOf(written));
    QCOMPARE(save.bytes, bytesOf(expected));
}

void TestLightingPage::writeAnswers()
{
    auto page = boundPage();
    part<QToolButton>(page->channelWidget(1), "btnA")->click();
    QCOMPARE(m_transport.saves().size(), 1);
    answerWrite(kDevice, kBallastConfigCommand, 1);
    QCOMPARE(toast(), QStringLiteral("Save Success !"));
    // After a single channel's change that channel is read again.
    const auto reads = m_transport.reads(kBallastConfigCommand);
    QCOMPARE(reads.size(), 2);
    QCOMPARE(recordOf<Tavrin_EBM_CfgAll>(reads.last().bytes).channelIndex, 1);

    answerWrite(kDevice, kBallastConfigCommand, -25);
    QCOMPARE(toast(), QStringLiteral("Save Fail nRet=-25"));
    QCOMPARE(m_transport.reads(kBallastConfigCommand).size(), 2);
    // Another command's answer is not this page's.
    FancyMessageBox::Instance()->setText(QString());
    answerWrite(kDevice, 12, 1);
    QCOMPARE(toast(), QString());
}

void TestLightingPage::failedOrShortReads()
{
    auto page = boundPage();
    page->refreshChannel(0);
    QVERIFY(!page->loadingOverlay()->isHidden());
    answerRead(kDevice, kBallastConfigCommand, QByteArray(), 0);
    QVERIFY(page->loadingOverlay()->isHidden());
    QCOMPARE(toast(), QStringLiteral("Get Fail nRet=0"));
    QCOMPARE(bytesOf(page->configuration()).mid(104), bytesOf(configurationFixture()).mid(104));
    // A record cut short is a failed read too: nothing of it is taken.
    Tavrin_EBM_CfgAll changed = configurationFixture();
    changed.channels[0].power = 100;
    answerRead(kDevice, kBallastConfigCommand, bytesOf(changed).left(300), 1);
    QCOMPARE(toast(), QStringLiteral("Get Fail nRet=1"));
    QCOMPARE(channelPowers(page->configuration()), channelPowers(configurationFixture()));
}

void TestLightingPage::answersOfAnotherDeviceChangeNothing_data()
{
    QTest::addColumn<int>("kind"); // 0 read answer, 1 write answer
    QTest::addColumn<int>("command");
    QTest::newRow("configuration") << 0 << kBallastConfigCommand;
    QTest::newRow("status") << 0 << kBallastStatusCommand;
    QTest::newRow("write") << 1 << kBallastConfigCommand;
}

void TestLightingPage::answersOfAnotherDeviceChangeNothing()
{
    QFETCH(int, kind);
    QFETCH(int, command);
    auto page = boundPage();
    part<QToolButton>(page->channelWidget(1), "btnD")->click();
    const QByteArray configuration = bytesOf(page->configuration());
    const QByteArray status = bytesOf(page->status());
    const int reads = m_transport.reads(kBallastConfigCommand).size();
    FancyMessageBox::Instance()->setText(QString());

    Tavrin_EBM_CfgAll foreign = configurationFixture();
    foreign.version[0] = '9';
    foreign.channels[1].power = 10000;
    foreign.clockHour = 20;
    Tavrin_EBMSensorInfo foreignStatus = statusFixture();
    foreignStatus.temp1 = 99;
    if (kind == 1)
        answerWrite(kOtherDevice, command, 1);
    else
        answerRead(kOtherDevice, command,
                   command == kBallastConfigCommand ? bytesOf(foreign) : bytesOf(foreignStatus), 1);

    QCOMPARE(bytesOf(page->configuration()), configuration);
    QCOMPARE(bytesOf(page->status()), status);
    QCOMPARE(page->clockOffset(), 1800);
    QCOMPARE(textOf(page.get(), "label_Version"), QStringLiteral("V1.23"));
    QCOMPARE(textOf(page.get(), "label_temp1"), QStringLiteral(" NC"));
    QCOMPARE(textOf(page->channelWidget(1), "label_status"), QStringLiteral("20 %"));
    QCOMPARE(m_transport.reads(kBallastConfigCommand).size(), reads);
    QCOMPARE(toast(), QString());
}

void TestLightingPage::statusShowsSensors_data()
{
    QTest::addColumn<int>("missing");  // index of the sensor without a reading, or -1
    QTest::addColumn<int>("mode0");    // channel 1's mode word
    QTest::addColumn<int>("rs485");
    QTest::addColumn<QStringList>("values"); // temp1, temp2, illum1, illum2, humidity
    QTest::addColumn<QString>("temperatureUnit");
    QTest::newRow("all readings") << -1 << 6 << 1 << QStringList{"21 ", "23 ", "420 ", "380 ", "56 "} << "C";
    QTest::newRow("no second temperature") << 1 << 6 << 1 << QStringList{"21 ", " NC", "420 ", "380 ", "56 "} << "C";
    QTest::newRow("no humidity") << 4 << 6 << 1 << QStringList{"21 ", "23 ", "420 ", "380 ", " NC"} << "C";
    QTest::newRow("Fahrenheit channel") << -1 << 22 << 0 << QStringList{"70 ", "73 ", "420 ", "380 ", "56 "} << "F";
    QTest::newRow("255 is no Fahrenheit") << 2 << 255 << 1 << QStringList{"21 ", "23 ", " NC", "380 ", "56 "} << "C";
}

void TestLightingPage::statusShowsSensors()
{
    QFETCH(int, missing);
    QFETCH(int, mode0);
    QFETCH(int, rs485);
    QFETCH(QStringList, values);
    QFETCH(QString, temperatureUnit);
    auto page = boundPage();
    Tavrin_EBMSensorInfo status = statusFixture();
    int32_t *sensors[] = {&status.temp1, &status.temp2, &status.illum1, &status.illum2, &status.humidity};
    if (missing >= 0)
        *sensors[missing] = kBallastNoReading;
    status.mode[0] = mode0;
    status.rs485Ok = uint8_t(rs485);
    answerRead(kDevice, kBallastStatusCommand, bytesOf(status), 1);

    const char *valueNames[] = {"label_temp1", "label_temp2", "label_ill1", "label_ill2", "label_humidity"};
    const char *unitNames[] = {"label_temp_1", "label_temp_2", "label_ill_1", "label_ill_2", "label_hum_1"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(textOf(page.get(), valueNames[i]), values.at(i));
        QCOMPARE(part(page.get(), unitNames[i])->isHidden(), i == missing);
    }
    QCOMPARE(textOf(page.get(), "label_temp_1"), temperatureUnit);
    QCOMPARE(part(page.get(), "label_485Status")->isHidden(), rs485 != 0);
    QCOMPARE(textOf(page.get(), "label_485Status"), rs485 ? QStringLiteral("485Normal") : QStringLiteral("485Abnormal"));
    // The status clock (08:31) moves the offset; the channels show their part.
    QCOMPARE(page->clockOffset(), 1860);
    QCOMPARE(textOf(page->channelWidget(1), "label_status"), QStringLiteral("50 %"));

    // A failed status answer changes nothing on screen.
    Tavrin_EBMSensorInfo failed = statusFixture();
    failed.temp1 = 5;
    answerRead(kDevice, kBallastStatusCommand, bytesOf(failed), 0);
    QCOMPARE(textOf(page.get(), "label_temp1"), values.at(0));
}

void TestLightingPage::disconnectClearsThePanel()
{
    auto page = boundPage();
    answerRead(kDevice, kBallastStatusCommand, bytesOf(statusFixture()), 1);
    QCOMPARE(textOf(page.get(), "label_temp1"), QStringLiteral("21 "));
    page->deviceChanged(0, -1);
    QCOMPARE(toast(), QStringLiteral("Device Disconnected"));
    QCOMPARE(textOf(page.get(), "label_temp1"), QStringLiteral(" NC"));
    QCOMPARE(textOf(page->channelWidget(0), "label_status"), QStringLiteral("OFF"));
    QCOMPARE(textOf(page->channelWidget(0), "label_runstatus"), QString());
    // A late answer of the former device does not refill the cleared panel.
    answerRead(kDevice, kBallastConfigCommand, bytesOf(configurationFixture()), 1);
    QCOMPARE(bytesOf(page->configuration()), bytesOf(Tavrin_EBM_CfgAll()));
}

void TestLightingPage::pollerStartsAndStopsWithoutWaiting()
{
    CBallastSetWidget page(nullptr);
    page.deviceChanged(kDevice, -1);
    QVERIFY(!page.isPolling());
    m_transport.holdStatusReads(true);
    page.startStatusThread();
    QTRY_COMPARE_WITH_TIMEOUT(m_transport.reads(kBallastStatusCommand).size(), 1, 30000);
    const CapturingTransport::Request poll = m_transport.reads(kBallastStatusCommand).first();
    QCOMPARE(poll.device, kDevice);
    QCOMPARE(poll.channel, -1);
    QCOMPARE(poll.bytes.size(), 168);

    // The poller is inside a slow request: stopping returns at once.
    page.stopStatusThread();
    QVERIFY(page.isPolling());
    // Started again before it saw the flag, the same poller goes on.
    page.startStatusThread();
    m_transport.holdStatusReads(false);
    m_transport.releaseStatusRead();
    // The next round comes when the poller's clock has moved on by its interval.
    const auto pollsAfterClockMoves = [this](int polls) {
        return QTest::qWaitFor([&] {
            m_clock.advanceMs(500);
            return m_transport.reads(kBallastStatusCommand).size() >= polls;
        });
    };
    QVERIFY(pollsAfterClockMoves(2));

    // Asleep until the next round, it ends on the flag alone.
    page.stopStatusThread();
    QTRY_VERIFY_WITH_TIMEOUT(!page.isPolling(), 30000);
    const int polls = m_transport.reads(kBallastStatusCommand).size();
    page.startStatusThread();
    QTRY_COMPARE_WITH_TIMEOUT(m_transport.reads(kBallastStatusCommand).size(), polls + 1, 30000);
    QVERIFY(pollsAfterClockMoves(polls + 2));
    page.stopStatusThread();
    QTRY_VERIFY_WITH_TIMEOUT(!page.isPolling(), 30000);

    // Showing the records of a configuration read starts polling again.
    answerRead(kDevice, kBallastConfigCommand, bytesOf(configurationFixture()), 1);
    QTRY_VERIFY_WITH_TIMEOUT(page.isPolling(), 30000);
}

void TestLightingPage::powerDisplayAndGearSelection_data()
{
    QTest::addColumn<QList<int>>("gears");
    QTest::addColumn<int>("power");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("checked"); // the one checked button, or empty
    QTest::addColumn<QString>("sliderText");
    const QList<int> gears{100, 75, 50, 20};
    QTest::newRow("gear B") << gears << 7500 << "75 %" << "btnB" << "75 %";
    QTest::newRow("hundredths cut") << gears << 2099 << "20 %" << "btnD" << "20 %";
    QTest::newRow("between gears") << gears << 3300 << "33 %" << "" << "33 %";
    QTest::newRow("equal gears check the first") << QList<int>{100, 50, 50, 20} << 5000 << "50 %" << "btnB" << "50 %";
    QTest::newRow("0 is off") << gears << 0 << "OFF" << "btnOpen" << "0 %";
    QTest::newRow("255 is off") << gears << 255 << "OFF" << "btnOpen" << "0 %";
}

void TestLightingPage::powerDisplayAndGearSelection()
{
    QFETCH(QList<int>, gears);
    QFETCH(int, power);
    QFETCH(QString, status);
    QFETCH(QString, checked);
    QFETCH(QString, sliderText);
    CBallastChannelSetWidget channel(nullptr, 2);
    Tavrin_EBM_Cfg record = channelFixture(1, 2);
    record.gearA = gears[0];
    record.gearB = gears[1];
    record.gearC = gears[2];
    record.gearD = gears[3];
    record.power = power;
    channel.updateDevInfo(record);
    QCOMPARE(textOf(&channel, "label_status"), status);
    QCOMPARE(textOf(&channel, "label_14"), sliderText);
    for (const char *name : {"btnA", "btnB", "btnC", "btnD", "btnOpen"})
        QCOMPARE(part<QToolButton>(&channel, name)->isChecked(), checked == QLatin1String(name));
    // The slider runs from gear D to gear A.
    const auto *slider = part<QSlider>(&channel, "horizontalSlider");
    QCOMPARE(slider->minimum(), gears[3]);
    QCOMPARE(slider->maximum(), gears[0]);

    // Moving the slider shows and stores the power; releasing sends it.
    QSignalSpy sent(&channel, &CBallastChannelSetWidget::ballastCfgChange);
    part<QSlider>(&channel, "horizontalSlider")->setValue(50);
    QCOMPARE(textOf(&channel, "label_status"), QStringLiteral("50 %"));
    QVERIFY(part<QToolButton>(&channel, gears[1] == 50 ? "btnB" : "btnC")->isChecked());
    QCOMPARE(sent.size(), 0);
    emit part<QSlider>(&channel, "horizontalSlider")->sliderReleased();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().at(0).value<Tavrin_EBM_Cfg *>()->power, 5000);
    QCOMPARE(sent.first().at(3).toInt(), 1);

    // The same power from the status, after the lamp ran at gear A: the
    // slider's move to its end must not show as a power of its own.
    record.power = 10000;
    channel.updateDevInfo(record);
    Tavrin_EBMSensorInfo sensors = statusFixture();
    sensors.power[1] = power;
    channel.updateBallastStatus(&sensors);
    QCOMPARE(textOf(&channel, "label_status"), status);
    QCOMPARE(textOf(&channel, "label_14"), sliderText);
    for (const char *name : {"btnA", "btnB", "btnC", "btnD", "btnOpen"})
        QCOMPARE(part<QToolButton>(&channel, name)->isChecked(), checked == QLatin1String(name));
}

void TestLightingPage::modeDisplay_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pageFahrenheit");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("runStatus");
    QTest::newRow("21") << 21 << false << "131 " << "F" << "RemoteC+ TempC";
    QTest::newRow("22") << 22 << false << "131 " << "F" << "TimeC+ TempC";
    QTest::newRow("6 on a Fahrenheit page") << 6 << true << "131 " << "F" << "TimeC+ TempC";
    QTest::newRow("6") << 6 << false << "55 " << "C" << "TimeC+ TempC";
    QTest::newRow("9") << 9 << false << "800 " << "Lux" << "RemoteC+ illC";
    QTest::newRow("0 abnormal") << 0 << false << "" << "" << "";
    QTest::newRow("255 abnormal") << 255 << false << "" << "" << "";
}

void TestLightingPage::modeDisplay()
{
    QFETCH(int, mode);
    QFETCH(bool, pageFahrenheit);
    QFETCH(QString, value);
    QFETCH(QString, unit);
    QFETCH(QString, runStatus);
    CBallastChannelSetWidget channel(nullptr, 1);
    channel.setFahrenheit(pageFahrenheit);
    channel.updateDevInfo(channelFixture(0, mode));
    const bool abnormal = mode == 0 || mode == 255;
    for (const char *control : {"btnSet", "btnA", "btnB", "btnC", "btnD", "btnOpen", "horizontalSlider"})
        QCOMPARE(part(&channel, control)->isEnabled(), !abnormal);
    QCOMPARE(part(&channel, "label_channelStatus")->isHidden(), !abnormal);
    if (abnormal) {
        QCOMPARE(textOf(&channel, "label_channelStatus"), QStringLiteral("channelAbnormal"));
        return;
    }
    QCOMPARE(textOf(&channel, "label_tempcontrol"), value);
    QCOMPARE(textOf(&channel, "label_3"), unit);
    QCOMPARE(textOf(&channel, "label_runstatus"), runStatus);
    QCOMPARE(textOf(&channel, "label_title"), QStringLiteral("Lamp 1"));
}

void TestLightingPage::dialogTemperatureUnits()
{
    CLightControlDialog dialog(0, nullptr);
    auto *temperature = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_temp"));
    auto *unit = dialog.findChild<QComboBox *>(QStringLiteral("comboBox_temp"));
    Tavrin_EBM_Cfg record = channelFixture(0, 22);
    record.tempSetpoint = 55;
    dialog.initLightSet(record);
    QCOMPARE(temperature->text(), QStringLiteral("131 "));
    QCOMPARE(unit->currentIndex(), 1);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_temp"))->text(), QStringLiteral("F"));
    dialog.findChild<QToolButton *>(QStringLiteral("BtnSet"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.record().tempSetpoint, 55);
    QCOMPARE(dialog.record().mode, 22);

    // Switching back and forth goes through whole degrees.
    temperature->setText(QStringLiteral("101"));
    unit->setCurrentIndex(0);
    QCOMPARE(temperature->text(), QStringLiteral("38"));
    unit->setCurrentIndex(1);
    QCOMPARE(temperature->text(), QStringLiteral("100"));
    unit->setCurrentIndex(0);
    temperature->setText(QStringLiteral("55"));
    unit->setCurrentIndex(1);
    unit->setCurrentIndex(0);
    QCOMPARE(temperature->text(), QStringLiteral("55"));

    // An empty name shows the channel's title, and saving stores it.
    record.name[0] = '\0';
    dialog.setDefaultName(QStringLiteral("1Control bus"));
    dialog.initLightSet(record);
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_CName"))->text(), QStringLiteral("1Control bus"));
    dialog.setBtnClicked();
    QCOMPARE(QByteArray(dialog.record().name), QByteArray("1Control bus"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("CHANNELNUM"))->text(), QStringLiteral("CH1"));
}

void TestLightingPage::dialogChecksStayExclusive()
{
    CLightControlDialog dialog(2, nullptr);
    dialog.initLightSet(channelFixture(2, 1));
    auto *remote = dialog.findChild<QCheckBox *>(QStringLiteral("checkBox_remote"));
    auto *time = dialog.findChild<QCheckBox *>(QStringLiteral("checkBox_time"));
    auto *temp = dialog.findChild<QCheckBox *>(QStringLiteral("checkBox_temp"));
    auto *illumination = dialog.findChild<QCheckBox *>(QStringLiteral("checkBox_lllumination"));
    QVERIFY(remote->isChecked() && !time->isChecked());
    time->click();
    QVERIFY(time->isChecked() && !remote->isChecked());
    remote->click();
    QVERIFY(remote->isChecked() && !time->isChecked());
    temp->click();
    illumination->click();
    QVERIFY(illumination->isChecked() && !temp->isChecked());
    temp->click();
    QVERIFY(temp->isChecked() && !illumination->isChecked());
    dialog.setBtnClicked();
    QCOMPARE(dialog.record().mode, 1 + 4);
    QCOMPARE(dialog.modeSummary(), QStringLiteral("RemoteC+ TempC"));
    // Neither temperature nor illumination: remote or time alone.
    temp->click();
    time->click();
    dialog.setBtnClicked();
    QCOMPARE(dialog.record().mode, 2);
}

QTEST_MAIN(TestLightingPage)
#include "TestLightingPage.moc"
