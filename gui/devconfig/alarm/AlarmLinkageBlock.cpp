#include "AlarmLinkageBlock.h"

#include "CAlarmPeriod.h"
#include "CConfigPageBase.h"
#include "ConfigDeviceContext.h"
#include "FancyMessageBox.h"
#include "RecordField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <cstring>

namespace {

constexpr int kIpCameraType = 2;
constexpr int kChecked = 2;
constexpr int kPtzEntrySize = 8;
constexpr int kKindShift = 16;
constexpr int kValueMask = 0xFFFF;
constexpr int kMaxRecordDelay = 300;
constexpr int kMaxAlarmOutDelay = 3000;
constexpr int kMinDelay = 10;
constexpr int kMaxInterval = 600;
constexpr int kMaxPtzValue = 255;
constexpr int kSwitchLabelWidth = 90;
constexpr int kSwitchGap = 20;
constexpr int kListWidth = 160;
constexpr int kNumberWidth = 80;
constexpr int kPeriodButtonWidth = 80;
constexpr int kPeriodButtonHeight = 25;
// The data a PTZ item was filled with: an entry the operator left alone goes
// back with its own bytes, since the packed form keeps 16 bits of each half.
constexpr int kFilledRole = Qt::UserRole + 1;

const char *const kPtzKinds[] = {QT_TR_NOOP("None"),
                                 QT_TR_NOOP("Preset"),
                                 QT_TR_NOOP("Cruise"),
                                 QT_TR_NOOP("Pattern")};

int clampCount(qint64 count, int limit)
{
    return int(std::clamp<qint64>(count, 0, limit));
}

} // namespace

AlarmLinkageBlock::AlarmLinkageBlock(CConfigPageBase *page, const Options &options)
    : QObject(page), m_page(page), m_options(options), m_period(new CAlarmPeriod(page)),
      m_areaOffset(options.areaOffset)
{
    createWidgets();
    connectSignals();
}

QString AlarmLinkageBlock::text(const char *source) const
{
    return QCoreApplication::translate(m_options.context, source);
}

QLabel *AlarmLinkageBlock::newLabel(const char *name, const char *source)
{
    auto *made = new QLabel(text(source), m_page);
    made->setObjectName(QLatin1String(name));
    return made;
}

QComboBox *AlarmLinkageBlock::newCombo(const char *name)
{
    auto *made = new QComboBox(m_page);
    made->setObjectName(QLatin1String(name));
    made->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return made;
}

// A channel list: wide enough for "Channel12-Pattern-255".
QComboBox *AlarmLinkageBlock::newList(const char *name)
{
    QComboBox *made = newCombo(name);
    made->setMinimumWidth(kListWidth);
    return made;
}

// The Enable boxes beside the lists read "Enable [x]": box after its text.
QCheckBox *AlarmLinkageBlock::newEnableBox(const char *name)
{
    auto *made = new QCheckBox(text("Enable"), m_page);
    made->setObjectName(QLatin1String(name));
    made->setLayoutDirection(Qt::RightToLeft);
    return made;
}

QLineEdit *AlarmLinkageBlock::newNumberEdit(const char *name, int maximum)
{
    auto *made = new QLineEdit(m_page);
    made->setObjectName(QLatin1String(name));
    made->setValidator(new QIntValidator(0, maximum, made));
    made->setFixedWidth(kNumberWidth);
    return made;
}

