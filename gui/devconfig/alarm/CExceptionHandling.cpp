#include "CExceptionHandling.h"

#include "ConfigDeviceContext.h"
#include "GuiLogging.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QToolButton>
#include <algorithm>

namespace {

// Header of ABNORMAL_ALARM_CONFIG_INFO.
constexpr int kPhoneReportShown = 0;
constexpr int kSendEmailShown = 1;
constexpr int kBuzzerShown = 2;
constexpr int kRecordShown = 3;
constexpr int kScreenTipHidden = 11; // with byte 10 also: the network abort's record list
constexpr int kRecordListOffered = 10;

// Event blocks: the enable flag, then the linkage area 4 bytes on (8 in the
// space-lack block, whose lower limit lies in between).
constexpr int kEnableOffsets[] = {16, 2576, 5148, 7728, 10288};
constexpr int kLowerLimit = 5152;
constexpr int kAutoReboot = 5136;
constexpr int kNetworkAbortRecordFlags = 7732;
constexpr int kRecordFlags = 128;
// Fields of a linkage area.
constexpr int kScreenTip = 2345;
constexpr int kSendEmail = 2346;
constexpr int kPhoneReport = 2347;
constexpr int kBuzzer = 2348;
constexpr int kWriteLog = 2352;

constexpr int kAutoRebootAbility = 166;
constexpr int kChecked = 2;

struct Offered
{
    CExceptionHandling::Event event;
    int headerByte;
    const char *text;
};

// The list's order, which is not the order of the blocks.
const Offered kOffered[] = {
    {CExceptionHandling::NotExist, 9, QT_TRANSLATE_NOOP("CExceptionHandling", "Storage Device Not Exist")},
    {CExceptionHandling::SpaceLack, 8, QT_TRANSLATE_NOOP("CExceptionHandling", "Storage Space Lack Alarm")},
    {CExceptionHandling::StorageFailure, 7, QT_TRANSLATE_NOOP("CExceptionHandling", "Storage Failure")},
    {CExceptionHandling::IpConflict, 5, QT_TRANSLATE_NOOP("CExceptionHandling", "IP Conflict")},
    {CExceptionHandling::NetworkAbort, 6, QT_TRANSLATE_NOOP("CExceptionHandling", "Network Abort")},
};

} // namespace

CExceptionHandling::CExceptionHandling(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CExceptionHandling"));
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setWindowTitle(tr("CExceptionHandling"));
    resize(710, 483);
    createWidgets();
    createLayout();
    checkBoxWriteLog->hide();
    connectSignals();
}

int CExceptionHandling::enableOffset(Event event)
{
    return kEnableOffsets[event];
}

int CExceptionHandling::linkageOffset(Event event)
{
    return enableOffset(event) + (event == SpaceLack ? 8 : 4);
}

void CExceptionHandling::createWidgets()
{
    labelEventTag = namedChild<QLabel>("labelEventTag", tr("Event"));
    comboBoxExceptionHandlingEvent = new QComboBox(this);
    comboBoxExceptionHandlingEvent->setObjectName(QStringLiteral("comboBoxExceptionHandlingEvent"));
    comboBoxExceptionHandlingEvent->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    labelLowerLimit = namedChild<QLabel>("labelLowerLimit", tr("Lower Limit"));
    lineEditLowerLimit = new QLineEdit(this);
    lineEditLowerLimit->setObjectName(QStringLiteral("lineEditLowerLimit"));
    lineEditLowerLimit->setFixedWidth(100);
    lineEditLowerLimit->setContextMenuPolicy(Qt::NoContextMenu);
    lineEditLowerLimit->setValidator(new QIntValidator(0, 99, lineEditLowerLimit));
    labelPercent = namedChild<QLabel>("labelPercent", tr("%"));
    checkBoxScreenTip = namedChild<QCheckBox>("checkBoxScreenTip", tr("Screen Tip"));
    checkBoxBusser = namedChild<QCheckBox>("checkBoxBusser", tr("Buzzer"));
    checkBoxWriteLog = namedChild<QCheckBox>("checkBoxWriteLog", tr("WriteLog"));
    checkBoxSendEmail = namedChild<QCheckBox>("checkBoxSendEmail", tr("Send Email"));
    checkBoxPMS = namedChild<QCheckBox>("checkBoxPMS", tr("Phone Report"));
    checkBoxAutoReboot = namedChild<QCheckBox>("checkBoxAutoReboot", tr("Auto Reboot"));
    labelRecord = namedChild<QLabel>("labelRecord", tr("Record"));
    comboBoxRecordChannel = new QComboBox(this);
    comboBoxRecordChannel->setObjectName(QStringLiteral("comboBoxRecordChannel"));
    comboBoxRecordChannel->setMinimumWidth(160);
    checkBoxEnableRecord = namedChild<QCheckBox>("checkBoxEnableRecord", tr("Enable"));
    checkBoxEnableRecord->setLayoutDirection(Qt::RightToLeft);
}

