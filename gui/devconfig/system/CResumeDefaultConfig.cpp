#include "CResumeDefaultConfig.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

namespace {

// Bytes 0-2 tell which optional groups the device offers.
constexpr int kOffersCommon = 0;
constexpr int kOffersCameraParameter = 1;
constexpr int kOffersEncode = 2;

} // namespace

CResumeDefaultConfig::CResumeDefaultConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CResumeDefaultConfig"));
    resize(852, 614);
    createWidgets();
    createLayout();
    connectSignals();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
}

void CResumeDefaultConfig::createWidgets()
{
    label = new QLabel(tr("Please select the items you want to restore default!"), this);
    label->setMinimumHeight(25);
    checkBoxAllDefault = namedChild<QCheckBox>("checkBoxAllDefault", tr("All Default"));
    checkBoxGeneralConfig = namedChild<QCheckBox>("checkBoxGeneralConfig", tr("General Config"));
    checkBoxEncodeConfig = namedChild<QCheckBox>("checkBoxEncodeConfig", tr("Encode Config"));
    checkBoxRecordConfig = namedChild<QCheckBox>("checkBoxRecordConfig", tr("Record Config"));
    checkBoxAlarmConfig = namedChild<QCheckBox>("checkBoxAlarmConfig", tr("Alarm Config"));
    checkBoxNetCommonConfig = namedChild<QCheckBox>("checkBoxNetCommonConfig", tr("Network Config"));
    checkBoxNetService = namedChild<QCheckBox>("checkBoxNetService", tr("Network Service"));
    checkBoxDisplayConfig = namedChild<QCheckBox>("checkBoxDisplayConfig", tr("Display Config"));
    checkBoxUserManager = namedChild<QCheckBox>("checkBoxUserManager", tr("User Manager"));
    checkBoxCommConfig = namedChild<QCheckBox>("checkBoxCommConfig", tr("Common Config"));
    checkBoxCameraPara = namedChild<QCheckBox>("checkBoxCameraPara", tr("Camera Parameter"));
}

void CResumeDefaultConfig::createLayout()
{
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(50, 50, 30, 30);
    outer->setSpacing(25);
    outer->addWidget(label, 0, 0);

    auto *boxes = new QGridLayout;
    boxes->setSpacing(30);
    boxes->addWidget(checkBoxAllDefault, 0, 0);
    boxes->addWidget(checkBoxGeneralConfig, 1, 0);
    boxes->addWidget(checkBoxEncodeConfig, 1, 1);
    boxes->addWidget(checkBoxRecordConfig, 2, 0);
    boxes->addWidget(checkBoxAlarmConfig, 2, 1);
    boxes->addWidget(checkBoxNetCommonConfig, 3, 0);
    boxes->addWidget(checkBoxNetService, 3, 1);
    boxes->addWidget(checkBoxDisplayConfig, 4, 0);
    boxes->addWidget(checkBoxUserManager, 4, 1);
    boxes->addWidget(checkBoxCommConfig, 5, 0);
    boxes->addWidget(checkBoxCameraPara, 5, 1);
    auto *boxRow = new QHBoxLayout;
    boxRow->addLayout(boxes);
    boxRow->addStretch(1);
    outer->addLayout(boxRow, 1, 0);

    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    outer->addLayout(createButtonRow(QStringLiteral("NormalControlButton")), 3, 0);
}

