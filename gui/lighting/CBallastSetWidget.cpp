#include "CBallastSetWidget.h"

#include "BallastLook.h"
#include "BallastValues.h"
#include "CBallastChannelSetWidget.h"
#include "CDeviceConfigTransport.h"
#include "CGlobalLogic.h"
#include "CMyThread.h"
#include "Clock.h"
#include "FancyMessageBox.h"
#include "GuiLogging.h"
#include "SkinColor.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

using namespace BallastValues;

namespace {

constexpr int kPollIntervalMs = 2000;
// The controller answers a write before it has settled; polling resumes later.
constexpr int kPollResumeDelayMs = 2000;
constexpr int kClockTickMs = 1000;

QString ballastFormText(const char *text) { return QCoreApplication::translate("cBallastSetWidget", text); }

QLabel *ballastFormLabel(const char *name, const char *text, QWidget *parent, const char *style)
{
    auto *label = new QLabel(ballastFormText(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QString::fromLatin1(style));
    return label;
}

const char *const kCaptionStyle = "color:rgb(255,255,255);font-size:17px";
const char *const kValueStyle = "font-size:20px";

} // namespace

CBallastSetWidget::CBallastSetWidget(QWidget *parent)
    : QWidget(parent), m_transport(CDeviceConfigTransport::instance()), m_poller(new CMyThread(this)),
      m_clockTimer(new QTimer(this))
{
    createForm();
    m_status.illum1 = m_status.illum2 = m_status.temp1 = m_status.temp2 = m_status.humidity = kBallastNoReading;
    m_clockTimer->start(kClockTickMs);
    createLoadingOverlay();
    m_poller->setCallback(&CBallastSetWidget::pollStatus, reinterpret_cast<intptr_t>(this));
    createChannelWidgets();
    connectSignals();
    updateBallastStatus();
}

CBallastSetWidget::~CBallastSetWidget()
{
    // The raised flag ends the poller's sleep at once; at most a request
    // that is under way is left to finish.
    stopStatusThread();
    m_poller->wait();
}

// ---------------------------------------------------------------------------
// Construction.

void CBallastSetWidget::createForm()
{
    setObjectName(QStringLiteral("cBallastSetWidget"));
    resize(828, 660);
    setMinimumHeight(660);
    const char *titleStyle = "color:rgb(255,255,255);font-size:19px";
    m_title = ballastFormLabel("label_WndTitle", "Lighting Control System", this, titleStyle);
    m_version = ballastFormLabel("label_Version", "V1.0", this, titleStyle);
    m_applyButton = new QToolButton(this);
    m_applyButton->setText(tr("Set"));
    m_applyButton->setFixedSize(75, 35);
    m_applyButton->setObjectName(QStringLiteral("CommonToolButton"));
    m_applyButton->hide();

    auto *heading = new QHBoxLayout;
    heading->addWidget(m_title);
    heading->addStretch();
    heading->addWidget(m_version);
    auto *rows = new QVBoxLayout(this);
    rows->addLayout(heading);
    rows->addLayout(createSensorGrid());
    rows->addLayout(createChannelGrid(), 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_applyButton);
    rows->addLayout(buttons);
    restyle();
}

QLayout *CBallastSetWidget::createSensorGrid()
{
    const auto value = [this](const char *name) { return ballastFormLabel(name, "", this, kValueStyle); };
    const auto unit = [this](const char *name, const char *text) { return ballastFormLabel(name, text, this, kValueStyle); };
    m_temp1 = value("label_temp1");
    m_temp1Unit = unit("label_temp_1", "C");
    m_temp2 = value("label_temp2");
    m_temp2Unit = unit("label_temp_2", "C");
    m_humidity = value("label_humidity");
    m_humidityUnit = unit("label_hum_1", "%");
    m_illum1 = value("label_ill1");
    m_illum1Unit = unit("label_ill_1", "Lux");
    m_illum2 = value("label_ill2");
    m_illum2Unit = unit("label_ill_2", "Lux");
    m_rs485Status = value("label_485Status");
    m_clock = ballastFormLabel("label_time", "", this, "color:rgb(255,255,255);font-size:18px");

    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    const auto add = [grid](int row, int column, QLabel *caption, QLabel *reading, QLabel *readingUnit) {
        grid->addWidget(caption, row, column);
        grid->addWidget(reading, row, column + 1);
        grid->addWidget(readingUnit, row, column + 2);
    };
    add(0, 0, ballastFormLabel("label_7", "temperature1:", this, kCaptionStyle), m_temp1, m_temp1Unit);
    add(0, 3, ballastFormLabel("label_4", "temperature2:", this, kCaptionStyle), m_temp2, m_temp2Unit);
    add(0, 6, ballastFormLabel("label_5", "humidity:", this, kCaptionStyle), m_humidity, m_humidityUnit);
    add(1, 0, ballastFormLabel("label_2", "Illumination1:", this, kCaptionStyle), m_illum1, m_illum1Unit);
    add(1, 3, ballastFormLabel("label", "Illumination2:", this, kCaptionStyle), m_illum2, m_illum2Unit);
    grid->addWidget(m_clock, 1, 6, 1, 2 + 1);
    grid->addWidget(m_rs485Status, 0, 9, 2, 1);
    grid->setColumnStretch(10, 1);
    return grid;
}

QLayout *CBallastSetWidget::createChannelGrid()
{
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    for (int index = 0; index < kBallastChannelCount; ++index) {
        auto *frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("frame%1").arg(index + 1));
        grid->addWidget(frame, index / 2, index % 2);
    }
    return grid;
}