void AlarmLinkageBlock::createWidgets()
{
    const bool analysis = m_options.form == Form::Analysis;
    if (m_options.form == Form::AlarmPage) {
        checkBoxEnable = new QCheckBox(text("Enable"), m_page);
        checkBoxEnable->setObjectName(QStringLiteral("checkBoxEnable"));
    }
    if (m_options.form != Form::AlarmInput) {
        label = newLabel("label", "Period");
        toolButtoPeriodSetting = new QToolButton(m_page);
        toolButtoPeriodSetting->setText(text("Setting"));
        toolButtoPeriodSetting->setFixedSize(kPeriodButtonWidth, kPeriodButtonHeight);
        toolButtoPeriodSetting->setObjectName(QStringLiteral("NormalControlButton"));
    }
    if (m_options.form != Form::AlarmPage) {
        labelInterval = newLabel(analysis ? "label_4" : "label", "Interval");
        lineEditInterval = newNumberEdit("lineEditInterval", kMaxInterval);
        labelIntervalSeconds = newLabel(analysis ? "label_5" : "label_2", "Seconds");
    }
    labelAlarmOut = newLabel("labelAlarmOut", "AlarmOut");
    comboBoxAlarmOutChannel = newList("comboBoxAlarmOutChannel");
    checkBoxEnableAlarmOut = newEnableBox("checkBoxEnableAlarmOut");
    labelDelayAlarmOut = newLabel("labelDelayAlarmOut", "Delay");
    lineEditAlarmOutDelay = newNumberEdit("lineEditAlarmOutDelay", kMaxAlarmOutDelay);
    labelSecondAlarmOut = newLabel(analysis ? "labelSecondsAlarmOut" : "labelSecondAlarmOut", "Seconds");
    labelRecord = newLabel("labelRecord", "Record");
    comboBoxRecordChannel = newList("comboBoxRecordChannel");
    checkBoxEnableRecord = newEnableBox("checkBoxEnableRecord");
    labelDelayRecord = newLabel("labelDelayRecord", "Delay");
    lineEditRecordDelay = newNumberEdit("lineEditRecordDelay", kMaxRecordDelay);
    labelSecondRecord = newLabel(analysis ? "labelSecondsRecord" : "labelSecondRecord", "Seconds");
    labelSnapshot = newLabel("labelSnapshot", "Snapshot");
    comboBoxSnapshotChannel = newList("comboBoxSnapshotChannel");
    checkBoxEnableSnapshot = newEnableBox("checkBoxEnableSnapshot");
    labelTour = newLabel("labelTour", "Tour");
    comboBoxTourChannel = newList("comboBoxTourChannel");
    checkBoxEnableTour = newEnableBox("checkBoxEnableTour");
    labelPTZLink = newLabel("labelPTZLink", "PTZ Activation");
    comboBoxPTZActivitionChannel = newList("comboBoxPTZActivitionChannel");
    comboBoxPTZActionOpr = newCombo("comboBoxPTZActionOpr");
    lineEditPTZActivitionParam = newNumberEdit("lineEditPTZActivitionParam", kMaxPtzValue);
    createSwitches();
    m_alarmOutRow = {labelAlarmOut, comboBoxAlarmOutChannel, checkBoxEnableAlarmOut, labelDelayAlarmOut,
                     lineEditAlarmOutDelay, labelSecondAlarmOut};
    m_recordRow = {labelRecord, comboBoxRecordChannel, checkBoxEnableRecord, labelDelayRecord, lineEditRecordDelay,
                   labelSecondRecord};
    m_snapshotRow = {labelSnapshot, comboBoxSnapshotChannel, checkBoxEnableSnapshot};
    m_tourRow = {labelTour, comboBoxTourChannel, checkBoxEnableTour};
    m_ptzRow = {labelPTZLink, comboBoxPTZActivitionChannel, comboBoxPTZActionOpr, lineEditPTZActivitionParam};
}

