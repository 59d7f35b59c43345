#include "CNetSPVMNConfig.h"

#include "ConfigDeviceContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <algorithm>

namespace {

// NET_SPVMN_CONFIG_INFO. Texts are 64 bytes that a text may fill with no
// terminator; shorter texts are zero-padded. Ports are 16-bit, little-endian.
constexpr int kEnabled = 0;
constexpr int kServerAddress = 1;
constexpr int kServerPort = 66;
constexpr int kLocalPort = 68;
constexpr int kServerDomain = 134;
constexpr int kDeviceNumber = 198;
constexpr int kRegPassword = 262;
constexpr int kHeartBeat = 328;
constexpr int kValidity = 332;
constexpr int kChannelTexts = 336;
constexpr int kChannelLevels = 4432;
constexpr int kAlarmTexts = 4688;
constexpr int kAlarmLevels = 8784;
constexpr int kTextWidth = 64;
constexpr int kLevelWidth = 4;
constexpr TextField::Encoding kEncoding = TextField::Encoding::Local8Bit;

} // namespace

CNetSPVMNConfig::CNetSPVMNConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetSPVMNConfig"));
    resize(730, 505);
    createWidgets();
    createLayout();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    m_channels = {kChannelTexts, kChannelLevels, comboBoxChannel, lineEditChanSerialNo, lineEditChannelAlarmLevel,
                  -1, 0};
    m_alarms = {kAlarmTexts, kAlarmLevels, comboBoxAlarm, lineEditAlarmSerialNo, lineEditAlarmLevel, -1, 0};
    lineEditSerPort->setValidator(new QIntValidator(1, 65535, lineEditSerPort));
    lineEditLocalSer->setValidator(new QIntValidator(1, 65535, lineEditLocalSer));
    lineEditRegPasswd->setEchoMode(QLineEdit::Password);
    connect(comboBoxChannel, &QComboBox::currentIndexChanged, this, &CNetSPVMNConfig::onChangeCurrentIndexChannel);
    connect(comboBoxAlarm, &QComboBox::currentIndexChanged, this, &CNetSPVMNConfig::onChangeCurrentIndexAlarm);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CNetSPVMNConfig::onCheckEnabledChanged);
}

QLineEdit *CNetSPVMNConfig::box(const char *name)
{
    return namedChild<QLineEdit>(name, QString());
}

void CNetSPVMNConfig::createWidgets()
{
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    labelSerSerialNo = namedChild<QLabel>("labelSerSerialNo", tr("SerSerialNo"));
    lineEditSerSerialNo = box("lineEditSerSerialNo");
    labelSerDNS = namedChild<QLabel>("labelSerDNS", tr("SerDNS"));
    lineEditSerDNS = box("lineEditSerDNS");
    labelSerIP = namedChild<QLabel>("labelSerIP", tr("SerIP"));
    lineEditSerIP = box("lineEditSerIP");
    labelSerPort = namedChild<QLabel>("labelSerPort", tr("SerPort"));
    lineEditSerPort = box("lineEditSerPort");
    labelDevNo = namedChild<QLabel>("labelDevNo", tr("DevNo"));
    lineEditDevNo = box("lineEditDevNo");
    labelRegPasswd = namedChild<QLabel>("labelRegPasswd", tr("RegPasswd"));
    lineEditRegPasswd = box("lineEditRegPasswd");
    labelLocalSer = namedChild<QLabel>("labelLocalSer", tr("LocalSer"));
    lineEditLocalSer = box("lineEditLocalSer");
    labelRegEffect = namedChild<QLabel>("labelRegEffect", tr("RegEffect"));
    lineEditEffect = box("lineEditEffect");
    labelHeartBeat = namedChild<QLabel>("labelHeartBeat", tr("HeartBeat"));
    lineEditHeartBeat = box("lineEditHeartBeat");
    labelSip = namedChild<QLabel>("labelSip", tr("SipIP"));
    lineEditSip = box("lineEditSip");
    label_16 = namedChild<QLabel>("label_16", QString(80, QLatin1Char('-')));
    labelChannel = namedChild<QLabel>("labelChannel", tr("Channel"));
    comboBoxChannel = new QComboBox(this);
    comboBoxChannel->setObjectName(QStringLiteral("comboBoxChannel"));
    labelChanSerialNo = namedChild<QLabel>("labelChanSerialNo", tr("ChanSerialNo"));
    lineEditChanSerialNo = box("lineEditChanSerialNo");
    labelChannelAlarmLevel = namedChild<QLabel>("labelChannelAlarmLevel", tr("AlarmLevel"));
    lineEditChannelAlarmLevel = box("lineEditChannelAlarmLevel");
    labelAlarm = namedChild<QLabel>("labelAlarm", tr("Alarm"));
    comboBoxAlarm = new QComboBox(this);
    comboBoxAlarm->setObjectName(QStringLiteral("comboBoxAlarm"));
    labelAlarmSerialNo = namedChild<QLabel>("labelAlarmSerialNo", tr("AlarmSerialNo"));
    lineEditAlarmSerialNo = box("lineEditAlarmSerialNo");
    labelAlarmLevel = namedChild<QLabel>("labelAlarmLevel", tr("AlarmLevel"));
    lineEditAlarmLevel = box("lineEditAlarmLevel");
}