void CBallastSetWidget::restyle()
{
    for (const char *name : {"label_7", "label_4", "label_5", "label_2", "label", "label_WndTitle", "label_Version",
                             "label_time"})
        BallastLook::restyle(findChild<QWidget *>(QString::fromLatin1(name)), "WLabel");
    for (QLabel *label : {m_temp1, m_temp1Unit, m_temp2, m_temp2Unit, m_humidity, m_humidityUnit, m_illum1,
                          m_illum1Unit, m_illum2, m_illum2Unit, m_rs485Status})
        BallastLook::restyle(label, "StatusLabel");
}

void CBallastSetWidget::createLoadingOverlay()
{
    m_loading = new QWidget(this);
    m_loading->resize(128, 128);
    m_loading->move((width() - 128) / 2, (height() - 128) / 2);
    m_loading->raise();
    auto *layout = new QVBoxLayout(m_loading);
    layout->setAlignment(Qt::AlignCenter);
    auto *picture = new QLabel(m_loading);
    picture->setObjectName(QStringLiteral("PageDisabledForwordPic"));
    picture->setFixedSize(124, 124);
    picture->setBaseSize(124, 124);
    auto *movie = new QMovie(getSkinPath() + "/image/loading_124_124.gif", QByteArray(), m_loading);
    if (movie->isValid()) {
        picture->setMovie(movie);
        movie->start();
    }
    layout->addWidget(picture);
    m_loading->hide();
    connect(this, &CBallastSetWidget::showLoading, m_loading, &QWidget::show);
    connect(this, &CBallastSetWidget::hideLoading, m_loading, &QWidget::hide);
}

void CBallastSetWidget::createChannelWidgets()
{
    for (int index = 0; index < kBallastChannelCount; ++index) {
        auto *frame = findChild<QFrame *>(QStringLiteral("frame%1").arg(index + 1));
        BallastLook::restyle(frame, "BallastFrame");
        auto *inFrame = new QVBoxLayout(frame);
        inFrame->setContentsMargins(2, 2, 2, 2);
        m_channels[index] = new CBallastChannelSetWidget(frame, index + 1);
        inFrame->addWidget(m_channels[index]);
    }
    setStyleSheet(QStringLiteral("#BallastFrame{border:1px solid;border-color:rgb(111,111,111);border-radius:5px;}"));
}

