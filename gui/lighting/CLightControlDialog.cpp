#include "CLightControlDialog.h"

#include "BallastLook.h"
#include "BallastValues.h"
#include "ChannelName.h"
#include "SkinColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace BallastValues;

namespace {

// The form's texts keep the form's own translation context.
QString controlFormText(const char *text) { return QCoreApplication::translate("cLightControlDialog", text); }

QLabel *controlFormLabel(const char *name, const char *text, QWidget *parent)
{
    auto *label = new QLabel(controlFormText(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("color:rgb(255,255,255);font-size:17px"));
    return label;
}

// An empty or unparsable text counts as 0; a shown setpoint ends with a space.
int intOf(const QLineEdit *edit) { return edit->text().trimmed().toInt(); }

QLineEdit *numberEdit(const char *name, int top, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setValidator(new QIntValidator(0, top, edit));
    return edit;
}

} // namespace

CLightControlDialog::CLightControlDialog(int index, QWidget *parent)
    : CBoxDialog(QString(), parent), m_index(index)
{
    setObjectName(QStringLiteral("cLightControlDialog"));
    setWindowTitle(tr("Light Control Config"));
    setWindowIcon(QIcon(getSkinPath() + "/icons/bastrel.png"));
    resize(629, 429);
    setMaximumWidth(683);
    setStyleSheet(QStringLiteral("#cLightControlDialog{border:1px solid rgb(255,255,255);color:rgb(255,255,255);"
                                 "background-color:rgb(50,68,65);}#CHANNELNUM{font-size:18px;}"));
    createWidgets();
    setLayout(createLayout());
    connectSignals();
    fillDefaults();
    setPower();
}

void CLightControlDialog::createWidgets()
{
    m_systemTime = new QDateTimeEdit(this);
    m_systemTime->setCalendarPopup(true);
    m_systemTime->setDateTime(controllerNow(0));
    m_systemTime->setObjectName(QStringLiteral("TIMEEDIT"));
    m_tempUnit = new QComboBox(this);
    m_tempUnit->setObjectName(QStringLiteral("comboBox_temp"));
    m_tempUnit->setMinimumWidth(120);
    m_tempUnit->addItems({controlFormText("Celsius"), controlFormText("Fahrenheit")});
    m_channelNumber = new QLabel(QStringLiteral("%1%2").arg(tr("CH")).arg(m_index + 1), this);
    m_channelNumber->setObjectName(QStringLiteral("CHANNELNUM"));
    BallastLook::setTextColor(m_channelNumber, BallastLook::kUnitCyan);
    m_settingsTitle = controlFormLabel("label_Set", "parameter settings", this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("lineEdit_CName"));
    m_name->setMaximumHeight(25);
    m_name->setStyleSheet(QStringLiteral("font-size:17px"));
    const auto check = [this](const char *name, const char *text) {
        auto *box = new QCheckBox(controlFormText(text), this);
        box->setObjectName(QString::fromLatin1(name));
        box->setStyleSheet(QStringLiteral("color:rgb(255,255,255);font-size:17px"));
        return box;
    };
    m_remote = check("checkBox_remote", "RemoteC");
    m_time = check("checkBox_time", "TimeC");
    m_temp = check("checkBox_temp", "TempC");
    m_illumination = check("checkBox_lllumination", "illC（Multiple choice）");
    const char *gearNames[4] = {"lineEdit_A", "lineEdit_B", "lineEdit_C", "lineEdit_D"};
    for (int gear = 0; gear < 4; ++gear)
        m_gearEdits[gear] = numberEdit(gearNames[gear], 100, this);
    m_openTime = new QTimeEdit(this);
    m_closeTime = new QTimeEdit(this);
    for (QTimeEdit *edit : {m_openTime, m_closeTime}) {
        edit->setDisplayFormat(QStringLiteral("H:mm"));
        edit->setObjectName(QStringLiteral("TIMEEDIT"));
    }
    m_tempSetpoint = numberEdit("lineEdit_temp", 1000, this);
    m_tempSetpoint->setFixedWidth(75);
    m_tempUnitLabel = controlFormLabel("label_temp", "℃", this);
    m_illumSetpoint = numberEdit("lineEdit_lllumination", 65535, this);
    m_illumSetpoint->setFixedWidth(75);
    m_tempModel = new QComboBox(this);
    m_tempModel->setObjectName(QStringLiteral("comboBox_tempSet"));
    m_illumModel = new QComboBox(this);
    m_illumModel->setObjectName(QStringLiteral("comboBox_llluminationSet"));
    for (QComboBox *models : {m_tempModel, m_illumModel})
        models->setFixedWidth(140);
    m_saveButton = new QToolButton(this);
    m_saveButton->setObjectName(QStringLiteral("BtnSet"));
    m_saveButton->setText(controlFormText("Save"));
    m_cancelButton = new QToolButton(this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setText(controlFormText("Cancel"));
}

QLayout *CLightControlDialog::createLayout()
{
    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(12, bandHeight() + 8, 12, 0);
    auto *clockRow = new QHBoxLayout;
    clockRow->addWidget(controlFormLabel("label", "SystemTimeSet：", this));
    clockRow->addWidget(m_systemTime);
    clockRow->addStretch();
    clockRow->addWidget(controlFormLabel("label_4", "TempModel：", this));
    clockRow->addWidget(m_tempUnit);
    rows->addLayout(clockRow);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(m_channelNumber);
    titleRow->addWidget(m_settingsTitle, 1);
    rows->addLayout(titleRow);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(controlFormLabel("label_7", "Control display name：", this));
    nameRow->addWidget(m_name, 1);
    rows->addLayout(nameRow);
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(controlFormLabel("label_6", "Operating mode    ：", this));
    for (QCheckBox *box : {m_remote, m_time, m_temp, m_illumination})
        modeRow->addWidget(box);
    modeRow->addStretch();
    rows->addLayout(modeRow);
    auto *gearRow = new QHBoxLayout;
    gearRow->addWidget(controlFormLabel("label_8", "Power gear：", this));
    const char *gearLabels[4][3] = {{"label_16", "A:", " % ；"}, {"label_17", "B:", " % ；"},
                                    {"label_18", "C:", " % ；"}, {"label_19", "D:", " % "}};
    const char *unitNames[4] = {"label_21", "label_22", "label_23", "label_24"};
    for (int gear = 0; gear < 4; ++gear) {
        gearRow->addWidget(controlFormLabel(gearLabels[gear][0], gearLabels[gear][1], this));
        gearRow->addWidget(m_gearEdits[gear]);
        gearRow->addWidget(controlFormLabel(unitNames[gear], gearLabels[gear][2], this));
    }
    rows->addLayout(gearRow);
    rows->addLayout(createTimeAndSetpointRows());
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 12, 0, 12);
    buttons->addStretch();
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_cancelButton);
    buttons->addStretch();
    rows->addLayout(buttons);
    return rows;
}