void AlarmLinkageBlock::createSwitches()
{
    labelWriteLog = newLabel("labelWriteLog", "Write Log");
    comboBoxWriteLog = newCombo("comboBoxWriteLog");
    labelShowMessage = newLabel("labelShowMessage", "Show Message");
    comboBoxShowMessage = newCombo("comboBoxShowMessage");
    labelSendEmail = newLabel("labelSendEmail", "Send Email");
    comboBoxSendEmail = newCombo("comboBoxSendEmail");
    labelBuzzer = newLabel("labelBuzzer", "Buzzer");
    comboBoxBuzzer = newCombo("comboBoxBuzzer");
    labelFTP = newLabel("labelFTP", "FTP");
    comboBoxFTP = newCombo("comboBoxFTP");
    labelPMS = newLabel("labelPMS", "Phone Report");
    comboBoxPhoneReport = newCombo("comboBoxPhoneReport");
    if (m_options.form == Form::AlarmInput) {
        // Filled from the record but never offered nor written.
        labelMobileMsg = newLabel("labelMobileMsg", "MobileMsg");
        comboBoxMobileMsg = newCombo("comboBoxMobileMsg");
        labelMultiMedia = newLabel("labelMultiMedia", "MultiMedia");
        comboBoxMultiMedia = newCombo("comboBoxMultiMedia");
        for (QWidget *hidden : QList<QWidget *>{labelMobileMsg, comboBoxMobileMsg, labelMultiMedia, comboBoxMultiMedia})
            hidden->hide();
    }
    for (QComboBox *box : switches())
        box->addItems({text("OFF"), text("ON")});
    for (QLabel *name : {labelWriteLog, labelShowMessage, labelSendEmail, labelBuzzer, labelFTP, labelPMS})
        name->setMinimumWidth(kSwitchLabelWidth);
}

QList<QComboBox *> AlarmLinkageBlock::switches() const
{
    QList<QComboBox *> all{comboBoxShowMessage, comboBoxBuzzer, comboBoxSendEmail,
                           comboBoxFTP,         comboBoxWriteLog, comboBoxPhoneReport};
    if (comboBoxMobileMsg)
        all << comboBoxMobileMsg << comboBoxMultiMedia;
    return all;
}

void AlarmLinkageBlock::connectSignals()
{
    connect(comboBoxRecordChannel, &QComboBox::currentIndexChanged, this, &AlarmLinkageBlock::onRecordChannelSelected);
    connect(comboBoxAlarmOutChannel, &QComboBox::currentIndexChanged, this,
            &AlarmLinkageBlock::onAlarmOutChannelSelected);
    connect(comboBoxSnapshotChannel, &QComboBox::currentIndexChanged, this,
            &AlarmLinkageBlock::onSnapshotChannelSelected);
    connect(comboBoxTourChannel, &QComboBox::currentIndexChanged, this, &AlarmLinkageBlock::onTourChannelSelected);
    connect(checkBoxEnableRecord, &QCheckBox::stateChanged, this, &AlarmLinkageBlock::onRecordEnableStatusChanged);
    connect(checkBoxEnableAlarmOut, &QCheckBox::stateChanged, this,
            &AlarmLinkageBlock::onAlarmOutEnableStatusChanged);
    connect(checkBoxEnableSnapshot, &QCheckBox::stateChanged, this,
            &AlarmLinkageBlock::onSnapshotEnableStatusChanged);
    connect(checkBoxEnableTour, &QCheckBox::stateChanged, this, &AlarmLinkageBlock::onTourEnableStatusChanged);
    connect(comboBoxPTZActionOpr, &QComboBox::currentIndexChanged, this, &AlarmLinkageBlock::onPTZActiveOprSelected);
    connect(comboBoxPTZActivitionChannel, &QComboBox::currentIndexChanged, this,
            &AlarmLinkageBlock::onPTZActivitionChannelSelected);
    connect(lineEditPTZActivitionParam, &QLineEdit::textEdited, this, &AlarmLinkageBlock::onPTZActivitionParamEdit);
    if (toolButtoPeriodSetting)
        connect(toolButtoPeriodSetting, &QToolButton::clicked, this, &AlarmLinkageBlock::onBtnPeriodSetting);
    if (checkBoxEnable)
        connect(checkBoxEnable, &QCheckBox::stateChanged, this, &AlarmLinkageBlock::onEnableCheckStatusChanged);
    if (m_options.form != Form::AlarmInput)
        connect(m_period, &CAlarmPeriod::getAlarmPeriod, this, &AlarmLinkageBlock::onGetAlarmPeriod);
}