void CBallastSetWidget::connectSignals()
{
    connect(m_applyButton, &QToolButton::clicked, this, &CBallastSetWidget::save);
    for (CBallastChannelSetWidget *channel : m_channels) {
        channel->clearBallastCfg();
        connect(this, &CBallastSetWidget::deviceChange, channel, &CBallastChannelSetWidget::decInfoChange);
        connect(channel, &CBallastChannelSetWidget::ballastStatusThreadControl, this,
                &CBallastSetWidget::updateBallastStatusThread);
        connect(channel, &CBallastChannelSetWidget::refreshBtnClicked, this, &CBallastSetWidget::refreshChannel);
        connect(channel, &CBallastChannelSetWidget::ballastCfgChange, this, &CBallastSetWidget::ballastSetUpdate);
    }
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    connect(gateway, &CGlobalLogic::deviceConfigSaved, this, &CBallastSetWidget::onDeviceConfigSaved);
    connect(gateway, &CGlobalLogic::deviceConfigUpdated, this, &CBallastSetWidget::onDeviceConfigUpdate);
    connect(m_clockTimer, &QTimer::timeout, this, &CBallastSetWidget::timerUpdate);
}

// ---------------------------------------------------------------------------
// Requests.

void CBallastSetWidget::deviceChanged(long device, int channel)
{
    if (device <= 0) {
        m_config = Tavrin_EBM_CfgAll();
        m_stop.raise();
        // Late answers of the former device must not refill the cleared panel.
        m_device = 0;
        clearSensors();
        updateBallastStatus();
        for (CBallastChannelSetWidget *widget : m_channels)
            widget->clearBallastCfg();
        FancyMessageBox::showMessage(tr("Device Disconnected"));
        return;
    }
    if (device != m_device.load()) {
        stopStatusThread();
        m_device = device;
        m_channel = channel;
    }
    m_pendingChannel = -1;
    m_config.channelIndex = -1;
    m_config.requestFlag = 1;
    emit showLoading();
    readConfiguration();
}

void CBallastSetWidget::refreshChannel(int index)
{
    if (index < 0 || index >= kBallastChannelCount)
        return;
    m_pendingChannel = index;
    m_config.channelIndex = index;
    m_config.requestFlag = 1;
    stopStatusThread();
    emit showLoading();
    readConfiguration();
}

void CBallastSetWidget::readConfiguration()
{
    // The request carries the channel index and flag; the answer comes as a
    // copy of its own, so this buffer need not outlive the call.
    QByteArray request(reinterpret_cast<const char *>(&m_config), sizeof m_config);
    m_transport->getDeviceConfig(m_device.load(), kBallastAllChannels, kBallastConfigCommand, request.data(),
                                 int(request.size()), -1);
}

void CBallastSetWidget::ballastSetUpdate(Tavrin_EBM_Cfg *record, int index, int clockOffset, int requestFlag)
{
    if (!record || index < 0 || index >= kBallastChannelCount)
        return;
    std::memcpy(&m_config.channels[index], record, sizeof(Tavrin_EBM_Cfg));
    setClockOffset(clockOffset);
    m_pendingChannel = index;
    m_config.channelIndex = index;
    m_config.requestFlag = requestFlag != 0 ? 1 : 0;
    save();
}

void CBallastSetWidget::save()
{
    // Every write also sets the controller's clock.
    const QDateTime clock = controllerNow(m_clockOffset);
    m_config.clockYear = clock.date().year() % 100;
    m_config.clockMonth = clock.date().month();
    m_config.clockDay = clock.date().day();
    m_config.clockHour = clock.time().hour();
    m_config.clockMinute = clock.time().minute();
    m_transport->setDeviceConfig(m_device.load(), kBallastAllChannels, kBallastConfigCommand,
                                 reinterpret_cast<const char *>(&m_config), int(sizeof m_config));
}

