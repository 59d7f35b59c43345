#include "CBallastChannelSetWidget.h"

#include "BallastLook.h"
#include "BallastValues.h"
#include "CLightControlDialog.h"
#include "ChannelName.h"
#include "GuiLogging.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace BallastValues;

namespace {

constexpr int kBlinkIntervalMs = 500;

QString channelFormText(const char *text) { return QCoreApplication::translate("CBallastChannelSet", text); }

QLabel *channelFormLabel(const char *name, const char *text, QWidget *parent)
{
    auto *label = new QLabel(channelFormText(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QToolButton *formButton(const char *name, const char *text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(channelFormText(text));
    button->setMinimumSize(65, 20);
    return button;
}

// Shows a value on the slider without it counting as the operator's move:
// only a move by the operator changes the power the channel record holds.
void setSliderQuietly(QSlider *slider, int minimum, int maximum, int value)
{
    const QSignalBlocker quiet(slider);
    slider->setRange(minimum, maximum);
    slider->setValue(value);
}

const char *const kStyle =
    "#BallastBtn{border-radius:6px;border:1px solid;border-color:rgb(111,111,111);background-color:rgb(36,136,208);"
    "color:rgb(255,255,255);}#BallastBtn:disabled{border-radius:6px;border:1px solid;color:rgb(111,111,111);"
    "background-color:rgb(204,255,255);}#BallastBtn::hover{border-radius:6px;border:1px solid;"
    "border-color:rgb(255,255,255);background-color:rgb(212,159,46);color:rgb(255,255,255)}#BallastBtn::checked{"
    "border-radius:6px;border:1px solid;border-color:rgb(255,255,255);background-color:rgb(212,159,46);"
    "color:rgb(255,255,255)}#WLabel{color:rgb(255,255,255);font-size:16px}#StatusLabel{font-size:18px}";

} // namespace

CBallastChannelSetWidget::CBallastChannelSetWidget(QWidget *parent, int number)
    : QWidget(parent), m_dialog(std::make_unique<CLightControlDialog>(number - 1, nullptr)), m_index(number - 1)
{
    setObjectName(QStringLiteral("CBallastChannelSet"));
    resize(402, 230);
    setMinimumSize(390, 230);
    createWidgets();
    createLayout();
    m_title = QStringLiteral("%1%2").arg(number).arg(tr("Control bus"));
    restyle();
    connectSignals();
    m_slider->setRange(0, 100);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(1);
    updateDevInfo(channel());
    m_titleLabel->setText(m_title);
    BallastLook::setTextColor(m_controlUnit, BallastLook::kUnitCyan);
    setControlsEnabled(false);
    m_refreshButton->hide();
}

CBallastChannelSetWidget::~CBallastChannelSetWidget() = default;

void CBallastChannelSetWidget::createWidgets()
{
    m_titleLabel = channelFormLabel("label_title", "Control bus", this);
    m_channelStatus = channelFormLabel("label_channelStatus", "", this);
    m_channelStatus->setMinimumWidth(80);
    m_refreshButton = formButton("btnRefresh", "Refresh", this);
    m_refreshButton->setFixedWidth(45);
    const char *gearNames[4][2] = {{"btnA", "A"}, {"btnB", "B"}, {"btnC", "C"}, {"btnD", "D"}};
    for (int gear = 0; gear < 4; ++gear) {
        m_gearButtons[gear] = formButton(gearNames[gear][0], gearNames[gear][1], this);
        m_gearButtons[gear]->setCheckable(true);
    }
    m_powerStatus = channelFormLabel("label_status", "TextLabel", this);
    m_offButton = formButton("btnOpen", "OFF", this);
    m_offButton->setCheckable(true);
    m_setButton = formButton("btnSet", "Set", this);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("horizontalSlider"));
    m_sliderValue = channelFormLabel("label_14", "100%", this);
    m_bootTime = channelFormLabel("label_bootTime", "TextLabel", this);
    m_bootTime->setMinimumWidth(120);
    m_shutdownTime = channelFormLabel("label_shutdownTime", "TextLabel", this);
    m_controlType = channelFormLabel("label_Ctype", "temp control:", this);
    m_controlValue = channelFormLabel("label_tempcontrol", "TextLabel", this);
    m_controlUnit = channelFormLabel("label_3", "cc", this);
    m_runStatusLabel = channelFormLabel("label_runstatus", "TextLabel", this);
    for (QLabel *large : {m_controlValue, m_runStatusLabel})
        large->setStyleSheet(QStringLiteral("font-size:19px"));
}

void CBallastChannelSetWidget::createLayout()
{
    auto *header = new QHBoxLayout;
    header->addWidget(m_titleLabel);
    header->addWidget(m_channelStatus);
    header->addStretch();
    header->addWidget(m_refreshButton);

    auto *power = new QGridLayout;
    power->addWidget(channelFormLabel("label_4", "Power gear:", this), 0, 0);
    for (int gear = 0; gear < 4; ++gear)
        power->addWidget(m_gearButtons[gear], 0, gear + 1);
    power->addWidget(channelFormLabel("label_2", "Power status:", this), 2, 0);
    power->addWidget(m_powerStatus, 2, 1, 1, 2);
    power->addWidget(m_offButton, 2, 3);
    power->addWidget(m_setButton, 2, 4);
    power->addWidget(channelFormLabel("label_5", "PowerAdj:", this), 3, 0);
    power->addWidget(m_slider, 3, 1, 1, 4);
    power->addWidget(m_sliderValue, 3, 5);

    auto *lower = new QGridLayout;
    lower->addWidget(channelFormLabel("label", "boot time:", this), 0, 0);
    lower->addWidget(m_bootTime, 0, 1);
    lower->addWidget(channelFormLabel("label_7", "Shutdown time:", this), 0, 2);
    lower->addWidget(m_shutdownTime, 0, 3);
    lower->addWidget(m_controlType, 1, 0);
    auto *value = new QHBoxLayout;
    value->addWidget(m_controlValue);
    value->addWidget(m_controlUnit);
    value->addStretch();
    lower->addLayout(value, 1, 1);
    lower->addWidget(channelFormLabel("label_8", "run status:", this), 1, 2);
    lower->addWidget(m_runStatusLabel, 1, 3);

    for (QGridLayout *grid : {power, lower})
        grid->setHorizontalSpacing(4);
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(6, 4, 6, 4);
    rows->addLayout(header);
    rows->addLayout(power);
    rows->addLayout(lower);
    rows->addStretch();
}

void CBallastChannelSetWidget::restyle()
{
    for (const char *name : {"label_title", "label_4", "label_5", "label_2", "label_7", "label_8", "label",
                             "label_14", "label_Ctype"})
        BallastLook::restyle(findChild<QWidget *>(QString::fromLatin1(name)), "WLabel");
    for (QLabel *label : {m_channelStatus, m_powerStatus, m_bootTime, m_controlValue, m_controlUnit, m_shutdownTime,
                          m_runStatusLabel})
        BallastLook::restyle(label, "StatusLabel");
    for (QToolButton *button : {m_gearButtons[0], m_gearButtons[1], m_gearButtons[2], m_gearButtons[3], m_offButton,
                                m_setButton, m_refreshButton})
        BallastLook::restyle(button, "BallastBtn");
    setStyleSheet(QString::fromLatin1(kStyle));
}

void CBallastChannelSetWidget::connectSignals()
{
    connect(m_gearButtons[0], &QToolButton::clicked, this, &CBallastChannelSetWidget::btnAClicked);
    connect(m_gearButtons[1], &QToolButton::clicked, this, &CBallastChannelSetWidget::btnBClicked);
    connect(m_gearButtons[2], &QToolButton::clicked, this, &CBallastChannelSetWidget::btnCClicked);
    connect(m_gearButtons[3], &QToolButton::clicked, this, &CBallastChannelSetWidget::btnDClicked);
    connect(m_offButton, &QToolButton::clicked, this, &CBallastChannelSetWidget::btnOpenClicked);
    connect(m_refreshButton, &QToolButton::clicked, this, &CBallastChannelSetWidget::btnReFreshClicked);
    auto *blink = new QTimer(this);
    connect(blink, &QTimer::timeout, this, &CBallastChannelSetWidget::blinkStatus);
    blink->start(kBlinkIntervalMs);
    connect(m_setButton, &QToolButton::clicked, this, &CBallastChannelSetWidget::setDialog);
    connect(m_slider, &QSlider::valueChanged, this, &CBallastChannelSetWidget::powerStatusChange);
    connect(m_slider, &QSlider::sliderReleased, this, &CBallastChannelSetWidget::powerSave);
    connect(this, &CBallastChannelSetWidget::powerChange, this, &CBallastChannelSetWidget::powerStatusChange);
}

// ---------------------------------------------------------------------------
// Changes the operator makes: each is sent as the channel record.

void CBallastChannelSetWidget::btnAClicked() { chooseGear(0); }
void CBallastChannelSetWidget::btnBClicked() { chooseGear(1); }
void CBallastChannelSetWidget::btnCClicked() { chooseGear(2); }
void CBallastChannelSetWidget::btnDClicked() { chooseGear(3); }

void CBallastChannelSetWidget::chooseGear(int gear)
{
    powerStatusChange(m_gears[gear]);
    checkGearButton(m_gearButtons[gear]);
    sendChange(1);
}

void CBallastChannelSetWidget::btnOpenClicked()
{
    showOff();
    channel().power = 0;
    sendChange(1);
}

void CBallastChannelSetWidget::powerSave() { sendChange(1); }

void CBallastChannelSetWidget::sendChange(int requestFlag)
{
    // The poller must not read the controller while it takes the change.
    emit ballastStatusThreadControl(false);
    emit ballastCfgChange(&channel(), m_index, m_clockOffset, requestFlag);
}

void CBallastChannelSetWidget::btnReFreshClicked() { emit refreshBtnClicked(m_index); }

void CBallastChannelSetWidget::setDialog()
{
    // The dialog opens on the record the page reads next, not on a stale one.
    m_dialogRequested = true;
    emit ballastStatusThreadControl(false);
    emit refreshBtnClicked(m_index);
}

void CBallastChannelSetWidget::powerStatusChange(int percent)
{
    {
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(percent);
    }
    channel().power = percent * 100;
    const QString shown = QStringLiteral("%1 %").arg(percent);
    m_sliderValue->setText(shown);
    m_powerStatus->setText(shown);
    BallastLook::setTextColor(m_powerStatus, BallastLook::kValueGreen);
    QToolButton *match = percent == 0 ? m_offButton : nullptr;
    for (int gear = 3; gear >= 0; --gear)
        if (m_gears[gear] == percent)
            match = m_gearButtons[gear];
    checkGearButton(match);
}

// ---------------------------------------------------------------------------
// What the page delivers.

void CBallastChannelSetWidget::decInfoChange(Tavrin_EBM_CfgAll *all)
{
    m_config = *all;
    updateDevInfo(all->channels[m_index]);
}

void CBallastChannelSetWidget::updateDevInfo(Tavrin_EBM_Cfg record)
{
    qCDebug(lcLighting) << "updateDevInfo:" << m_index + 1;
    emit ballastStatusThreadControl(true);
    channel() = record;
    const QString name = ChannelName::decode(record.name);
    if (!name.isEmpty())
        m_titleLabel->setText(name);
    m_gears[0] = record.gearA;
    m_gears[1] = record.gearB;
    m_gears[2] = record.gearC;
    m_gears[3] = record.gearD;
    setSliderQuietly(m_slider, record.gearD, record.gearA, m_slider->value());
    showPower(record.power);
    BallastLook::setTextColor(m_controlValue, BallastLook::kValueGreen);
    showTimes(timeOfDay(record.onHour, record.onMinute), timeOfDay(record.offHour, record.offMinute));
    m_runStatus.clear();
    showMode(record.mode, record.tempSetpoint, record.illumSetpoint, record.statusCode);
    if (m_dialogRequested)
        openDialog();
    else
        emit ballastStatusThreadControl(true);
}

void CBallastChannelSetWidget::openDialog()
{
    m_dialogRequested = false;
    m_dialog->setDefaultName(m_titleLabel->text());
    m_dialog->setControllerTime(controllerNow(m_clockOffset));
    m_dialog->initLightSet(channel());
    if (m_dialog->exec() != QDialog::Accepted)
        return;
    channel() = m_dialog->record();
    m_clockOffset = m_dialog->clockOffset();
    updateDevInfo(channel());
    sendChange(0);
}

void CBallastChannelSetWidget::updateBallastStatus(Tavrin_EBMSensorInfo *status)
{
    showPower(status->power[m_index]);
    BallastLook::setTextColor(m_controlValue, BallastLook::kValueGreen);
    showTimes(timeOfDay(status->onTime[m_index]), timeOfDay(status->offTime[m_index]));
    m_runStatus.clear();
    showMode(status->mode[m_index], status->tempSetpoint[m_index], status->illumSetpoint[m_index],
             status->statusCode[m_index]);
}

void CBallastChannelSetWidget::clearBallastCfg()
{
    showOff();
    m_offButton->setChecked(false);
    m_bootTime->clear();
    m_shutdownTime->clear();
    m_runStatusLabel->clear();
}

void CBallastChannelSetWidget::updateChannelStatus(uint mask)
{
    const bool abnormal = (mask >> m_index) & 1u;
    m_channelStatus->setText(abnormal ? tr("channelAbnormal") : tr("channelNormal"));
    m_setButton->setEnabled(abnormal);
}

// ---------------------------------------------------------------------------
// Showing values.

void CBallastChannelSetWidget::showPower(int32_t power)
{
    if (isPowerOff(power)) {
        showOff();
        return;
    }
    const int percent = powerPercent(power);
    setSliderQuietly(m_slider, m_slider->minimum(), m_slider->maximum(), percent);
    const QString shown = QStringLiteral("%1 %").arg(percent);
    m_powerStatus->setText(shown);
    m_sliderValue->setText(shown);
    BallastLook::setTextColor(m_powerStatus, BallastLook::kValueGreen);
    QToolButton *match = nullptr;
    for (int gear = 3; gear >= 0; --gear)
        if (m_gears[gear] == percent)
            match = m_gearButtons[gear];
    checkGearButton(match);
}

void CBallastChannelSetWidget::showOff()
{
    m_offButton->setText(tr("OFF"));
    m_powerStatus->setText(tr("OFF"));
    BallastLook::setTextColor(m_powerStatus, Qt::red);
    setSliderQuietly(m_slider, m_slider->minimum(), m_slider->maximum(), 0);
    m_sliderValue->setText(tr("0 %"));
    checkGearButton(m_offButton);
}

void CBallastChannelSetWidget::checkGearButton(QToolButton *checked)
{
    for (QToolButton *button : {m_gearButtons[0], m_gearButtons[1], m_gearButtons[2], m_gearButtons[3], m_offButton})
        button->setChecked(button == checked);
}

void CBallastChannelSetWidget::showTimes(const QString &on, const QString &off)
{
    m_bootTime->setText(on);
    m_shutdownTime->setText(off);
    BallastLook::setTextColor(m_bootTime, BallastLook::kValueGreen);
    BallastLook::setTextColor(m_shutdownTime, BallastLook::kValueGreen);
}

void CBallastChannelSetWidget::showMode(int32_t mode, int32_t tempSetpoint, int32_t illumSetpoint,
                                        int32_t statusCode)
{
    const Mode decoded = decodeMode(mode);
    QString value = QStringLiteral("%1 ").arg(tempSetpoint);
    if (decoded.abnormal) {
        m_channelStatus->setText(tr("channelAbnormal"));
        BallastLook::setTextColor(m_channelStatus, Qt::red);
        m_channelStatus->show();
        checkGearButton(nullptr);
        setControlsEnabled(false);
        m_channelAbnormal = true;
    } else {
        m_channelAbnormal = false;
        setControlsEnabled(true);
        m_channelStatus->setText(tr("channelNormal"));
        m_channelStatus->hide();
        if (decoded.remote) {
            m_runStatus += tr("RemoteC");
        } else {
            m_runStatus += tr("TimeC");
            BallastLook::setTextColor(m_bootTime, Qt::yellow);
            BallastLook::setTextColor(m_shutdownTime, Qt::yellow);
        }
        m_timeRefresh = decoded.illumination || decoded.temperature;
        if (m_timeRefresh)
            BallastLook::setTextColor(m_controlValue, Qt::yellow);
        if (decoded.illumination) {
            m_runStatus += tr("+ illC");
            m_controlUnit->setText(tr("Lux"));
            value = QStringLiteral("%1 ").arg(illumSetpoint);
            m_controlType->setText(tr("illumination control"));
        } else if (decoded.temperature) {
            m_runStatus += tr("+ TempC");
            const bool fahrenheit = decoded.fahrenheit || m_fahrenheit;
            m_controlUnit->setText(fahrenheit ? tr("F") : tr("C"));
            value = QStringLiteral("%1 ").arg(fahrenheit ? toFahrenheit(tempSetpoint) : tempSetpoint);
            m_controlType->setText(tr("temp control"));
        }
    }
    m_controlAlarm = isControlAlarm(statusCode);
    m_runStatusLabel->setText(m_runStatus);
    BallastLook::setTextColor(m_runStatusLabel, BallastLook::kValueGreen);
    m_controlValue->setText(value);
}

void CBallastChannelSetWidget::setControlsEnabled(bool enabled)
{
    for (QWidget *control : std::initializer_list<QWidget *>{m_setButton, m_gearButtons[0], m_gearButtons[1],
                                                             m_gearButtons[2], m_gearButtons[3], m_offButton,
                                                             m_slider})
        control->setEnabled(enabled);
}

// ---------------------------------------------------------------------------
// Every half second: flashing, and a re-read at the channel's switch times
// while temperature or illumination control may have changed its power.

void CBallastChannelSetWidget::blinkStatus()
{
    if (!m_controlAlarm) {
        m_controlUnit->show();
        m_controlValue->show();
    } else if (m_controlFlashPhase) {
        BallastLook::setTextColor(m_controlValue, Qt::red);
        m_controlValue->show();
        m_controlUnit->show();
        m_controlFlashPhase = false;
    } else {
        m_controlValue->hide();
        m_controlUnit->hide();
        m_controlFlashPhase = true;
    }
    if (!m_channelAbnormal) {
        m_channelStatus->hide();
    } else if (m_statusFlashPhase) {
        m_statusFlashPhase = false;
        BallastLook::setTextColor(m_channelStatus, Qt::red);
        m_channelStatus->show();
    } else {
        m_channelStatus->hide();
        m_statusFlashPhase = true;
    }
    if (m_timeRefresh && atSwitchTime())
        emit refreshBtnClicked(m_index);
}

bool CBallastChannelSetWidget::atSwitchTime() const
{
    const QTime now = controllerNow(m_clockOffset).time();
    const Tavrin_EBM_Cfg &record = m_config.channels[m_index];
    return (now.hour() == record.onHour && now.minute() == record.onMinute)
        || (now.hour() == record.offHour && now.minute() == record.offMinute);
}
