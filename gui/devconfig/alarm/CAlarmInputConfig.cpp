#include "CAlarmInputConfig.h"

#include "AlarmLinkageBlock.h"
#include "CAlarmPeriod.h"
#include "ConfigDeviceContext.h"
#include "GuiLogging.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QToolButton>
#include <algorithm>

namespace {

// Header of ALARM_IN_CONFIG_INFO.
constexpr int kPhoneReportSupported = 0;
constexpr int kAlarmTypeOffered = 2;
constexpr int kFtpSupported = 4;
constexpr int kWriteLogSupported = 5;
constexpr int kPtzSupported = 8;
constexpr int kRecordSupported = 9;
constexpr int kSnapshotSupported = 10;
constexpr int kIpcEnableChangeable = 11;
constexpr int kLocalInputs = 12;
constexpr int kDigitalChannels = 16;
constexpr int kAnalogChannels = 20;
constexpr int kAlarmOutputs = 24;
// Within an alarm-input block.
constexpr int kEnable = 0;
constexpr int kContactType = 4;

constexpr int kIpCameraType = 2;
constexpr int kChecked = 2;

} // namespace

CAlarmInputConfig::CAlarmInputConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CAlarmInputConfig"));
    setWindowTitle(tr("CAlarmInputConfig"));
    resize(893, 610);
    createWidgets();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    createLayout();
    connectSignals();
}

void CAlarmInputConfig::createWidgets()
{
    labelAlarmType = namedChild<QLabel>("labelAlarmType", tr("AlarmType"));
    comboBoxAlarmType = new QComboBox(this);
    comboBoxAlarmType->setObjectName(QStringLiteral("comboBoxAlarmType"));
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    labelType = namedChild<QLabel>("labelType", tr("Type"));
    comboBoxType = new QComboBox(this);
    comboBoxType->setObjectName(QStringLiteral("comboBoxType"));
    comboBoxType->addItems({tr("Normal Close"), tr("Normal Open")});
    labelPeriod = namedChild<QLabel>("labelPeriod", tr("Period"));
    toolButtoPeriodSetting = new QToolButton(this);
    toolButtoPeriodSetting->setText(tr("Setting"));
    toolButtoPeriodSetting->setFixedSize(80, 25);
    toolButtoPeriodSetting->setObjectName(QStringLiteral("NormalControlButton"));
    AlarmLinkageBlock::Options options;
    options.form = AlarmLinkageBlock::Form::AlarmInput;
    options.context = "CAlarmInputConfig";
    options.areaOffset = kLocalBlock + kLinkageInBlock;
    m_linkage = new AlarmLinkageBlock(this, options);
}

void CAlarmInputConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setVerticalSpacing(15);
    grid->setContentsMargins(40, 40, 40, 40);
    grid->addWidget(labelAlarmType, 0, 0);
    grid->addWidget(comboBoxAlarmType, 0, 1);
    grid->addWidget(checkBoxEnable, 1, 0, 1, 2);
    grid->addWidget(labelType, 2, 0);
    grid->addWidget(comboBoxType, 2, 1);
    grid->addWidget(labelPeriod, 3, 0);
    grid->addWidget(toolButtoPeriodSetting, 3, 1);
    const int next = m_linkage->addToGrid(grid, 4);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 4, 6);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), next, 0);
    grid->addLayout(createButtonRow(QStringLiteral("NormalControlButton")), next + 1, 0, 1, 7);
}

void CAlarmInputConfig::connectSignals()
{
    connect(comboBoxAlarmType, &QComboBox::currentIndexChanged, this, &CAlarmInputConfig::onAlarmTypeSelected);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CAlarmInputConfig::onEnableCheckStatusChanged);
    connect(toolButtoPeriodSetting, &QToolButton::clicked, this, &CAlarmInputConfig::onBtnPeriodSetting);
    connect(m_linkage->periodDialog(), &CAlarmPeriod::getAlarmPeriod, this, &CAlarmInputConfig::onGetAlarmPeriod);
}

void CAlarmInputConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update AlarmInputConfig";
    setControlsEnabled(ok != 0);
    offerInputs(channel);
    if (m_local) {
        qCDebug(lcDevConfig) << "_alarmPeriod->setTimePreiod()";
        showBlock(Local, true);
    } else if (m_ipc) {
        showBlock(Ipc, false);
    } else {
        // A channel without an input of its own has nothing to set here.
        const QSignalBlocker quiet(checkBoxEnable);
        checkBoxEnable->setChecked(false);
        comboBoxType->setCurrentIndex(-1);
        m_linkage->clearArea();
        setControlsEnabled(false);
    }
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// "Local Alarm" for a channel below the local input count, "IPC Alarm" for
// an IP channel. The record holds 64 IPC blocks: a channel past them has no
// IPC input here, rather than one read from outside the record.
void CAlarmInputConfig::offerInputs(int channel)
{
    m_local = false;
    m_ipc = false;
    const int analog = int32At(kAnalogChannels);
    if (channel >= analog)
        m_ipcIndex = channel - analog;
    const bool typeOffered = byteAt(kAlarmTypeOffered) != 0;
    labelAlarmType->setVisible(typeOffered);
    comboBoxAlarmType->setVisible(typeOffered);
    const QSignalBlocker blocker(comboBoxAlarmType);
    comboBoxAlarmType->clear();
    const int localInputs = int32At(kLocalInputs);
    if (localInputs != 0 && channel < localInputs) {
        comboBoxAlarmType->addItem(tr("Local Alarm"));
        m_local = true;
    }
    if (int32At(kDigitalChannels) != 0 && channel >= analog && m_ipcIndex >= 0 && m_ipcIndex < kMaxIpcInputs) {
        comboBoxAlarmType->addItem(tr("IPC Alarm"));
        m_ipc = true;
    }
}