// ---------------------------------------------------------------------------
// Answers, on the GUI thread.

void CBallastSetWidget::onDeviceConfigUpdate(long device, int, int command, QByteArray data, int length, int result)
{
    // Another page's controller: taking its configuration would make the next
    // save write it to this one.
    if (device <= 0 || device != m_device.load())
        return;
    if (command == kBallastConfigCommand) {
        emit hideLoading();
        const bool whole = length == int(sizeof m_config) && data.size() >= qsizetype(sizeof m_config);
        if (result >= 1 && whole) {
            takeConfiguration(data);
            return;
        }
        FancyMessageBox::showMessage(QStringLiteral("%1 nRet=%2").arg(tr("Get Fail")).arg(result));
        emit deviceChange(&m_config);
    } else if (command == kBallastStatusCommand) {
        emit hideLoading();
        if (result > 0 && data.size() >= qsizetype(sizeof m_status))
            takeStatus(data);
    }
}

void CBallastSetWidget::takeConfiguration(const QByteArray &data)
{
    qCDebug(lcLighting) << "onDeviceConfigUpdate";
    std::memcpy(&m_config, data.constData(), sizeof m_config);
    setClockOffset(clockOffsetTo(controllerClock(m_config.clockYear, m_config.clockMonth, m_config.clockDay,
                                                 m_config.clockHour, m_config.clockMinute)));
    if (m_pendingChannel == -1) {
        const auto character = [this](int at) { return QChar(uchar(m_config.version[at])); };
        m_version->setText(QStringLiteral("V%1.%2%3").arg(character(0)).arg(character(1)).arg(character(2)));
        emit deviceChange(&m_config);
    } else {
        m_channels[m_pendingChannel]->updateDevInfo(m_config.channels[m_pendingChannel]);
    }
    QTimer::singleShot(kPollResumeDelayMs, this, &CBallastSetWidget::startStatusThread);
}

void CBallastSetWidget::takeStatus(const QByteArray &data)
{
    std::memcpy(&m_status, data.constData(), sizeof m_status);
    updateBallastStatus();
    const QDateTime clock = controllerClock(m_status.clockYear, m_status.clockMonth, m_status.clockDay,
                                            m_status.clockHour, m_status.clockMinute);
    qCDebug(lcLighting) << clock.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    setClockOffset(clockOffsetTo(clock));
    for (CBallastChannelSetWidget *channel : m_channels)
        channel->updateBallastStatus(&m_status);
}

void CBallastSetWidget::onDeviceConfigSaved(long device, int, int command, int result)
{
    if (command != kBallastConfigCommand || device <= 0 || device != m_device.load())
        return;
    if (result > 0) {
        if (m_pendingChannel != -1)
            refreshChannel(m_pendingChannel);
        FancyMessageBox::showMessage(tr("Save Success !"));
    } else {
        FancyMessageBox::showMessage(QStringLiteral("%1 nRet=%2").arg(tr("Save Fail")).arg(result));
    }
}

void CBallastSetWidget::setClockOffset(int seconds)
{
    m_clockOffset = seconds;
    for (CBallastChannelSetWidget *channel : m_channels)
        channel->setClockOffset(seconds);
}

// ---------------------------------------------------------------------------
// Showing the sensors and the clock.

void CBallastSetWidget::clearSensors()
{
    m_status.illum1 = m_status.illum2 = m_status.temp1 = m_status.temp2 = m_status.humidity = kBallastNoReading;
}