QLayout *CLightControlDialog::createTimeAndSetpointRows()
{
    auto *grid = new QGridLayout;
    grid->addWidget(controlFormLabel("label_9", "Boot time：", this), 0, 0);
    grid->addWidget(m_openTime, 0, 1, 1, 2);
    grid->addWidget(controlFormLabel("label_10", "Protect  temperature：", this), 1, 0);
    grid->addWidget(m_tempSetpoint, 1, 1);
    grid->addWidget(m_tempUnitLabel, 1, 2);
    grid->addWidget(controlFormLabel("label_11", "illSet  ：", this), 2, 0);
    grid->addWidget(m_illumSetpoint, 2, 1);
    grid->addWidget(controlFormLabel("label_15", "LUX", this), 2, 2);
    grid->addWidget(controlFormLabel("label_12", "ShutDownTIme：", this), 0, 3);
    grid->addWidget(m_closeTime, 0, 4);
    grid->addWidget(controlFormLabel("label_13", "Protect  temperature model：", this), 1, 3);
    grid->addWidget(m_tempModel, 1, 4);
    grid->addWidget(controlFormLabel("label_14", "illModel：", this), 2, 3);
    grid->addWidget(m_illumModel, 2, 4);
    return grid;
}

void CLightControlDialog::connectSignals()
{
    connect(m_remote, &QCheckBox::clicked, this, &CLightControlDialog::checkBtnRemoteClicked);
    connect(m_time, &QCheckBox::clicked, this, &CLightControlDialog::checkBtnTimeClicked);
    connect(m_temp, &QCheckBox::clicked, this, &CLightControlDialog::checkBtnTempClicked);
    connect(m_illumination, &QCheckBox::clicked, this, &CLightControlDialog::checkBtnLlluminationClicked);
    connect(m_name, &QLineEdit::textChanged, this, &CLightControlDialog::OnControlNameChange);
    connect(m_saveButton, &QToolButton::clicked, this, &CLightControlDialog::setBtnClicked);
    connect(m_cancelButton, &QToolButton::clicked, this, &CLightControlDialog::reject);
    connect(m_tempUnit, &QComboBox::currentIndexChanged, this, &CLightControlDialog::tempModeChanged);
    connect(m_tempModel, &QComboBox::currentIndexChanged, this, &CLightControlDialog::tempControlModelChange);
    connect(m_illumModel, &QComboBox::currentIndexChanged, this, &CLightControlDialog::lightControlModelChange);
}