void CNetSPVMNConfig::createLayout()
{
    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_3"));
    auto *top = new QGridLayout;
    top->setObjectName(QStringLiteral("gridLayout"));
    top->addWidget(checkBoxEnable, 0, 0);
    const std::pair<QLabel *, QLineEdit *> topRows[][2] = {
        {{labelSerSerialNo, lineEditSerSerialNo}, {labelSerDNS, lineEditSerDNS}},
        {{labelSerIP, lineEditSerIP}, {labelSerPort, lineEditSerPort}},
        {{labelDevNo, lineEditDevNo}, {labelRegPasswd, lineEditRegPasswd}},
        {{labelLocalSer, lineEditLocalSer}, {labelRegEffect, lineEditEffect}},
        {{labelHeartBeat, lineEditHeartBeat}, {labelSip, lineEditSip}}};
    for (int row = 0; row < 5; ++row)
        for (int half = 0; half < 2; ++half) {
            top->addWidget(topRows[row][half].first, row + 1, 2 * half);
            top->addWidget(topRows[row][half].second, row + 1, 2 * half + 1);
        }
    outer->addLayout(top, 0, 0);
    outer->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    outer->addWidget(label_16, 1, 0, 1, 2);
    auto *lists = new QGridLayout;
    lists->setObjectName(QStringLiteral("gridLayout_2"));
    lists->addWidget(labelChannel, 0, 0);
    lists->addWidget(comboBoxChannel, 0, 1);
    lists->addWidget(labelChanSerialNo, 1, 0);
    lists->addWidget(lineEditChanSerialNo, 1, 1);
    lists->addWidget(labelChannelAlarmLevel, 1, 2);
    lists->addWidget(lineEditChannelAlarmLevel, 1, 3);
    lists->addWidget(labelAlarm, 2, 0);
    lists->addWidget(comboBoxAlarm, 2, 1);
    lists->addWidget(labelAlarmSerialNo, 3, 0);
    lists->addWidget(lineEditAlarmSerialNo, 3, 1);
    lists->addWidget(labelAlarmLevel, 3, 2);
    lists->addWidget(lineEditAlarmLevel, 3, 3);
    outer->addLayout(lists, 2, 0);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
}

quint16 CNetSPVMNConfig::uint16At(int offset) const
{
    return quint16(byteAt(offset) | (byteAt(offset + 1) << 8));
}

void CNetSPVMNConfig::setUint16At(int offset, int value)
{
    const quint16 port = value >= 0 && value <= 0xFFFF ? quint16(value) : 0;
    setByteAt(offset, quint8(port & 0xFF));
    setByteAt(offset + 1, quint8(port >> 8));
}

// The lists offer the channels and alarm inputs the record has slots for:
// a device with more than 64 of either gets the first 64.
void CNetSPVMNConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    setControlsEnabled(ok != 0);
    onCheckEnabledChanged(flagAt(kEnabled) ? Qt::Checked : Qt::Unchecked);
    checkBoxEnable->setChecked(flagAt(kEnabled));
    labelSip->setVisible(hasAbility(kSipAbility));
    lineEditSip->setVisible(hasAbility(kSipAbility));
    const int channels = std::clamp(g_configDeviceContext.analogChannels + g_configDeviceContext.digitalChannels, 0,
                                    int(kSlots));
    const int alarms = std::clamp(g_configDeviceContext.alarmInputs, 0, int(kSlots));
    for (QWidget *widget : std::initializer_list<QWidget *>{labelAlarm, comboBoxAlarm, labelAlarmSerialNo,
                                                            lineEditAlarmSerialNo, labelAlarmLevel,
                                                            lineEditAlarmLevel})
        widget->setVisible(alarms != 0);
    fillSingleBoxes();
    refill(m_channels, channels);
    refill(m_alarms, alarms);
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// The server serial number's field is not known: its box is shown but
// neither filled nor saved, so it cannot overwrite the device number.
void CNetSPVMNConfig::fillSingleBoxes()
{
    lineEditSerDNS->setText(textAt(kServerDomain, kTextWidth, kEncoding));
    lineEditSerIP->setText(textAt(kServerAddress, kTextWidth, kEncoding));
    lineEditSerPort->setText(QString::number(uint16At(kServerPort)));
    lineEditDevNo->setText(textAt(kDeviceNumber, kTextWidth, kEncoding));
    lineEditRegPasswd->setText(textAt(kRegPassword, kTextWidth, kEncoding));
    lineEditLocalSer->setText(QString::number(uint16At(kLocalPort)));
    lineEditEffect->setText(QString::number(int32At(kValidity)));
    lineEditHeartBeat->setText(QString::number(int32At(kHeartBeat)));
}