int CAlarmInputConfig::blockOffset(InputKind kind) const
{
    return kind == Local ? kLocalBlock : kIpcBlocks + m_ipcIndex * kBlockSize;
}

int CAlarmInputConfig::shownBlock() const
{
    if (!m_local && !m_ipc)
        return -1;
    const bool local = m_local && comboBoxAlarmType->currentIndex() == 0;
    return blockOffset(local ? Local : Ipc);
}

void CAlarmInputConfig::showBlock(InputKind kind, bool withShowMessageRule)
{
    m_kind = kind;
    const int block = blockOffset(kind);
    const bool enabled = byteAt(block + kEnable) != 0;
    onEnableCheckStatusChanged(enabled ? kChecked : 0);
    const int contact = int32At(block + kContactType);
    comboBoxType->setCurrentIndex(contact == 0 || contact == 1 ? contact : -1);
    checkBoxEnable->setChecked(enabled);
    AlarmLinkageBlock::Rows rows;
    rows.channels = int(std::clamp<qint64>(qint64(int32At(kDigitalChannels)) + int32At(kAnalogChannels), 0,
                                           AlarmLinkageBlock::kMaxChannels));
    rows.alarmOutputs = int32At(kAlarmOutputs);
    rows.record = byteAt(kRecordSupported) != 0;
    rows.snapshot = byteAt(kSnapshotSupported) != 0;
    rows.ptz = byteAt(kPtzSupported) != 0;
    rows.writeLog = byteAt(kWriteLogSupported) != 0;
    rows.phoneReport = byteAt(kPhoneReportSupported) != 0;
    rows.ftp = byteAt(kFtpSupported) != 0;
    if (withShowMessageRule)
        rows.showMessage = g_configDeviceContext.deviceType != kIpCameraType;
    m_linkage->fillArea(block + kLinkageInBlock, rows);
}

void CAlarmInputConfig::onAlarmTypeSelected(int index)
{
    if (index == 0 && m_local)
        showBlock(Local, false);
    else if (m_ipc)
        showBlock(Ipc, false);
}

// The input's settings follow its Enable box; the input choice and the
// buttons stay usable. Widgets of the period dialog (a window of its own)
// and of the busy overlay are not the page's settings.
void CAlarmInputConfig::onEnableCheckStatusChanged(int state)
{
    const bool on = state == kChecked;
    const auto isSetting = [this](QWidget *widget) {
        return widget->window() == window() && !overlay()->isAncestorOf(widget);
    };
    for (QComboBox *list : findChildren<QComboBox *>())
        if (isSetting(list))
            list->setEnabled(on);
    for (QLabel *label : findChildren<QLabel *>())
        if (isSetting(label))
            label->setEnabled(on);
    const QList<QWidget *> others{toolButtoPeriodSetting,
                                  m_linkage->checkBoxEnableAlarmOut,
                                  m_linkage->checkBoxEnableRecord,
                                  m_linkage->checkBoxEnableSnapshot,
                                  m_linkage->checkBoxEnableTour,
                                  m_linkage->lineEditAlarmOutDelay,
                                  m_linkage->lineEditRecordDelay,
                                  m_linkage->lineEditPTZActivitionParam,
                                  m_linkage->lineEditInterval};
    for (QWidget *widget : others)
        widget->setEnabled(on);
    checkBoxEnable->setEnabled(m_kind == Local || byteAt(kIpcEnableChangeable) != 0);
    labelAlarmType->setEnabled(true);
    comboBoxAlarmType->setEnabled(true);
}

void CAlarmInputConfig::onBtnPeriodSetting()
{
    const int block = shownBlock();
    if (block >= 0)
        m_linkage->loadPeriod(block + kLinkageInBlock);
    m_linkage->periodDialog()->open();
}

void CAlarmInputConfig::onGetAlarmPeriod()
{
    const int block = shownBlock();
    if (block >= 0)
        m_linkage->takePeriod(block + kLinkageInBlock);
}

// A channel without an input of its own saves nothing: there is no block
// to write, and a save of the record as read would only report a success.
void CAlarmInputConfig::onSaveConfig()
{
    if (!m_local && !m_ipc)
        return;
    const bool local = m_local && comboBoxAlarmType->currentIndex() == 0;
    if (storeBlock(local ? Local : Ipc))
        CConfigPageBase::onSaveConfig();
}

bool CAlarmInputConfig::storeBlock(InputKind kind)
{
    const int block = blockOffset(kind);
    setFlagAt(block + kEnable, checkBoxEnable->isChecked());
    if (kind == Local && comboBoxType->currentIndex() >= 0)
        setInt32At(block + kContactType, comboBoxType->currentIndex());
    return m_linkage->storeArea(block + kLinkageInBlock);
}
