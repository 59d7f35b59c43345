#include "CVDMotionDetect.h"

#include "AlarmLinkageBlock.h"
#include "DetectSensitivity.h"
#include "DeviceValueItem.h"
#include "CAlarmPeriod.h"
#include "CAreaSelect.h"
#include "CLunetAreaSelect.h"
#include "CPeaInHumanPed.h"
#include "CSetSoundPlayType.h"
#include "ConfigDeviceContext.h"
#include "GuiLogging.h"
#include "HumanDetectRules.h"
#include "RecordField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr int kChecked = 2;
constexpr int kIpCameraType = 2;
// Head bytes of the record.
constexpr int kHumanFirstFlag = 6, kHumanSecondFlag = 7, kRuleDrawingFlag = 8, kSoundListFlag = 9;
// Ability bytes of the device: alarm sound offered, show message as alarm lights.
constexpr int kAlarmSoundAbility = 186;
constexpr int kAlarmLightsAbility = 187;

AlarmLinkageBlock::Options linkageOptions()
{
    AlarmLinkageBlock::Options options;
    options.form = AlarmLinkageBlock::Form::Analysis;
    options.context = "CVDMotionDetect";
    options.areaOffset = CVDMotionDetect::kAreaOffset;
    options.head.channelsA = 12;
    options.head.channelsB = 16;
    options.head.alarmOutputs = 20;
    options.head.enable = CVDMotionDetect::kEnable;
    return options;
}

} // namespace

CVDMotionDetect::CVDMotionDetect(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CVDMotionDetect"));
    createWidgets();
    m_linkage = new AlarmLinkageBlock(this, linkageOptions());
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    m_humanoidDialog = new CLunetAreaSelect(this);
    m_humanoidDialog->hide();
    m_regionDialog = new CAreaSelect(this);
    m_regionDialog->hide();
    m_ruleDialog = new CPeaInHumanPed(this);
    m_ruleDialog->hide();
    m_linkage->label->setObjectName(QStringLiteral("label_2"));
    createLayout();
    connectSignals();
    for (QWidget *button : QList<QWidget *>{toolButtonRegionSetting, btnSetSound})
        button->setObjectName(QStringLiteral("NormalControlButton"));
}

// The sound dialog's capture and worker end before the record goes.
CVDMotionDetect::~CVDMotionDetect() = default;

CAlarmPeriod *CVDMotionDetect::periodDialog() const
{
    return m_linkage->periodDialog();
}

void CVDMotionDetect::createWidgets()
{
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    checkBoxHumanoidDetect = namedChild<QCheckBox>("checkBoxHumanoidDetect", tr("HumanoidDetect"));
    label = namedChild<QLabel>("label", tr("Sensitivity"));
    comboBoxSensitivity = new QComboBox(this);
    comboBoxSensitivity->setObjectName(QStringLiteral("comboBoxSensitivity"));
    DetectSensitivity::addItems(comboBoxSensitivity, "CVDMotionDetect");
    labelRegion = namedChild<QLabel>("labelRegion", tr("Region"));
    toolButtonRegionSetting = new QToolButton(this);
    toolButtonRegionSetting->setObjectName(QStringLiteral("toolButtonRegionSetting"));
    toolButtonRegionSetting->setText(tr("Setting"));
    labelAlarmSound = namedChild<QLabel>("labelAlarmSound", tr("Alarm Sound"));
    comboBoxAlarmSound = new QComboBox(this);
    comboBoxAlarmSound->setObjectName(QStringLiteral("comboBoxAlarmSound"));
    comboBoxAlarmSound->addItems({tr("OFF"), tr("ON")});
    labelSoundPlayType = namedChild<QLabel>("labelSoundPlayType", tr("SoundPlayType"));
    comboBoxSoundPlayType = new QComboBox(this);
    comboBoxSoundPlayType->setObjectName(QStringLiteral("comboBoxSoundPlayType"));
    comboBoxSoundPlayType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    btnSetSound = namedChild<QPushButton>("btnSetSound", tr("Setting"));
}