// Slot 0 shown, the list rebuilt with "All" last; the list's own changes
// while it is rebuilt store nothing into the fresh record.
void CNetSPVMNConfig::refill(SlotList &side, int count)
{
    showSlot(side, 0);
    side.count = count;
    m_filling = true;
    side.list->clear();
    for (int i = 1; i <= count; ++i)
        side.list->addItem(QString::number(i));
    side.list->addItem(tr("All"));
    side.list->setCurrentIndex(0);
    m_filling = false;
}

void CNetSPVMNConfig::showSlot(SlotList &side, int slot)
{
    side.shown = slot;
    side.serial->setText(textAt(side.textOffset + kTextWidth * slot, kTextWidth, kEncoding));
    side.level->setText(QString::number(int32At(side.levelOffset + kLevelWidth * slot)));
}

void CNetSPVMNConfig::storeSlot(const SlotList &side, int slot)
{
    if (slot < 0 || slot >= kSlots)
        return;
    setTextAt(side.textOffset + kTextWidth * slot, kTextWidth, side.serial->text(), TextField::Tail::FullWidth,
              kEncoding);
    setInt32At(side.levelOffset + kLevelWidth * slot, side.level->text().toInt());
}

// "All" keeps the boxes bound to the slot shown before it.
void CNetSPVMNConfig::switchSlot(SlotList &side, int index)
{
    if (m_filling || index == -1 || index == side.shown)
        return;
    storeSlot(side, side.shown);
    if (index == side.count)
        return;
    showSlot(side, index);
}

void CNetSPVMNConfig::onChangeCurrentIndexChannel(int index)
{
    switchSlot(m_channels, index);
}

void CNetSPVMNConfig::onChangeCurrentIndexAlarm(int index)
{
    switchSlot(m_alarms, index);
}

void CNetSPVMNConfig::onCheckEnabledChanged(int state)
{
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child != checkBoxEnable && child != overlay())
            child->setEnabled(state == Qt::Checked);
}

void CNetSPVMNConfig::saveSingleBoxes()
{
    setFlagAt(kEnabled, checkBoxEnable->isChecked());
    setTextAt(kServerDomain, kTextWidth, lineEditSerDNS->text(), TextField::Tail::FullWidth, kEncoding);
    setTextAt(kServerAddress, kTextWidth, lineEditSerIP->text(), TextField::Tail::FullWidth, kEncoding);
    setTextAt(kDeviceNumber, kTextWidth, lineEditDevNo->text(), TextField::Tail::FullWidth, kEncoding);
    setTextAt(kRegPassword, kTextWidth, lineEditRegPasswd->text(), TextField::Tail::FullWidth, kEncoding);
    setUint16At(kServerPort, lineEditSerPort->text().toInt());
    setUint16At(kLocalPort, lineEditLocalSer->text().toInt());
    setInt32At(kValidity, lineEditEffect->text().toInt());
    setInt32At(kHeartBeat, lineEditHeartBeat->text().toInt());
}

void CNetSPVMNConfig::saveSlots(const SlotList &side)
{
    const int position = side.list->currentIndex();
    if (position == side.count) {
        for (int slot = 0; slot < side.count; ++slot)
            storeSlot(side, slot);
    } else {
        storeSlot(side, position);
    }
}

void CNetSPVMNConfig::onSaveConfig()
{
    saveSingleBoxes();
    saveSlots(m_channels);
    saveSlots(m_alarms);
    CConfigPageBase::onSaveConfig();
}