int AlarmLinkageBlock::addToGrid(QGridLayout *grid, int row, const QList<QPair<QWidget *, QWidget *>> &afterEnable)
{
    if (checkBoxEnable)
        grid->addWidget(checkBoxEnable, row++, 0, 1, 2);
    for (const auto &[caption, field] : afterEnable) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(field, row++, 1);
    }
    if (toolButtoPeriodSetting) {
        grid->addWidget(label, row, 0);
        grid->addWidget(toolButtoPeriodSetting, row++, 1);
    }
    if (lineEditInterval) {
        grid->addWidget(labelInterval, row, 0);
        grid->addWidget(lineEditInterval, row, 1);
        grid->addWidget(labelIntervalSeconds, row++, 2);
    }
    row = addListRows(grid, row);
    const auto switchRow = [&](const QList<QPair<QWidget *, QWidget *>> &pairs) { addSwitchRow(grid, row++, pairs); };
    const auto pairsOf = [this](const SwitchRow &order) {
        QList<QPair<QWidget *, QWidget *>> pairs;
        for (Switch which : order)
            pairs << switchPair(which);
        return pairs;
    };
    switchRow(pairsOf(m_options.switchRows[0]));
    if (comboBoxMobileMsg) {
        switchRow({{labelBuzzer, comboBoxBuzzer}, {labelFTP, comboBoxFTP}, {labelMobileMsg, comboBoxMobileMsg}});
        switchRow({{labelPMS, comboBoxPhoneReport}, {labelMultiMedia, comboBoxMultiMedia}});
    } else {
        switchRow(pairsOf(m_options.switchRows[1]));
    }
    return row;
}

QPair<QWidget *, QWidget *> AlarmLinkageBlock::switchPair(Switch which) const
{
    switch (which) {
    case Switch::WriteLog: return {labelWriteLog, comboBoxWriteLog};
    case Switch::ShowMessage: return {labelShowMessage, comboBoxShowMessage};
    case Switch::SendEmail: return {labelSendEmail, comboBoxSendEmail};
    case Switch::Buzzer: return {labelBuzzer, comboBoxBuzzer};
    case Switch::Ftp: return {labelFTP, comboBoxFTP};
    case Switch::PhoneReport: return {labelPMS, comboBoxPhoneReport};
    }
    return {};
}

int AlarmLinkageBlock::addListRows(QGridLayout *grid, int row)
{
    for (const QList<QWidget *> &line : {m_alarmOutRow, m_recordRow, m_snapshotRow, m_tourRow, m_ptzRow}) {
        if (!m_options.outputLists && line.first() != labelTour && line.first() != labelPTZLink) {
            setRowVisible(line, false);
            continue;
        }
        for (int column = 0; column < line.size(); ++column)
            grid->addWidget(line[column], row, column);
        ++row;
    }
    return row;
}

// Each pair in a layout of its own: the row's gap then stands only between
// pairs that show, so a pair after hidden ones starts in line with the rows
// above instead of one gap further right.
void AlarmLinkageBlock::addSwitchRow(QGridLayout *grid, int row, const QList<QPair<QWidget *, QWidget *>> &pairs)
{
    auto *box = new QHBoxLayout;
    box->setSpacing(kSwitchGap);
    for (const auto &[name, combo] : pairs) {
        auto *pair = new QHBoxLayout;
        pair->addWidget(name);
        pair->addWidget(combo);
        box->addLayout(pair);
    }
    box->addStretch(1);
    grid->addLayout(box, row, 0, 1, 6);
}

// --- record access, bounded by the page's record --------------------------

qint32 AlarmLinkageBlock::areaInt(int offset) const
{
    return RecordField::int32At(m_page->buffer(), m_page->length(), at(offset));
}

quint8 AlarmLinkageBlock::areaByte(int offset) const
{
    return RecordField::byteAt(m_page->buffer(), m_page->length(), at(offset));
}

void AlarmLinkageBlock::setAreaInt(int offset, qint32 value)
{
    RecordField::setInt32At(m_page->buffer(), m_page->length(), at(offset), value);
}

void AlarmLinkageBlock::setAreaByte(int offset, quint8 value)
{
    RecordField::setByteAt(m_page->buffer(), m_page->length(), at(offset), value);
}