void CVDMotionDetect::createLayout()
{
    AlarmLinkageBlock &block = *m_linkage;
    auto *grid = new QGridLayout(this);
    grid->setSpacing(15);
    grid->setContentsMargins(40, 40, 20, 20);
    grid->addWidget(checkBoxEnable, 0, 0, 1, 2);
    grid->addWidget(checkBoxHumanoidDetect, 0, 3);
    grid->addWidget(label, 1, 0);
    grid->addWidget(comboBoxSensitivity, 1, 1, 1, 2);
    grid->addWidget(labelRegion, 1, 3);
    grid->addWidget(toolButtonRegionSetting, 1, 4);
    grid->addWidget(block.label, 2, 0);
    grid->addWidget(block.toolButtoPeriodSetting, 2, 1);
    grid->addWidget(block.labelInterval, 3, 0);
    grid->addWidget(block.lineEditInterval, 3, 1);
    grid->addWidget(block.labelIntervalSeconds, 3, 2);
    int row = block.addListRows(grid, 4);
    AlarmLinkageBlock::addSwitchRow(grid, row++,
                                    {{block.labelShowMessage, block.comboBoxShowMessage},
                                     {block.labelSendEmail, block.comboBoxSendEmail},
                                     {block.labelWriteLog, block.comboBoxWriteLog}});
    AlarmLinkageBlock::addSwitchRow(grid, row++,
                                    {{block.labelBuzzer, block.comboBoxBuzzer},
                                     {block.labelFTP, block.comboBoxFTP},
                                     {block.labelPMS, block.comboBoxPhoneReport},
                                     {labelAlarmSound, comboBoxAlarmSound}});
    grid->addWidget(labelSoundPlayType, row, 0);
    grid->addWidget(comboBoxSoundPlayType, row, 1, 1, 3);
    grid->addWidget(btnSetSound, row++, 4);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(6, 1);
}

void CVDMotionDetect::connectSignals()
{
    connect(comboBoxAlarmSound, &QComboBox::currentIndexChanged, this, &CVDMotionDetect::onAlarmSoundSelected);
    connect(comboBoxSoundPlayType, &QComboBox::currentIndexChanged, this, &CVDMotionDetect::onSoundPlayTypeChanged);
    connect(checkBoxHumanoidDetect, &QCheckBox::stateChanged, this,
            &CVDMotionDetect::onUpdateHumanoidDetectCheckState);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CVDMotionDetect::onEnableCheckStatusChanged);
    connect(toolButtonRegionSetting, &QToolButton::clicked, this, &CVDMotionDetect::onBtnRegionSetting);
    connect(btnSetSound, &QPushButton::clicked, this, &CVDMotionDetect::on_btnSetSound_clicked);
}

// --- record access ------------------------------------------------------------

int CVDMotionDetect::gridRows() const
{
    return int32At(kRows);
}

int CVDMotionDetect::gridColumns() const
{
    return int32At(kColumns);
}

// The size the region dialogs get: the record's, when its grid-size flag is set.
QPair<short, short> CVDMotionDetect::dialogGridSize() const
{
    if (!flagAt(kGridSizeFlag))
        return {0, 0};
    const auto toShort = [](int value) { return short(std::clamp(value, -1, int(SHRT_MAX))); };
    return {toShort(gridRows()), toShort(gridColumns())};
}

bool CVDMotionDetect::ruleDrawing() const
{
    return flagAt(kRuleDrawingFlag);
}

char *CVDMotionDetect::channelRule() const
{
    const int channel = g_configDeviceContext.channel;
    if (channel < 0 || channel >= HUMAN_RULE_CHANNELS)
        return nullptr;
    return m_record + kRules + kRuleSize * channel;
}

const char *CVDMotionDetect::channelAbility() const
{
    const int channel = g_configDeviceContext.channel;
    if (channel < 0 || channel >= HUMAN_RULE_CHANNELS)
        return nullptr;
    return m_record + kAbilities + kAbilitySize * channel;
}

// The drawing dialogs are windows of their own, not the page's controls: a
// disabled one would open as a modal window nobody can press or leave.
void CVDMotionDetect::setChildWidgetsEnabled(bool on, const QList<QWidget *> &spared)
{
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child != overlay() && !child->isWindow() && !spared.contains(child))
            child->setEnabled(on);
}

// --- fill -----------------------------------------------------------------------

