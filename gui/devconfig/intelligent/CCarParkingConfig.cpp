#include "CCarParkingConfig.h"

#include "CDistrictSetDisplay.h"
#include "ConfigDeviceContext.h"
#include "FancyMessageBox.h"
#include "GuiLogging.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace {

constexpr int kChecked = 2;

// The plate prefixes the devices know, after "nationwide".
const char *const kProvinces[] = {"全国", "京", "津", "沪", "渝", "琼", "皖", "粤", "冀", "豫", "云", "辽",
                                  "黑",   "湘", "鲁", "新", "苏", "浙", "赣", "鄂", "桂", "甘", "晋", "蒙",
                                  "陕",   "吉", "闽", "贵", "青", "藏", "川", "宁", "警", "港", "澳", "学"};

} // namespace

CCarParkingConfig::CCarParkingConfig(QWidget *parent)
    : CConfigPageBase(parent), m_dialog(std::make_unique<CDistrictSetDisplay>(nullptr))
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CCarParkingConfig"));
    resize(716, 655);
    createWidgets();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        comboBoxCity->addItem(QString(QLatin1Char(letter)));
    for (const char *province : kProvinces)
        comboBoxProvince->addItem(QString::fromUtf8(province));
    createLayout();
    connectSignals();
}

CCarParkingConfig::~CCarParkingConfig() = default;

int CCarParkingConfig::entryOffset(int channel)
{
    return channel >= 0 && channel < kChannels ? channel * kEntrySize : -1;
}

void CCarParkingConfig::createWidgets()
{
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    label = namedChild<QLabel>("label", tr("Province"));
    comboBoxProvince = new QComboBox(this);
    comboBoxProvince->setObjectName(QStringLiteral("comboBoxProvince"));
    label_2 = namedChild<QLabel>("label_2", tr("City"));
    comboBoxCity = new QComboBox(this);
    comboBoxCity->setObjectName(QStringLiteral("comboBoxCity"));
    label_3 = namedChild<QLabel>("label_3", tr("Max license plate"));
    lineEditMax = new QLineEdit(this);
    lineEditMax->setObjectName(QStringLiteral("lineEditMax"));
    label_4 = namedChild<QLabel>("label_4", tr("Min license plate"));
    lineEditMin = new QLineEdit(this);
    lineEditMin->setObjectName(QStringLiteral("lineEditMin"));
    checkBoxSaveLog = namedChild<QCheckBox>("checkBoxSaveLog", tr("Save Log"));
    btnSet = new QPushButton(tr("Drawing  parking  recognition area"), this);
    btnApply = new QPushButton(tr("Apply"), this);
    btnOK = new QPushButton(tr("OK"), this);
    btnCancel = new QPushButton(tr("Cancel"), this);
    for (QPushButton *button : {btnSet, btnOK, btnApply, btnCancel}) {
        button->setObjectName(QStringLiteral("NormalControlButton"));
        button->setMinimumSize(80, 35);
    }
    // Cancel is the way back, also after a failed read.
    excludeFromControlsEnabled(btnCancel);
}

void CCarParkingConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(15);
    grid->setContentsMargins(40, 40, 20, 20);
    int row = 0;
    grid->addWidget(checkBoxEnable, row++, 0, 1, 2);
    const std::pair<QWidget *, QWidget *> fields[] = {
        {label, comboBoxProvince}, {label_2, comboBoxCity}, {label_3, lineEditMax}, {label_4, lineEditMin}};
    for (const auto &[name, field] : fields) {
        grid->addWidget(name, row, 0);
        grid->addWidget(field, row++, 1);
    }
    grid->addWidget(checkBoxSaveLog, row++, 0, 1, 2);
    grid->addWidget(btnSet, row++, 0, 1, 2, Qt::AlignLeft);
    grid->setRowStretch(row++, 1);
    grid->setColumnStretch(2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnApply);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, row, 0, 1, 3);
}

void CCarParkingConfig::connectSignals()
{
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CCarParkingConfig::onCheckEnabledChanged);
    connect(btnOK, &QPushButton::clicked, this, &CCarParkingConfig::onOK);
    connect(btnCancel, &QPushButton::clicked, this, &CCarParkingConfig::returnToMainPanel);
    connect(btnApply, &QPushButton::clicked, this, &CCarParkingConfig::onApply);
    connect(btnSet, &QPushButton::clicked, this, &CCarParkingConfig::onAreaSet);
}

Tavrin_PgsDetectParam *CCarParkingConfig::params() const
{
    return reinterpret_cast<Tavrin_PgsDetectParam *>(buffer() + m_entry + kParams);
}

void CCarParkingConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update CCarParkingConfig";
    m_entry = entryOffset(channel);
    setControlsEnabled(ok != 0 && m_entry >= 0);
    comboBoxCity->setEnabled(false);
    if (m_entry >= 0) {
        const bool enabled = byteAt(m_entry + kEnabled) != 0;
        onCheckEnabledChanged(enabled ? kChecked : 0);
        checkBoxEnable->setChecked(enabled);
        const int city = int32At(m_entry + kCity);
        const int province = int32At(m_entry + kProvince);
        comboBoxCity->setCurrentIndex(city >= 0 && city < comboBoxCity->count() ? city : -1);
        comboBoxProvince->setCurrentIndex(province >= 0 && province < comboBoxProvince->count() ? province : -1);
        lineEditMax->setText(QString::number(int32At(m_entry + kMaxPlate)));
        lineEditMin->setText(QString::number(int32At(m_entry + kMinPlate)));
        checkBoxSaveLog->setChecked(byteAt(m_entry + kSaveLog) != 0);
        m_dialog->initPlateInfo(params(), QString());
    }
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// Only the bound channel's entry changes; a combo without a selection (a
// value the list does not hold) leaves its field as the device sent it.
void CCarParkingConfig::onSaveConfig()
{
    if (m_entry < 0) {
        FancyMessageBox::showMessage(tr("The device keeps no parking-lot settings for this channel."));
        return;
    }
    m_dialog->getPlateInfo(params());
    setFlagAt(m_entry + kEnabled, checkBoxEnable->isChecked());
    setFlagAt(m_entry + kSaveLog, checkBoxSaveLog->isChecked());
    if (comboBoxCity->currentIndex() >= 0)
        setInt32At(m_entry + kCity, comboBoxCity->currentIndex());
    if (comboBoxProvince->currentIndex() >= 0)
        setInt32At(m_entry + kProvince, comboBoxProvince->currentIndex());
    setInt32At(m_entry + kMinPlate, lineEditMin->text().toInt());
    setInt32At(m_entry + kMaxPlate, lineEditMax->text().toInt());
    CConfigPageBase::onSaveConfig();
}

void CCarParkingConfig::onAreaSet()
{
    emit catchPicture();
}

// Every opening starts again from the record: spaces confirmed before but
// not saved are dropped.
void CCarParkingConfig::onUpdateCapturePic(const QString &path)
{
    if (!isVisible() || m_dialog->isVisible() || m_entry < 0)
        return;
    m_dialog->initPlateInfo(params(), path);
    m_dialog->exec();
}

// The fields follow the enable; the city letter is never the operator's to change.
void CCarParkingConfig::onCheckEnabledChanged(int state)
{
    const QList<QWidget *> kept{checkBoxEnable, btnOK, btnApply, btnCancel};
    QList<bool> states;
    for (QWidget *widget : kept)
        states << widget->isEnabledTo(this);
    setControlsEnabled(state == kChecked);
    for (int i = 0; i < kept.size(); ++i)
        kept[i]->setEnabled(states[i]);
    comboBoxCity->setEnabled(false);
}