void CLightControlDialog::fillDefaults()
{
    m_openTime->setTime(QTime(18, 0));
    m_closeTime->setTime(QTime(6, 0));
    m_tempSetpoint->setText(QStringLiteral("55"));
    m_illumSetpoint->setText(QStringLiteral("1000"));
    for (QComboBox *models : {m_tempModel, m_illumModel}) {
        models->addItem(QStringLiteral("%1 1").arg(tr("Shut down")));
        models->addItem(QStringLiteral("%1 1").arg(tr("Adjust the brightness")));
        models->addItem(QStringLiteral("%1 2").arg(tr("Shut down")));
        models->addItem(QStringLiteral("%1 2").arg(tr("Adjust the brightness")));
    }
}

void CLightControlDialog::setPower()
{
    for (int gear = 0; gear < 4; ++gear)
        m_gearEdits[gear]->setText(QStringLiteral("%1").arg(m_gears[gear]));
    const QString name = ChannelName::decode(m_record.name);
    m_name->setText(name.isEmpty() ? m_defaultName : name);
}

void CLightControlDialog::getPower()
{
    for (int gear = 0; gear < 4; ++gear)
        m_gears[gear] = intOf(m_gearEdits[gear]);
}

void CLightControlDialog::initLightSet(Tavrin_EBM_Cfg record)
{
    m_record = record;
    m_gears[0] = record.gearA;
    m_gears[1] = record.gearB;
    m_gears[2] = record.gearC;
    m_gears[3] = record.gearD;
    setPower();
    showMode(record.mode);
    m_systemTime->setDateTime(m_controllerTime);
    m_clockOffset = clockOffsetTo(m_controllerTime);
    m_openTime->setTime(QTime(record.onHour, record.onMinute));
    m_closeTime->setTime(QTime(record.offHour, record.offMinute));
    m_illumSetpoint->setText(QStringLiteral("%1").arg(record.illumSetpoint));
    showTemperature(record.mode);
    m_tempModel->setCurrentIndex(record.tempModel);
    m_illumModel->setCurrentIndex(record.illumModel);
}