// --- fill -----------------------------------------------------------------

AlarmLinkageBlock::Rows AlarmLinkageBlock::rowsFromHead() const
{
    const Head &head = m_options.head;
    const auto flag = [&](int offset) {
        return offset < 0 || RecordField::byteAt(m_page->buffer(), m_page->length(), offset) != 0;
    };
    const auto count = [&](int offset) {
        return qint64(RecordField::int32At(m_page->buffer(), m_page->length(), offset));
    };
    Rows rows;
    rows.channels = clampCount(count(head.channelsA) + count(head.channelsB), kMaxChannels);
    rows.alarmOutputs = clampCount(count(head.alarmOutputs), kMaxChannels);
    rows.record = flag(head.record);
    rows.snapshot = flag(head.snapshot);
    rows.ptz = flag(head.ptz);
    rows.writeLog = flag(head.writeLog);
    rows.phoneReport = flag(head.phoneReport);
    rows.ftp = flag(head.ftp);
    rows.showMessage = g_configDeviceContext.deviceType != kIpCameraType;
    return rows;
}

void AlarmLinkageBlock::fill(int ok)
{
    if (checkBoxEnable) {
        m_page->setControlsEnabled(ok != 0);
        // Only a record read from the device opens its settings.
        const bool enabled =
            ok != 0 && RecordField::byteAt(m_page->buffer(), m_page->length(), m_options.head.enable) != 0;
        onEnableCheckStatusChanged(enabled ? kChecked : 0);
        checkBoxEnable->setChecked(enabled);
    }
    fillArea(m_options.areaOffset, rowsFromHead());
}

void AlarmLinkageBlock::fillArea(int areaOffset, const Rows &rows)
{
    m_areaOffset = areaOffset;
    m_rows = rows;
    m_rows.channels = clampCount(rows.channels, kMaxChannels);
    m_rows.alarmOutputs = clampCount(rows.alarmOutputs, kMaxChannels);
    if (!m_options.outputLists) {
        m_rows.alarmOutputs = 0;
        m_rows.record = m_rows.snapshot = false;
    }
    const int channels = m_rows.channels;
    if (lineEditInterval)
        lineEditInterval->setText(QString::number(areaInt(kInterval)));
    setRowVisible(m_alarmOutRow, m_rows.alarmOutputs > 0);
    fillCheckList(comboBoxAlarmOutChannel, kAlarmOutFlags, m_rows.alarmOutputs);
    lineEditAlarmOutDelay->setText(QString::number(areaInt(kAlarmOutDelay)));
    setRowVisible(m_recordRow, m_rows.record);
    fillCheckList(comboBoxRecordChannel, kRecordFlags, channels);
    lineEditRecordDelay->setText(QString::number(areaInt(kRecordDelay)));
    setRowVisible(m_snapshotRow, m_rows.snapshot);
    fillCheckList(comboBoxSnapshotChannel, kSnapshotFlags, channels);
    setRowVisible(m_tourRow, channels > 1);
    fillCheckList(comboBoxTourChannel, kTourFlags, channels);
    setRowVisible(m_ptzRow, m_rows.ptz);
    fillPtzList(std::min(channels, kMaxPtzEntries));
    setRowVisible({labelWriteLog, comboBoxWriteLog}, m_rows.writeLog);
    setRowVisible({labelPMS, comboBoxPhoneReport}, m_rows.phoneReport);
    setRowVisible({labelFTP, comboBoxFTP}, m_rows.ftp);
    if (m_rows.showMessage)
        setRowVisible({labelShowMessage, comboBoxShowMessage}, *m_rows.showMessage);
    fillSwitch(comboBoxShowMessage, kShowMessage);
    fillSwitch(comboBoxSendEmail, kSendEmail);
    fillSwitch(comboBoxWriteLog, kWriteLog);
    fillSwitch(comboBoxPhoneReport, kPhoneReport);
    fillSwitch(comboBoxFTP, kFtp);
    fillSwitch(comboBoxBuzzer, kBuzzer);
    if (comboBoxMobileMsg) {
        fillSwitch(comboBoxMobileMsg, kMobileMessage);
        fillSwitch(comboBoxMultiMedia, kMultiMedia);
    }
    loadPeriod(areaOffset);
}