void CResumeDefaultConfig::connectSignals()
{
    connect(checkBoxAllDefault, &QCheckBox::clicked, this, &CResumeDefaultConfig::onStateChangedAllDefault);
    connect(checkBoxGeneralConfig, &QCheckBox::stateChanged, this, &CResumeDefaultConfig::onStateChangedGeneralConfig);
    connect(checkBoxEncodeConfig, &QCheckBox::stateChanged, this, &CResumeDefaultConfig::onStateChangedEncodeConfig);
    connect(checkBoxRecordConfig, &QCheckBox::stateChanged, this, &CResumeDefaultConfig::onStateChangedRecordConfig);
    connect(checkBoxAlarmConfig, &QCheckBox::stateChanged, this, &CResumeDefaultConfig::onStateChangedAlarmConfig);
    connect(checkBoxNetCommonConfig, &QCheckBox::stateChanged, this,
            &CResumeDefaultConfig::onStateChangedNetCommonConfig);
    connect(checkBoxNetService, &QCheckBox::stateChanged, this, &CResumeDefaultConfig::onStateChangedNetService);
    connect(checkBoxDisplayConfig, &QCheckBox::stateChanged, this, &CResumeDefaultConfig::onStateChangedDisplayConfig);
    connect(checkBoxUserManager, &QCheckBox::stateChanged, this, &CResumeDefaultConfig::onStateChangedUserManager);
    connect(checkBoxCommConfig, &QCheckBox::stateChanged, this, &CResumeDefaultConfig::onStateChangedCommConfig);
    connect(checkBoxCameraPara, &QCheckBox::stateChanged, this, &CResumeDefaultConfig::onStateChangedCameraPara);
}

namespace {

// The ten item boxes and the byte each one writes.
struct ItemByte
{
    QCheckBox *CResumeDefaultConfig::*box;
    int byte;
};

const ItemByte kItems[] = {
    {&CResumeDefaultConfig::checkBoxGeneralConfig, 3}, {&CResumeDefaultConfig::checkBoxEncodeConfig, 4},
    {&CResumeDefaultConfig::checkBoxRecordConfig, 5},  {&CResumeDefaultConfig::checkBoxNetService, 6},
    {&CResumeDefaultConfig::checkBoxNetCommonConfig, 7}, {&CResumeDefaultConfig::checkBoxAlarmConfig, 8},
    {&CResumeDefaultConfig::checkBoxCommConfig, 9},    {&CResumeDefaultConfig::checkBoxUserManager, 10},
    {&CResumeDefaultConfig::checkBoxDisplayConfig, 11}, {&CResumeDefaultConfig::checkBoxCameraPara, 12},
};

} // namespace

void CResumeDefaultConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    setControlsEnabled(ok != 0);
    checkBoxEncodeConfig->setVisible(flagAt(kOffersEncode));
    checkBoxCameraPara->setVisible(flagAt(kOffersCameraParameter));
    checkBoxCommConfig->setVisible(flagAt(kOffersCommon));
    onStateChangedAllDefault(false);
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// Hidden boxes are written too: All Default ticks them as well.
void CResumeDefaultConfig::onSaveConfig()
{
    for (const ItemByte &item : kItems)
        setFlagAt(item.byte, (this->*item.box)->isChecked());
    CConfigPageBase::onSaveConfig();
}

void CResumeDefaultConfig::onStateChangedAllDefault(bool checked)
{
    for (const ItemByte &item : kItems)
        (this->*item.box)->setChecked(checked);
}

// All Default is checked exactly when all ten item boxes are, visible or not.
void CResumeDefaultConfig::applyAllDefaultRule(int state)
{
    if (state != Qt::Checked) {
        checkBoxAllDefault->setChecked(false);
        return;
    }
    for (const ItemByte &item : kItems)
        if (!(this->*item.box)->isChecked())
            return;
    checkBoxAllDefault->setChecked(true);
}

void CResumeDefaultConfig::onStateChangedGeneralConfig(int state) { applyAllDefaultRule(state); }
void CResumeDefaultConfig::onStateChangedEncodeConfig(int state) { applyAllDefaultRule(state); }
void CResumeDefaultConfig::onStateChangedRecordConfig(int state) { applyAllDefaultRule(state); }
void CResumeDefaultConfig::onStateChangedAlarmConfig(int state) { applyAllDefaultRule(state); }
void CResumeDefaultConfig::onStateChangedNetCommonConfig(int state) { applyAllDefaultRule(state); }
void CResumeDefaultConfig::onStateChangedNetService(int state) { applyAllDefaultRule(state); }
void CResumeDefaultConfig::onStateChangedDisplayConfig(int state) { applyAllDefaultRule(state); }
void CResumeDefaultConfig::onStateChangedUserManager(int state) { applyAllDefaultRule(state); }
void CResumeDefaultConfig::onStateChangedCommConfig(int state) { applyAllDefaultRule(state); }
void CResumeDefaultConfig::onStateChangedCameraPara(int state) { applyAllDefaultRule(state); }