void CVDMotionDetect::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update VDMotionDetect";
    setChildWidgetsEnabled(ok != 0);
    toolButtonRegionSetting->setEnabled(gridRows() > 0 && gridColumns() > 0);
    const bool enabled = flagAt(kEnable);
    onEnableCheckStatusChanged(enabled ? kChecked : 0);
    checkBoxEnable->setChecked(enabled);
    DetectSensitivity::show(comboBoxSensitivity, int32At(kSensitivity));
    AlarmLinkageBlock::Rows rows = m_linkage->rowsFromHead();
    rows.showMessage.reset();
    m_linkage->fillArea(kAreaOffset, rows);
    fillShowMessageRow();
    const bool soundOffered = hasAbility(kAlarmSoundAbility);
    labelAlarmSound->setVisible(soundOffered);
    comboBoxAlarmSound->setVisible(soundOffered);
    const int sound = byteAt(kAlarmSound);
    comboBoxAlarmSound->setCurrentIndex(sound < comboBoxAlarmSound->count() ? sound : -1);
    fillSoundList();
    labelRegion->setText(tr("Region"));
    fillHumanDetection();
    loadDialogs();
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// Cameras that drive alarm lights show them in place of the message switch.
void CVDMotionDetect::fillShowMessageRow()
{
    AlarmLinkageBlock &block = *m_linkage;
    if (g_configDeviceContext.deviceType == kIpCameraType) {
        const bool lights = hasAbility(kAlarmLightsAbility);
        block.labelShowMessage->setVisible(lights);
        block.comboBoxShowMessage->setVisible(lights);
        if (lights)
            block.labelShowMessage->setText(tr("Alarm Lights"));
        return;
    }
    block.labelShowMessage->setText(tr("Show Message"));
    block.labelShowMessage->show();
    block.comboBoxShowMessage->show();
}

void CVDMotionDetect::fillSoundList()
{
    labelSoundPlayType->setEnabled(flagAt(kAlarmSound));
    comboBoxSoundPlayType->setEnabled(flagAt(kAlarmSound));
    comboBoxSoundPlayType->clear();
    if (!flagAt(kSoundListFlag)) {
        comboBoxSoundPlayType->hide();
        labelSoundPlayType->hide();
        btnSetSound->hide();
        return;
    }
    comboBoxSoundPlayType->show();
    labelSoundPlayType->show();
    const int selected = int32At(kSoundPlayType);
    const int count = std::clamp(int32At(kSoundCount), 0, kMaxSounds);
    for (int i = 0; i < count; ++i) {
        const char *entry = m_record + kSounds + i * kSoundEntrySize;
        const int value = int32At(kSounds + i * kSoundEntrySize);
        const char *text = entry + 4;
        comboBoxSoundPlayType->addItem(QString::fromLocal8Bit(text, int(qstrnlen(text, kSoundTextWidth))), value);
    }
    // A sound the list lacks shows as the device's own and goes back as it
    // came: the first entry would change the device's sound at any save.
    // An empty list offers nothing, and the sound stays as read.
    if (count > 0)
        DeviceValueItem::selectData(comboBoxSoundPlayType, selected, QString::number(selected));
    else
        comboBoxSoundPlayType->setCurrentIndex(-1);
    onSoundPlayTypeChanged(comboBoxSoundPlayType->currentIndex());
}

void CVDMotionDetect::fillHumanDetection()
{
    if (!flagAt(kHumanFirstFlag) && !flagAt(kHumanSecondFlag)) {
        checkBoxHumanoidDetect->hide();
        checkBoxHumanoidDetect->setChecked(false);
        return;
    }
    checkBoxHumanoidDetect->show();
    const char *rule = channelRule();
    if (rule && rule[0] != 0) {
        checkBoxHumanoidDetect->setChecked(true);
        if (ruleDrawing()) {
            labelRegion->setText(tr("Rule"));
            toolButtonRegionSetting->setEnabled(true);
        }
    } else {
        checkBoxHumanoidDetect->setChecked(false);
    }
}

void CVDMotionDetect::loadDialogs()
{
    const auto [rows, columns] = dialogGridSize();
    const auto *masks = reinterpret_cast<const unsigned int *>(m_record + kMasks);
    m_regionDialog->setAreaMasks(rows, columns, masks);
    m_humanoidDialog->setAreaMasks(rows, columns, masks);
    m_ruleDialog->setRuleConfig(channelRule(), channelAbility());
}

// --- save -------------------------------------------------------------------------