// An area past the end of the record reads as zeros and takes no writes.
void AlarmLinkageBlock::clearArea()
{
    fillArea(m_page->length(), Rows{});
}

void AlarmLinkageBlock::setRowVisible(const QList<QWidget *> &row, bool visible)
{
    for (QWidget *widget : row)
        widget->setVisible(visible);
}

QString AlarmLinkageBlock::checkItemText(int index, bool set) const
{
    QString item = QStringLiteral("%1%2").arg(text("Channel")).arg(index + 1);
    if (set)
        item += QLatin1Char(' ') + text("Enable");
    return item;
}

// Adding the first item selects it, so the box beside shows item 0.
void AlarmLinkageBlock::fillCheckList(QComboBox *list, int flagsOffset, int count)
{
    list->clear();
    for (int i = 0; i < count; ++i) {
        const bool set = areaByte(flagsOffset + i) != 0;
        list->addItem(checkItemText(i, set), set);
    }
    list->setCurrentIndex(count > 0 ? 0 : -1);
}

QString AlarmLinkageBlock::ptzItemText(int index, int kind, const QString &value) const
{
    const bool named = kind >= 0 && kind < int(std::size(kPtzKinds));
    const QString kindName = text(kPtzKinds[named ? kind : 0]);
    if (kind == 0)
        return QStringLiteral("%1%2-%3").arg(text("Channel")).arg(index + 1).arg(kindName);
    return QStringLiteral("%1%2-%3-%4").arg(text("Channel")).arg(index + 1).arg(kindName, value);
}

void AlarmLinkageBlock::fillPtzList(int count)
{
    comboBoxPTZActionOpr->clear();
    for (const char *kind : kPtzKinds)
        comboBoxPTZActionOpr->addItem(text(kind));
    lineEditPTZActivitionParam->hide();
    comboBoxPTZActivitionChannel->clear();
    for (int i = 0; i < count; ++i) {
        const qint32 kind = areaInt(kPtzTable + i * kPtzEntrySize);
        const qint32 value = areaInt(kPtzTable + i * kPtzEntrySize + 4);
        const int data = int(quint32(kind) << kKindShift | (quint32(value) & kValueMask));
        comboBoxPTZActivitionChannel->addItem(ptzItemText(i, kind, QString::number(value & kValueMask)), data);
        comboBoxPTZActivitionChannel->setItemData(i, data, kFilledRole);
    }
    comboBoxPTZActivitionChannel->setCurrentIndex(count > 0 ? 0 : -1);
}

// A byte other than 0 or 1 leaves the switch without a current item.
void AlarmLinkageBlock::fillSwitch(QComboBox *box, int offset)
{
    const int value = areaByte(offset);
    box->setCurrentIndex(value < box->count() ? value : -1);
}

// --- slots ------------------------------------------------------------------

void AlarmLinkageBlock::selectCheckItem(QComboBox *list, QCheckBox *box, int index)
{
    box->setChecked(index >= 0 && list->itemData(index, Qt::UserRole).toBool());
}

void AlarmLinkageBlock::rewriteCheckItem(QComboBox *list, int state)
{
    const int index = list->currentIndex();
    if (index < 0)
        return;
    list->setItemText(index, checkItemText(index, state == kChecked));
    list->setItemData(index, state == kChecked, Qt::UserRole);
}

void AlarmLinkageBlock::onRecordChannelSelected(int index)
{
    selectCheckItem(comboBoxRecordChannel, checkBoxEnableRecord, index);
}

void AlarmLinkageBlock::onAlarmOutChannelSelected(int index)
{
    selectCheckItem(comboBoxAlarmOutChannel, checkBoxEnableAlarmOut, index);
}