void CExceptionHandling::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setVerticalSpacing(15);
    grid->setContentsMargins(40, 40, 40, 40);
    grid->addWidget(labelEventTag, 0, 0);
    grid->addWidget(comboBoxExceptionHandlingEvent, 0, 1, 1, 2);
    grid->addWidget(checkBoxEnable, 0, 4);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 5);
    grid->addWidget(labelLowerLimit, 1, 0);
    grid->addWidget(lineEditLowerLimit, 1, 1);
    grid->addWidget(labelPercent, 1, 2);
    const QList<QCheckBox *> actions{checkBoxScreenTip, checkBoxBusser, checkBoxWriteLog,
                                     checkBoxSendEmail, checkBoxPMS,    checkBoxAutoReboot};
    for (int i = 0; i < actions.size(); ++i)
        grid->addWidget(actions[i], 2 + i, 0, 1, 2);
    grid->addWidget(labelRecord, 8, 0);
    grid->addWidget(comboBoxRecordChannel, 8, 1);
    grid->addWidget(checkBoxEnableRecord, 8, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 9, 4);
    grid->addLayout(createButtonRow(QStringLiteral("NormalControlButton")), 10, 0, 1, 9);
}

void CExceptionHandling::connectSignals()
{
    connect(comboBoxExceptionHandlingEvent, &QComboBox::currentIndexChanged, this,
            &CExceptionHandling::onEventSelected);
    connect(comboBoxRecordChannel, &QComboBox::currentIndexChanged, this, &CExceptionHandling::onSelectRecordChannel);
    connect(checkBoxEnableRecord, &QCheckBox::stateChanged, this, &CExceptionHandling::onEnableChannelRecord);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CExceptionHandling::onEnableFunction);
}

QList<CExceptionHandling::Switch> CExceptionHandling::switches() const
{
    return {{checkBoxScreenTip, kScreenTip}, {checkBoxBusser, kBuzzer},  {checkBoxSendEmail, kSendEmail},
            {checkBoxWriteLog, kWriteLog},   {checkBoxPMS, kPhoneReport}};
}

void CExceptionHandling::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "Update ExceptionHandling";
    setControlsEnabled(ok != 0);
    checkBoxScreenTip->setVisible(byteAt(kScreenTipHidden) == 0);
    comboBoxExceptionHandlingEvent->clear();
    for (const Offered &offered : kOffered)
        if (byteAt(offered.headerByte) != 0)
            comboBoxExceptionHandlingEvent->addItem(tr(offered.text), int(offered.event));
    comboBoxExceptionHandlingEvent->setCurrentIndex(0);
    // The enabling above undid what the Enable box says where showing the
    // event left the box as it was (and so sent no change).
    if (ok != 0 && comboBoxExceptionHandlingEvent->count() > 0)
        onEnableFunction(checkBoxEnable->checkState());
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CExceptionHandling::onEventSelected(int index)
{
    labelRecord->setVisible(byteAt(kRecordShown) != 0);
    checkBoxBusser->setVisible(byteAt(kBuzzerShown) != 0);
    checkBoxPMS->setVisible(byteAt(kPhoneReportShown) != 0);
    checkBoxSendEmail->setVisible(byteAt(kSendEmailShown) != 0);
    checkBoxWriteLog->hide();
    if (index < 0)
        return;
    const auto event = Event(comboBoxExceptionHandlingEvent->itemData(index).toInt());
    checkBoxEnable->setChecked(flagAt(enableOffset(event)));
    for (const Switch &action : switches())
        action.box->setChecked(flagAt(linkageOffset(event) + action.offset));
    showEventRows(event);
}