void CBallastSetWidget::updateBallastStatus()
{
    for (QLabel *unit : {m_temp1Unit, m_temp2Unit, m_illum1Unit, m_illum2Unit, m_humidityUnit})
        BallastLook::setTextColor(unit, BallastLook::kUnitCyan);
    m_fahrenheit = false;
    for (int32_t mode : m_status.mode)
        m_fahrenheit = m_fahrenheit || (mode > kFahrenheit && mode != 255);
    for (CBallastChannelSetWidget *channel : m_channels)
        channel->setFahrenheit(m_fahrenheit);
    showSensor(m_temp1, m_temp1Unit, m_status.temp1, true);
    showSensor(m_temp2, m_temp2Unit, m_status.temp2, true);
    showSensor(m_illum1, m_illum1Unit, m_status.illum1, false);
    showSensor(m_illum2, m_illum2Unit, m_status.illum2, false);
    showSensor(m_humidity, m_humidityUnit, m_status.humidity, false);
    if (m_status.rs485Ok) {
        m_rs485Status->setText(tr("485Normal"));
        m_rs485Status->hide();
    } else {
        m_rs485Status->setText(tr("485Abnormal"));
        BallastLook::setTextColor(m_rs485Status, Qt::red);
        m_rs485Status->show();
    }
}

void CBallastSetWidget::showSensor(QLabel *value, QLabel *unit, int32_t reading, bool temperature)
{
    if (temperature)
        unit->setText(m_fahrenheit ? tr("F") : tr("C"));
    if (reading == kBallastNoReading) {
        value->setText(QStringLiteral(" NC"));
        BallastLook::setTextColor(value, Qt::gray);
        unit->hide();
        return;
    }
    const int shown = temperature && m_fahrenheit ? toFahrenheit(reading) : reading;
    value->setText(QStringLiteral("%1 ").arg(shown));
    BallastLook::setTextColor(value, BallastLook::kValueGreen);
    unit->show();
}

void CBallastSetWidget::timerUpdate()
{
    m_clock->setText(controllerNow(m_clockOffset).toString(QStringLiteral("yyyy-MM-dd hh:mm")));
}

void CBallastSetWidget::paintEvent(QPaintEvent *) { BallastLook::paintBackground(this, 5); }

// ---------------------------------------------------------------------------
// Status polling. Stopping only raises the flag, which also ends the
// poller's sleep, so the GUI thread never waits for a poll round.

void CBallastSetWidget::updateBallastStatusThread(bool on)
{
    qCDebug(lcLighting) << QStringLiteral("%1 %2\n").arg(QStringLiteral("updateBallastStatusThread")).arg(on ? 1 : 0);
    if (on)
        startStatusThread();
    else
        stopStatusThread();
}

void CBallastSetWidget::startStatusThread()
{
    qCDebug(lcLighting) << "StartBallastStatusThread";
    QMutexLocker lock(&m_pollLock);
    m_stop.lower();
    if (m_polling)
        return; // the loop has not yet seen the flag and simply goes on
    m_polling = true;
    // A poller that has left its loop is only returning; it must be gone
    // before it can run again.
    m_poller->wait();
    m_poller->start();
}

void CBallastSetWidget::stopStatusThread()
{
    qCDebug(lcLighting) << "StopBallastStatusThread";
    m_stop.raise();
}

bool CBallastSetWidget::isPolling() const
{
    QMutexLocker lock(&m_pollLock);
    return m_polling;
}

void CBallastSetWidget::pollStatus(intptr_t page)
{
    auto *self = reinterpret_cast<CBallastSetWidget *>(page);
    while (self->pollOnce()) {
    }
}

bool CBallastSetWidget::pollOnce()
{
    {
        QMutexLocker lock(&m_pollLock);
        if (m_stop.raised()) {
            m_polling = false;
            return false;
        }
    }
    // A scratch buffer: the answer brings its own copy of the status, which
    // the page takes on the GUI thread.
    QByteArray scratch(int(sizeof(Tavrin_EBMSensorInfo)), 0);
    m_transport->getDeviceConfig(m_device.load(), kBallastAllChannels, kBallastStatusCommand, scratch.data(),
                                 int(scratch.size()), -1);
    Clock::sleepUntil(Clock::instance().monotonicMs() + kPollIntervalMs, m_stop);
    return true;
}