void CLightControlDialog::showMode(int32_t mode)
{
    const Mode decoded = decodeMode(mode);
    m_remote->setChecked(decoded.remote);
    m_time->setChecked(!decoded.remote);
    m_illumination->setChecked(decoded.illumination);
    m_temp->setChecked(decoded.temperature);
}

void CLightControlDialog::showTemperature(int32_t mode)
{
    // The text is already in the chosen unit: selecting it must not convert again.
    const bool fahrenheit = mode > kFahrenheit;
    const int shown = fahrenheit ? toFahrenheit(m_record.tempSetpoint) : m_record.tempSetpoint;
    m_tempSetpoint->setText(QStringLiteral("%1 ").arg(shown));
    {
        const QSignalBlocker quiet(m_tempUnit);
        m_tempUnit->setCurrentIndex(fahrenheit ? 1 : 0);
    }
    m_fahrenheit = fahrenheit;
    m_tempUnitLabel->setText(fahrenheit ? tr("F") : tr("C"));
}

void CLightControlDialog::tempModeChanged(int index)
{
    const int value = intOf(m_tempSetpoint);
    m_fahrenheit = index == 1;
    m_tempSetpoint->setText(QStringLiteral("%1").arg(m_fahrenheit ? toFahrenheit(value) : toCelsius(value)));
    m_tempUnitLabel->setText(m_fahrenheit ? tr("F") : tr("C"));
}

void CLightControlDialog::tempControlModelChange(int index) { m_record.tempModel = index; }

void CLightControlDialog::lightControlModelChange(int index) { m_record.illumModel = index; }

void CLightControlDialog::checkBtnRemoteClicked() { m_time->setChecked(!m_remote->isChecked()); }

void CLightControlDialog::checkBtnTimeClicked() { m_remote->setChecked(!m_time->isChecked()); }

void CLightControlDialog::checkBtnTempClicked()
{
    if (m_temp->isChecked() && m_illumination->isChecked())
        m_illumination->setChecked(false);
}

void CLightControlDialog::checkBtnLlluminationClicked()
{
    if (m_temp->isChecked() && m_illumination->isChecked())
        m_temp->setChecked(false);
}

void CLightControlDialog::OnControlNameChange() { m_settingsTitle->setText(m_name->text() + tr("parameter settings")); }

void CLightControlDialog::updateTime() { m_systemTime->setDateTime(controllerNow(0)); }

int32_t CLightControlDialog::modeFromChecks()
{
    m_timeChosen = m_time->isChecked();
    m_summary = m_timeChosen ? tr("TimeC") : tr("RemoteC");
    m_illuminationChosen = !m_temp->isChecked() && m_illumination->isChecked();
    if (m_temp->isChecked())
        m_summary += tr("+ TempC");
    else if (m_illuminationChosen)
        m_summary += tr("+ illC");
    m_fahrenheit = m_tempUnit->currentIndex() == 1;
    return encodeMode(m_timeChosen, m_temp->isChecked(), m_illuminationChosen, m_fahrenheit);
}

void CLightControlDialog::setBtnClicked()
{
    getPower();
    m_record.mode = modeFromChecks();
    const int temperature = intOf(m_tempSetpoint);
    m_record.tempSetpoint = m_fahrenheit ? toCelsius(temperature) : temperature;
    m_record.illumSetpoint = intOf(m_illumSetpoint);
    m_record.gearA = m_gears[0];
    m_record.gearB = m_gears[1];
    m_record.gearC = m_gears[2];
    m_record.gearD = m_gears[3];
    ChannelName::encode(m_record.name, m_name->text());
    m_record.onHour = int8_t(m_openTime->time().hour());
    m_record.onMinute = int8_t(m_openTime->time().minute());
    m_record.offHour = int8_t(m_closeTime->time().hour());
    m_record.offMinute = int8_t(m_closeTime->time().minute());
    m_controllerTime = m_systemTime->dateTime();
    m_clockOffset = clockOffsetTo(m_controllerTime);
    accept();
}