// What each event offers beyond the switches.
void CExceptionHandling::showEventRows(Event event)
{
    const bool spaceLack = event == SpaceLack;
    for (QWidget *widget : QList<QWidget *>{labelLowerLimit, lineEditLowerLimit, labelPercent})
        widget->setVisible(spaceLack);
    if (spaceLack)
        lineEditLowerLimit->setText(QString::number(int32At(kLowerLimit)));
    checkBoxAutoReboot->setVisible(event == StorageFailure && hasAbility(kAutoRebootAbility));
    if (event == StorageFailure)
        checkBoxAutoReboot->setChecked(flagAt(kAutoReboot));
    if (event == IpConflict || event == NetworkAbort) {
        checkBoxSendEmail->hide();
        checkBoxPMS->hide();
    }
    if (event != NetworkAbort) {
        setRecordRowVisible(false);
    } else if (recordListOffered()) {
        setRecordRowVisible(true);
        fillRecordList();
    } else {
        setRecordRowVisible(false);
    }
}

void CExceptionHandling::setRecordRowVisible(bool visible)
{
    for (QWidget *widget : QList<QWidget *>{labelRecord, comboBoxRecordChannel, checkBoxEnableRecord})
        widget->setVisible(visible);
}

bool CExceptionHandling::recordListOffered() const
{
    return byteAt(kRecordListOffered) != 0 && byteAt(kScreenTipHidden) != 0;
}

QString CExceptionHandling::recordItemText(int index, bool set) const
{
    QString text = tr("Channel") + QString::number(index + 1);
    if (set)
        text += QLatin1Char(' ') + tr("Enable");
    return text;
}

// One item per analog channel of the bound device.
void CExceptionHandling::fillRecordList()
{
    comboBoxRecordChannel->clear();
    const int channels = std::clamp(g_configDeviceContext.analogChannels, 0, kRecordFlags);
    for (int i = 0; i < channels; ++i) {
        const bool set = flagAt(kNetworkAbortRecordFlags + i);
        comboBoxRecordChannel->addItem(recordItemText(i, set), set);
    }
    comboBoxRecordChannel->setCurrentIndex(channels > 0 ? 0 : -1);
}

void CExceptionHandling::onSelectRecordChannel(int index)
{
    if (index >= 0)
        checkBoxEnableRecord->setChecked(comboBoxRecordChannel->itemData(index).toBool());
}

void CExceptionHandling::onEnableChannelRecord(int state)
{
    const int index = comboBoxRecordChannel->currentIndex();
    if (index < 0)
        return;
    comboBoxRecordChannel->setItemText(index, recordItemText(index, state == kChecked));
    comboBoxRecordChannel->setItemData(index, state == kChecked);
}

// The event's settings follow its Enable box; the event choice and the
// buttons stay as they are.
void CExceptionHandling::onEnableFunction(int state)
{
    const QList<QWidget *> kept{checkBoxEnable, comboBoxExceptionHandlingEvent, labelEventTag,
                                toolButtonApply, toolButtonOK,                  toolButtonCancel};
    QList<bool> states;
    for (QWidget *widget : kept)
        states << (widget && widget->isEnabledTo(this));
    setControlsEnabled(state == kChecked);
    for (int i = 0; i < kept.size(); ++i)
        if (kept[i])
            kept[i]->setEnabled(states[i]);
}

void CExceptionHandling::onSaveConfig()
{
    const int index = comboBoxExceptionHandlingEvent->currentIndex();
    if (index >= 0) {
        const auto event = Event(comboBoxExceptionHandlingEvent->itemData(index).toInt());
        setFlagAt(enableOffset(event), checkBoxEnable->isChecked());
        for (const Switch &action : switches())
            setFlagAt(linkageOffset(event) + action.offset, action.box->isChecked());
        if (event == SpaceLack)
            setInt32At(kLowerLimit, lineEditLowerLimit->text().toInt());
        if (event == StorageFailure)
            setFlagAt(kAutoReboot, checkBoxAutoReboot->isChecked());
        if (event == NetworkAbort && recordListOffered()) {
            const int channels = std::clamp(g_configDeviceContext.analogChannels, 0, kRecordFlags);
            for (int n = 0; n < kRecordFlags; ++n)
                setFlagAt(kNetworkAbortRecordFlags + n,
                          n < channels && n < comboBoxRecordChannel->count()
                              && comboBoxRecordChannel->itemData(n).toBool());
        }
    }
    CConfigPageBase::onSaveConfig();
}