void AlarmLinkageBlock::onSnapshotChannelSelected(int index)
{
    selectCheckItem(comboBoxSnapshotChannel, checkBoxEnableSnapshot, index);
}

void AlarmLinkageBlock::onTourChannelSelected(int index)
{
    selectCheckItem(comboBoxTourChannel, checkBoxEnableTour, index);
}

void AlarmLinkageBlock::onRecordEnableStatusChanged(int state)
{
    rewriteCheckItem(comboBoxRecordChannel, state);
}

void AlarmLinkageBlock::onAlarmOutEnableStatusChanged(int state)
{
    rewriteCheckItem(comboBoxAlarmOutChannel, state);
}

void AlarmLinkageBlock::onSnapshotEnableStatusChanged(int state)
{
    rewriteCheckItem(comboBoxSnapshotChannel, state);
}

void AlarmLinkageBlock::onTourEnableStatusChanged(int state)
{
    rewriteCheckItem(comboBoxTourChannel, state);
}

void AlarmLinkageBlock::onPTZActivitionChannelSelected(int index)
{
    if (index < 0)
        return;
    const int data = comboBoxPTZActivitionChannel->itemData(index, Qt::UserRole).toInt();
    lineEditPTZActivitionParam->setText(QString::number(data & kValueMask));
    comboBoxPTZActionOpr->setCurrentIndex(data >> kKindShift);
}

void AlarmLinkageBlock::onPTZActiveOprSelected(int kind)
{
    const int index = comboBoxPTZActivitionChannel->currentIndex();
    if (kind < 0 || comboBoxPTZActivitionChannel->count() == 0 || index < 0)
        return;
    lineEditPTZActivitionParam->setVisible(kind != 0);
    const int value = comboBoxPTZActivitionChannel->itemData(index, Qt::UserRole).toInt() & kValueMask;
    lineEditPTZActivitionParam->setText(QString::number(value));
    comboBoxPTZActivitionChannel->setItemText(index, ptzItemText(index, kind, QString::number(value)));
    comboBoxPTZActivitionChannel->setItemData(index, kind << kKindShift | value, Qt::UserRole);
}

void AlarmLinkageBlock::onPTZActivitionParamEdit(const QString &typed)
{
    const int index = comboBoxPTZActivitionChannel->currentIndex();
    const int kind = comboBoxPTZActionOpr->currentIndex();
    if (index < 0 || kind < 0)
        return;
    const QString kindName = comboBoxPTZActionOpr->itemText(kind);
    comboBoxPTZActivitionChannel->setItemText(
        index, QStringLiteral("%1%2-%3-%4").arg(text("Channel")).arg(index + 1).arg(kindName, typed));
    comboBoxPTZActivitionChannel->setItemData(index, (typed.toInt() & kValueMask) | kind << kKindShift,
                                              Qt::UserRole);
}

void AlarmLinkageBlock::onBtnPeriodSetting()
{
    loadPeriod(m_areaOffset);
    m_period->exec();
}

// Every direct child of the page but the master enable follows it.
void AlarmLinkageBlock::onEnableCheckStatusChanged(int state)
{
    const bool masterEnabled = checkBoxEnable && checkBoxEnable->isEnabledTo(m_page);
    m_page->setControlsEnabled(state == kChecked);
    if (checkBoxEnable)
        checkBoxEnable->setEnabled(masterEnabled);
}

void AlarmLinkageBlock::onGetAlarmPeriod()
{
    takePeriod(m_areaOffset);
}

void AlarmLinkageBlock::loadPeriod(int areaOffset)
{
    WeekSchedule schedule{};
    const int offset = areaOffset + kSchedule;
    if (RecordField::fits(m_page->length(), offset, qint64(sizeof schedule)))
        std::memcpy(&schedule, m_page->buffer() + offset, sizeof schedule);
    m_period->setAlarmPeriod(&schedule, true);
}

void AlarmLinkageBlock::takePeriod(int areaOffset)
{
    const WeekSchedule &schedule = m_period->workingSchedule();
    const int offset = areaOffset + kSchedule;
    if (RecordField::fits(m_page->length(), offset, qint64(sizeof schedule)))
        std::memcpy(m_page->buffer() + offset, &schedule, sizeof schedule);
}