void CVDMotionDetect::onSaveConfig()
{
    setFlagAt(kEnable, checkBoxEnable->isChecked());
    setInt32At(kSensitivity, DetectSensitivity::stored(comboBoxSensitivity));
    // An empty sound list offers nothing to choose: the sound stays as read.
    if (flagAt(kSoundListFlag) && comboBoxSoundPlayType->currentIndex() >= 0)
        setInt32At(kSoundPlayType, comboBoxSoundPlayType->currentData(Qt::UserRole).toInt());
    if (!m_linkage->storeArea(kAreaOffset))
        return;
    setFlagAt(kAlarmSound, comboBoxAlarmSound->currentIndex() != 0);
    storeRegion();
    CConfigPageBase::onSaveConfig();
}

// The rule as the dialog holds it, accepted or not; then the region of the
// dialog the current mode uses, which the other dialog follows.
void CVDMotionDetect::storeRegion()
{
    const auto [rows, columns] = dialogGridSize();
    const bool human = checkBoxHumanoidDetect->isChecked();
    if (char *rule = channelRule()) {
        std::memcpy(rule, m_ruleDialog->ruleRecord(), kRuleSize);
        rule[0] = human ? 1 : 0;
    }
    auto *masks = reinterpret_cast<unsigned int *>(m_record + kMasks);
    CAreaSelect *used = human ? static_cast<CAreaSelect *>(m_humanoidDialog) : m_regionDialog;
    CAreaSelect *follower = human ? m_regionDialog : static_cast<CAreaSelect *>(m_humanoidDialog);
    used->getAreaMasks(masks);
    follower->setAreaMasks(rows, columns, masks);
}

// --- slots --------------------------------------------------------------------------

void CVDMotionDetect::onEnableCheckStatusChanged(int state)
{
    setChildWidgetsEnabled(state == kChecked, {checkBoxEnable, m_regionDialog, m_humanoidDialog, m_ruleDialog});
    toolButtonRegionSetting->setEnabled(state == kChecked && gridRows() > 0 && gridColumns() > 0);
    if (checkBoxHumanoidDetect->isChecked() && ruleDrawing())
        toolButtonRegionSetting->setEnabled(state != 0);
    setSoundRowEnabled(state == kChecked && comboBoxAlarmSound->currentIndex() == 1);
}

void CVDMotionDetect::setSoundRowEnabled(bool on)
{
    comboBoxSoundPlayType->setEnabled(on);
    labelSoundPlayType->setEnabled(on);
    btnSetSound->setEnabled(on);
}

void CVDMotionDetect::onUpdateHumanoidDetectCheckState(int state)
{
    if (state == 0) {
        toolButtonRegionSetting->setEnabled(gridRows() > 0 && gridColumns() > 0);
        labelRegion->setText(tr("Region"));
    } else if (ruleDrawing()) {
        labelRegion->setText(tr("Rule"));
        toolButtonRegionSetting->setEnabled(true);
    }
}

void CVDMotionDetect::onBtnRegionSetting()
{
    emit catchPicture();
}

// A snapshot that comes while the page is hidden or a drawing dialog is
// open is dropped; the snapshot decides the dialog, not the click.
void CVDMotionDetect::onUpdateCapturePic(const QString &path)
{
    if (!isVisible() || m_regionDialog->isVisible() || m_humanoidDialog->isVisible() || m_ruleDialog->isVisible())
        return;
    if (checkBoxHumanoidDetect->isChecked() && ruleDrawing()) {
        m_ruleDialog->onUpdateCapturePic(path);
        m_ruleDialog->exec();
    } else if (checkBoxHumanoidDetect->isChecked()) {
        m_humanoidDialog->setPicture(path);
        m_humanoidDialog->exec();
    } else {
        m_regionDialog->setPicture(path);
        m_regionDialog->exec();
    }
}

void CVDMotionDetect::onAlarmSoundSelected(int index)
{
    setSoundRowEnabled(index != 0);
}

void CVDMotionDetect::onSoundPlayTypeChanged(int index)
{
    btnSetSound->setVisible(index >= 0
                            && comboBoxSoundPlayType->itemData(index, Qt::UserRole).toInt() == kCustomVoice);
}

void CVDMotionDetect::on_btnSetSound_clicked()
{
    if (!m_soundDialog)
        m_soundDialog = std::make_unique<CSetSoundPlayType>(nullptr);
    const ConfigDeviceContext &context = g_configDeviceContext;
    m_soundDialog->setDeviceInfo(context.deviceId, context.channel, context.deviceType == kIpCameraType);
    m_soundDialog->exec();
}