// --- store ------------------------------------------------------------------

bool AlarmLinkageBlock::store()
{
    if (checkBoxEnable)
        RecordField::setFlagAt(m_page->buffer(), m_page->length(), m_options.head.enable,
                               checkBoxEnable->isChecked());
    return storeArea(m_options.areaOffset);
}

bool AlarmLinkageBlock::storeArea(int areaOffset)
{
    m_areaOffset = areaOffset;
    if (lineEditInterval)
        setAreaInt(kInterval, lineEditInterval->text().toInt());
    const bool alarmOutShown = m_rows.alarmOutputs > 0;
    // The analysis pages leave a hidden alarm output as the device sent it.
    if (m_options.outputLists && (alarmOutShown || m_options.form != Form::Analysis))
        storeCheckList(comboBoxAlarmOutChannel, kAlarmOutFlags, kAlarmOutOn);
    if (alarmOutShown
        && !storeDelay(lineEditAlarmOutDelay, kAlarmOutDelay, kMaxAlarmOutDelay, m_options.alarmOutTooLow,
                       m_options.alarmOutTooHigh))
        return false;
    if (m_options.outputLists)
        storeCheckList(comboBoxRecordChannel, kRecordFlags, kRecordOn);
    if (m_rows.record
        && !storeDelay(lineEditRecordDelay, kRecordDelay, kMaxRecordDelay,
                       "The time of record delay must be more than the 10!",
                       "The time of record delay must be less than the 300!"))
        return false;
    if (m_options.outputLists)
        storeCheckList(comboBoxSnapshotChannel, kSnapshotFlags, kSnapshotOn);
    storeCheckList(comboBoxTourChannel, kTourFlags, kTourOn);
    storePtzTable();
    setAreaByte(kPtzOn, 1);
    storeSwitch(comboBoxShowMessage, kShowMessage);
    storeSwitch(comboBoxSendEmail, kSendEmail);
    storeSwitch(comboBoxWriteLog, kWriteLog);
    storeSwitch(comboBoxPhoneReport, kPhoneReport);
    storeSwitch(comboBoxFTP, kFtp);
    storeSwitch(comboBoxBuzzer, kBuzzer);
    return true;
}

void AlarmLinkageBlock::storeCheckList(QComboBox *list, int flagsOffset, int onOffset)
{
    if (!RecordField::fits(m_page->length(), at(flagsOffset), kMaxChannels))
        return;
    const bool any = CConfigPageBase::getCheckedChannelMask(m_page->buffer() + at(flagsOffset), list);
    setAreaByte(onOffset, any ? 1 : 0);
}

bool AlarmLinkageBlock::storeDelay(QLineEdit *edit, int offset, int maximum, const char *tooLow, const char *tooHigh)
{
    const int delay = edit->text().toInt();
    setAreaInt(offset, delay);
    if (delay < kMinDelay || delay > maximum) {
        FancyMessageBox::showMessage(text(delay < kMinDelay ? tooLow : tooHigh));
        return false;
    }
    return true;
}

void AlarmLinkageBlock::storePtzTable()
{
    for (int i = 0; i < std::min(comboBoxPTZActivitionChannel->count(), kMaxPtzEntries); ++i) {
        const QVariant data = comboBoxPTZActivitionChannel->itemData(i, Qt::UserRole);
        if (data == comboBoxPTZActivitionChannel->itemData(i, kFilledRole))
            continue;
        setAreaInt(kPtzTable + i * kPtzEntrySize, data.toInt() >> kKindShift);
        setAreaInt(kPtzTable + i * kPtzEntrySize + 4, data.toInt() & kValueMask);
    }
}

// Index 0 is OFF; ON, and no selection (a value the switch does not know), is 1.
void AlarmLinkageBlock::storeSwitch(QComboBox *box, int offset)
{
    setAreaByte(offset, box->currentIndex() != 0 ? 1 : 0);
}
