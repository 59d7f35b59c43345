#include "CDigitalChannelConfig.h"

#include "CRemoteChannelDlg.h"
#include "ConfigDeviceContext.h"
#include "FancyMessageBox.h"
#include "GuiLogging.h"
#include "SetwrightRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <initializer_list>
#include <cstring>

namespace {

using namespace DigitalChannelRecord;

constexpr int kRemoteChannelCommand = 64;
constexpr int kSearchCommand = 65;
constexpr int kMaxTourTime = 600;
constexpr int kMinTourTime = 10;
constexpr int kZoneTimeIndex = 3;
constexpr int kTimeSyncDeviceType = 3; // a source of this type forces "Zone Time"
const int kColumnWidths[] = {70, 100, 100, 100, 100};
// Labels take the boxes' width so that the boxes of every row line up.
constexpr int kFieldWidth = 120;
constexpr int kFieldMinHeight = 20;
constexpr int kFieldMaxHeight = 25;

QLabel *sizedAsField(QLabel *label)
{
    label->setMinimumSize(kFieldWidth, kFieldMinHeight);
    label->setMaximumHeight(kFieldMaxHeight);
    return label;
}

QString deviceTypeText(int type)
{
    switch (type) {
    case 0: case 3: case 5: return CDigitalChannelConfig::tr("IPC");
    case 1: return CDigitalChannelConfig::tr("DVR");
    case 2: return CDigitalChannelConfig::tr("HVR");
    case 4: return CDigitalChannelConfig::tr("NVR");
    default: return QString();
    }
}

QStandardItem *centredCell(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    return item;
}

qint32 sourceInt(const QByteArray &source, int offset)
{
    qint32 value = 0;
    std::memcpy(&value, source.constData() + offset, sizeof value);
    return value;
}

QString sourceText(const QByteArray &source, int offset, int width)
{
    const QByteArray field = source.mid(offset, width);
    return QString::fromLocal8Bit(field.left(int(qstrnlen(field.constData(), uint(field.size())))));
}

} // namespace

CDigitalChannelConfig::CDigitalChannelConfig(QWidget *parent)
    : CConfigPageBase(parent), m_marks(kMaxChannels, QBitArray(kMaxSources))
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CDigitalChannelConfig"));
    setWindowTitle(QStringLiteral("CDigitalChannelConfig"));
    m_dialog = new CRemoteChannelDlg(this, 0);
    createWidgets();
    createLayout();
    connectSignals();
}

void CDigitalChannelConfig::createWidgets()
{
    const auto box = [this](const char *name) {
        auto *made = new QComboBox(this);
        made->setObjectName(QLatin1String(name));
        made->setMinimumWidth(120);
        return made;
    };
    comboBoxChannel = box("comboBoxChannel");
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    labelSync = sizedAsField(namedChild<QLabel>("labelSync", tr("Sync")));
    checkBoxSync = namedChild<QCheckBox>("checkBoxSync", QString());
    comboBoxTime = box("comboBoxTime");
    comboBoxTime->addItems({tr("AuxOff"), tr("UTC Date"), tr("Local Time"), tr("Zone Time")});
    comboBoxTime->hide();
    labelDecode = sizedAsField(namedChild<QLabel>("labelDecode", tr("Decode")));
    comboBoxDecode = box("comboBoxDecode");
    comboBoxMode = box("comboBoxMode");
    labelTourTime = sizedAsField(namedChild<QLabel>("labelTourTime", tr("TourTime")));
    lineEditTourTime = new QLineEdit(this);
    lineEditTourTime->setObjectName(QStringLiteral("lineEditTourTime"));
    lineEditTourTime->setMaximumWidth(120);
    labelSec = sizedAsField(namedChild<QLabel>("labelSec", tr("Sec")));
    m_model = new QStandardItemModel(0, 5, this);
    m_model->setHorizontalHeaderLabels(
        {tr("No."), tr("Config Name"), tr("Device Type"), tr("IP Address"), tr("Remote Channel")});
    tableViewNetConfigList = new QTableView(this);
    tableViewNetConfigList->setObjectName(QStringLiteral("tableViewNetConfigList"));
    tableViewNetConfigList->setModel(m_model);
    tableViewNetConfigList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableViewNetConfigList->setSelectionMode(QAbstractItemView::SingleSelection);
    tableViewNetConfigList->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableViewNetConfigList->verticalHeader()->hide();
    tableViewNetConfigList->horizontalHeader()->setStretchLastSection(true);
    tableViewNetConfigList->horizontalHeader()->setSortIndicatorShown(true);
    for (int column = 0; column < 5; ++column)
        tableViewNetConfigList->setColumnWidth(column, kColumnWidths[column]);
    tableViewNetConfigList->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    tableViewNetConfigList->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    tableViewNetConfigList->setMinimumHeight(320);
    tableViewNetConfigList->setMaximumHeight(350);
    toolButtonAdd = new QToolButton(this);
    toolButtonAdd->setText(tr("Add"));
    toolButtonDelete = new QToolButton(this);
    toolButtonDelete->setText(tr("Delete"));
    for (QToolButton *button : {toolButtonAdd, toolButtonDelete}) {
        button->setFixedSize(80, 30);
        button->setObjectName(QStringLiteral("NormalControlButton"));
    }
}

void CDigitalChannelConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(10);
    grid->setContentsMargins(30, 40, 20, 20);
    grid->addWidget(sizedAsField(namedChild<QLabel>("labelChannel", tr("Channel"))), 0, 0);
    grid->addWidget(comboBoxChannel, 0, 1);
    grid->addWidget(checkBoxEnable, 0, 2);
    grid->addWidget(labelSync, 1, 0);
    auto *sync = new QHBoxLayout;
    sync->addWidget(checkBoxSync);
    sync->addWidget(comboBoxTime);
    sync->addStretch();
    grid->addLayout(sync, 1, 1);
    grid->addWidget(labelDecode, 1, 2);
    grid->addWidget(comboBoxDecode, 1, 3);
    grid->addWidget(sizedAsField(namedChild<QLabel>("labelMode", tr("Mode"))), 2, 0);
    grid->addWidget(comboBoxMode, 2, 1);
    grid->addWidget(labelTourTime, 2, 2);
    grid->addWidget(lineEditTourTime, 2, 3);
    grid->addWidget(labelSec, 2, 4);
    auto *caption = namedChild<QLabel>("labelNetConfigList", tr("NetConfigList"));
    caption->setMinimumSize(150, 25);
    grid->addWidget(caption, 3, 0, 1, 2);
    grid->addWidget(tableViewNetConfigList, 4, 0, 1, 5);
    auto *listButtons = new QHBoxLayout;
    listButtons->addStretch();
    listButtons->addWidget(toolButtonAdd);
    listButtons->addWidget(toolButtonDelete);
    grid->addLayout(listButtons, 5, 0, 1, 5);
    grid->setRowStretch(6, 1);
    grid->addLayout(createButtonRow(QStringLiteral("NormalControlButton")), 7, 0, 1, 5);
    grid->setColumnStretch(4, 1);
}

void CDigitalChannelConfig::connectSignals()
{
    connect(comboBoxChannel, &QComboBox::currentIndexChanged, this, &CDigitalChannelConfig::onChangedChannel);
    connect(comboBoxMode, &QComboBox::currentIndexChanged, this, &CDigitalChannelConfig::onChangedMode);
    connect(toolButtonAdd, &QToolButton::clicked, this, &CDigitalChannelConfig::onBtnAdd);
    connect(toolButtonDelete, &QToolButton::clicked, this, &CDigitalChannelConfig::onBtnDelete);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CDigitalChannelConfig::onSetBtnEnable);
    connect(tableViewNetConfigList, &QTableView::doubleClicked, this, &CDigitalChannelConfig::onDoubleClickedRow);
    connect(tableViewNetConfigList, &QTableView::clicked, this, &CDigitalChannelConfig::onClickedRow);
    connect(lineEditTourTime, &QLineEdit::textChanged, this, &CDigitalChannelConfig::onTourTimeChanged);
    connect(lineEditTourTime, &QLineEdit::editingFinished, this, &CDigitalChannelConfig::onTourTimeEditingFinished);
    connect(this, &CDigitalChannelConfig::updateDigRemoteChannelConfig, m_dialog,
            &CRemoteChannelDlg::onUpdateDeviceCofnig);
    connect(this, &CDigitalChannelConfig::updateDigRemoteChannelSearchDevice, m_dialog,
            &CRemoteChannelDlg::onUpdateSearchDevice);
    connect(this, &CDigitalChannelConfig::updateDigitalChannelModifyDeviceIP, m_dialog,
            &CRemoteChannelDlg::onUpdateModifyDeviceIP);
}

// ---------------------------------------------------------------------------
// Record access

int CDigitalChannelConfig::channelCount() const
{
    // The record has room for 64 channels; a larger count must not reach
    // past them.
    return std::clamp(int32At(kChannelCount), 0, kMaxChannels);
}

QByteArray CDigitalChannelConfig::source(int channel, int entry) const
{
    return QByteArray(m_record + sourceOffset(channel, entry), kSourceBytes);
}

void CDigitalChannelConfig::setSource(int channel, int entry, const QByteArray &bytes)
{
    if (channel < 0 || channel >= kMaxChannels || entry < 0 || entry >= kMaxSources)
        return;
    std::memcpy(m_record + sourceOffset(channel, entry), bytes.constData(),
                size_t(std::min<qsizetype>(bytes.size(), kSourceBytes)));
}

bool CDigitalChannelConfig::sourceUsed(int channel, int entry) const
{
    return m_record[sourceOffset(channel, entry) + kAddress] != 0;
}

int CDigitalChannelConfig::firstFreeEntry(int channel) const
{
    for (int entry = 0; entry < kMaxSources; ++entry)
        if (!sourceUsed(channel, entry))
            return entry;
    return -1;
}

int CDigitalChannelConfig::editedChannel() const
{
    const int value = comboBoxChannel->currentData().toInt();
    return comboBoxChannel->currentIndex() < 0 || isAllValue(value) ? 0 : value;
}

int CDigitalChannelConfig::entryOfRow(int row) const
{
    const QStandardItem *cell = m_model->item(row, 0);
    return cell ? cell->data(kEntryRole).toInt() : -1;
}

int CDigitalChannelConfig::rowOfEntry(int entry) const
{
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (entryOfRow(row) == entry)
            return row;
    return -1;
}

QStandardItem *CDigitalChannelConfig::tickCell(int row) const
{
    return m_model->item(row, 0);
}

// ---------------------------------------------------------------------------
// Fill

void CDigitalChannelConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update DeigitalChannelConfig";
    setChildrenEnabled(ok != 0);
    m_shownChannel = -1;
    m_filled = false;
    m_syncCheckLocked = flagAt(kSyncCheckLocked);
    m_hasTimeSyncMode = flagAt(kHasTimeSyncMode);
    qCDebug(lcDevConfig) << "updateSystemConfig";
    m_device = device;
    m_channel = channel;
    fillBoxes();
    m_filled = true;
    comboBoxChannel->setCurrentIndex(-1);
    m_shownChannel = -1;
    if (channel == -1) {
        comboBoxChannel->setEnabled(ok != 0);
        comboBoxChannel->setCurrentIndex(channelCount() == 1 ? -1 : channelCount());
    } else {
        comboBoxChannel->setEnabled(false);
        comboBoxChannel->setCurrentIndex(channel - int32At(kFirstChannel));
    }
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CDigitalChannelConfig::fillBoxes()
{
    const int count = channelCount();
    comboBoxChannel->clear();
    for (int i = 0; i < count; ++i)
        comboBoxChannel->addItem(QString::number(int32At(kFirstChannel) + i + 1), i);
    if (count != 1)
        comboBoxChannel->addItem(tr("All"), count);
    comboBoxMode->clear();
    comboBoxMode->addItems({tr("SingleLink"), tr("MulLink")});
    comboBoxDecode->clear();
    const bool decode = flagAt(kHasDecodePolicy);
    labelDecode->setVisible(decode);
    comboBoxDecode->setVisible(decode);
    if (decode) {
        comboBoxDecode->addItems({tr("RealPriority") + "1", tr("RealPriority") + "2", tr("Middle")});
        for (int k = 1; k <= 4; ++k)
            comboBoxDecode->addItem(tr("FlowPriority") + QString::number(k));
    }
    const bool timeBox = flagAt(kShowTimeSyncBox);
    checkBoxSync->setVisible(!timeBox);
    comboBoxTime->setVisible(timeBox);
}

void CDigitalChannelConfig::onChangedChannel(int index)
{
    if (!m_filled || index < 0)
        return;
    const int value = comboBoxChannel->itemData(index).toInt();
    if (isAllValue(value)) {
        showChannel(0);
        m_shownChannel = value;
        rebuildMarks(0);
        return;
    }
    if (!isAllValue(m_shownChannel))
        storeChannel(m_shownChannel);
    showChannel(value);
    rebuildMarks(value);
    m_shownChannel = value;
}

void CDigitalChannelConfig::rebuildMarks(int channel)
{
    const quint32 current = quint32(int32At(blockOffset(channel) + kCurrentSource));
    m_marks[channel].fill(false);
    if (current >= 1 && current <= quint32(kMaxSources))
        m_marks[channel].setBit(int(current) - 1);
}

void CDigitalChannelConfig::showChannel(int channel)
{
    if (channel < 0 || channel >= channelCount() || !m_filled)
        return;
    const int block = blockOffset(channel);
    m_timeBoxLocked = false;
    if (!isAllValue(comboBoxChannel->currentData().toInt())) {
        const QSignalBlocker blocker(comboBoxChannel);
        comboBoxChannel->setCurrentIndex(channel);
    }
    checkBoxEnable->setChecked(flagAt(block + kEnable));
    checkBoxSync->setChecked(flagAt(block + kSyncTime));
    if (m_hasTimeSyncMode)
        checkBoxSync->setChecked(int32At(kTimeSyncMode + channel * 4) > 0);
    const int mode = int32At(block + kConnectMode);
    {
        const QSignalBlocker blocker(comboBoxMode);
        comboBoxMode->setCurrentIndex(mode != 0 ? 1 : 0);
    }
    m_shownMode = comboBoxMode->currentIndex();
    fillTable(channel);
    comboBoxTime->setEnabled(true);
    balanceSyncWidgets(true);
    setTourWidgetsVisible(m_shownMode != 0);
    if (m_shownMode != 0)
        lineEditTourTime->setText(QString::number(int32At(block + kTourTime)));
    showModeTicks(channel, m_shownMode);
    const quint32 policy = quint32(int32At(kDecodePolicy + channel * 4));
    for (int k = 0; k < kDecodePolicyChoices; ++k) {
        const quint32 upper = quint32(int32At(kDecodePolicyValues + k * 4));
        const quint32 lower = k == 0 ? 0 : quint32(int32At(kDecodePolicyValues + (k - 1) * 4));
        if (policy <= upper && (k == 0 || policy > lower)) {
            comboBoxDecode->setCurrentIndex(k);
            break;
        }
    }
    onSetBtnEnable(checkBoxEnable->isChecked() ? 1 : 0);
    if (m_hasTimeSyncMode)
        comboBoxTime->setCurrentIndex(int32At(kTimeSyncMode + channel * 4));
}

void CDigitalChannelConfig::fillTable(int channel)
{
    // A row clicked in another list must not choose what Delete removes.
    m_clickedRow = -1;
    m_model->removeRows(0, m_model->rowCount());
    for (int entry = 0; entry < kMaxSources; ++entry)
        if (sourceUsed(channel, entry))
            appendRow(entry, source(channel, entry));
}

void CDigitalChannelConfig::appendRow(int entry, const QByteArray &bytes)
{
    const int row = m_model->rowCount();
    m_model->insertRow(row);
    fillRow(row, entry, bytes);
}

void CDigitalChannelConfig::fillRow(int row, int entry, const QByteArray &bytes)
{
    const QStandardItem *old = m_model->item(row, 0);
    const Qt::CheckState tick = old ? old->checkState() : Qt::Unchecked;
    QStandardItem *number = centredCell(QString::number(entry + 1));
    number->setCheckable(true);
    number->setCheckState(tick);
    number->setData(entry, kEntryRole);
    m_model->setItem(row, 0, number);
    m_model->setItem(row, 1, centredCell(sourceText(bytes, kConfigName, kConfigNameBytes)));
    m_model->setItem(row, 2, centredCell(deviceTypeText(sourceInt(bytes, kDeviceType))));
    m_model->setItem(row, 3, centredCell(sourceText(bytes, kAddress, kAddressBytes)));
    m_model->setItem(row, 4, centredCell(QString::number(sourceInt(bytes, kRemoteChannel) + 1)));
}

// The rows' ticks for a mode: the tour's ticked entries, or the one chosen
// entry. A ticked source of the time-sync type forces "Zone Time".
void CDigitalChannelConfig::showModeTicks(int channel, int mode)
{
    const int block = blockOffset(channel);
    const int chosen = int32At(block + kCurrentSource);
    bool forced = false;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const int entry = entryOfRow(row);
        const QByteArray bytes = source(channel, entry);
        const bool ticked = mode != 0 ? bytes.at(kSourceEnable) != 0 : chosen == entry + 1;
        tickCell(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        if (ticked && sourceInt(bytes, kDeviceType) == kTimeSyncDeviceType)
            forced = true;
    }
    if (forced)
        lockTimeBoxToZone();
}

void CDigitalChannelConfig::lockTimeBoxToZone()
{
    comboBoxTime->setEnabled(false);
    balanceSyncWidgets(true);
    comboBoxTime->setCurrentIndex(kZoneTimeIndex);
    m_timeBoxLocked = true;
}

void CDigitalChannelConfig::setTourWidgetsVisible(bool visible)
{
    labelTourTime->setVisible(visible);
    lineEditTourTime->setVisible(visible);
    labelSec->setVisible(visible);
}

void CDigitalChannelConfig::balanceSyncWidgets(bool timeBoxFirst)
{
    if (timeBoxFirst)
        checkBoxSync->setVisible(comboBoxTime->isHidden());
    else
        comboBoxTime->setVisible(checkBoxSync->isHidden());
}

// ---------------------------------------------------------------------------
// Store and save

void CDigitalChannelConfig::storeChannel(int channel)
{
    if (channel < 0 || channel >= channelCount())
        return;
    const int block = blockOffset(channel);
    setFlagAt(block + kEnable, checkBoxEnable->isChecked());
    setFlagAt(block + kSyncTime, checkBoxSync->isChecked());
    if (m_hasTimeSyncMode)
        setFlagAt(block + kSyncTime, comboBoxTime->currentIndex() > 0);
    setInt32At(block + kConnectMode, comboBoxMode->currentIndex());
    const int decode = comboBoxDecode->currentIndex();
    if (decode >= 0 && decode < kDecodePolicyChoices)
        setInt32At(kDecodePolicy + channel * 4, int32At(kDecodePolicyValues + decode * 4));
    if (m_hasTimeSyncMode)
        setInt32At(kTimeSyncMode + channel * 4, comboBoxTime->currentIndex());
    storeConfigChecks(m_shownMode);
}

void CDigitalChannelConfig::storeConfigChecks(int mode)
{
    if (mode < 0)
        return;
    const int channel = isAllValue(m_shownChannel) ? 0 : m_shownChannel;
    if (channel < 0)
        return;
    if (lineEditTourTime->text().toInt() < kMinTourTime)
        lineEditTourTime->setText(QString::number(kMinTourTime));
    if (mode == 0)
        return;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const int entry = entryOfRow(row);
        m_record[sourceOffset(channel, entry) + kSourceEnable] = tickCell(row)->checkState() == Qt::Checked ? 1 : 0;
        setInt32At(blockOffset(channel) + kTourTime, lineEditTourTime->text().toInt());
    }
}

void CDigitalChannelConfig::onSaveConfig()
{
    if (comboBoxChannel->currentIndex() >= 0) {
        const int value = comboBoxChannel->currentData().toInt();
        if (isAllValue(value)) {
            storeChannel(0);
            for (int i = 1; i < channelCount(); ++i) {
                std::memcpy(m_record + blockOffset(i), m_record + blockOffset(0), kChannelBlockBytes);
                setInt32At(kDecodePolicy + i * 4, int32At(kDecodePolicy));
                setInt32At(kTimeSyncMode + i * 4, int32At(kTimeSyncMode));
            }
        } else {
            storeChannel(value);
        }
    }
    CConfigPageBase::onSaveConfig();
}

// The container's notice of a failed remote-channel read or search reaches
// the dialog, which would otherwise wait for a reply that never comes.
void CDigitalChannelConfig::onNotifyUpdateResult(int cmd, int result)
{
    if (cmd == kRemoteChannelCommand || cmd == kSearchCommand) {
        m_dialog->onRequestFailed(cmd, result);
        return;
    }
    CConfigPageBase::onNotifyUpdateResult(cmd, result);
}

// ---------------------------------------------------------------------------
// Operator actions

void CDigitalChannelConfig::onChangedMode(int index)
{
    setTourWidgetsVisible(index != 0);
    const int channel = editedChannel();
    if (index != m_shownMode) {
        storeConfigChecks(m_shownMode);
        m_shownMode = index;
    }
    if (!m_filled || channel >= channelCount())
        return;
    m_timeBoxLocked = false;
    showModeTicks(channel, index);
    if (index != 0)
        lineEditTourTime->setText(QString::number(int32At(blockOffset(channel) + kTourTime)));
    if (!m_timeBoxLocked)
        comboBoxTime->setEnabled(true);
}

void CDigitalChannelConfig::onSetBtnEnable(int state)
{
    const bool on = state != 0;
    for (QWidget *widget : std::initializer_list<QWidget *>{checkBoxSync, comboBoxDecode, comboBoxMode,
                                                             tableViewNetConfigList, toolButtonAdd,
                                                             toolButtonDelete, lineEditTourTime})
        widget->setEnabled(on);
    comboBoxTime->setEnabled(on && !m_timeBoxLocked);
    if (on && m_syncCheckLocked)
        checkBoxSync->setEnabled(false);
}

void CDigitalChannelConfig::onClickedRow(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    m_clickedRow = index.row();
    if (comboBoxMode->currentIndex() > 0)
        return;
    const int channel = editedChannel();
    QBitArray &marks = m_marks[channel];
    int changed = -1;
    for (int row = 0; row < m_model->rowCount() && changed < 0; ++row) {
        const bool ticked = tickCell(row)->checkState() == Qt::Checked;
        if (ticked != marks.testBit(entryOfRow(row)))
            changed = row;
    }
    if (changed < 0)
        return;
    const bool nowTicked = tickCell(changed)->checkState() == Qt::Checked;
    marks.fill(false);
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (row != m_clickedRow || !nowTicked)
            tickCell(row)->setCheckState(Qt::Unchecked);
    const int clickedEntry = entryOfRow(m_clickedRow);
    if (nowTicked && clickedEntry >= 0)
        marks.setBit(clickedEntry);
    setInt32At(blockOffset(channel) + kCurrentSource, nowTicked ? clickedEntry + 1 : 0);
}

void CDigitalChannelConfig::onBtnAdd()
{
    const int channel = editedChannel();
    const int entry = firstFreeEntry(channel);
    if (entry < 0) {
        // The channel's list has room for 32; a 33rd would land in the next
        // channel's block.
        FancyMessageBox::showMessage(tr("A channel holds at most 32 configurations."));
        return;
    }
    m_dialog->setRemoteChannelConfig(nullptr, entry, 0, m_device, channel);
    if (m_dialog->exec() != QDialog::Accepted)
        return;
    const QByteArray bytes = m_dialog->getRemoteChannelConfig();
    if (bytes.at(kAddress) == 0)
        return;
    setSource(channel, entry, bytes);
    appendRow(entry, bytes);
}

void CDigitalChannelConfig::onDoubleClickedRow(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const int channel = editedChannel();
    const int entry = entryOfRow(index.row());
    if (entry < 0)
        return;
    const QByteArray current = source(channel, entry);
    m_dialog->setRemoteChannelConfig(&current, -1, 0, m_device, channel);
    if (m_dialog->exec() != QDialog::Accepted)
        return;
    const QByteArray bytes = m_dialog->getRemoteChannelConfig();
    if (bytes.at(kAddress) == 0)
        return;
    setSource(channel, entry, bytes);
    fillRow(index.row(), entry, bytes);
}

// Deleting closes the gap in the channel's list; the chosen configuration
// keeps pointing at the same entry (none when it was the deleted one).
void CDigitalChannelConfig::onBtnDelete()
{
    if (m_clickedRow < 0 || m_clickedRow >= m_model->rowCount())
        return;
    const int channel = editedChannel();
    const int deleted = entryOfRow(m_clickedRow);
    storeConfigChecks(m_shownMode);
    const int currentAt = blockOffset(channel) + kCurrentSource;
    const int chosen = int32At(currentAt) - 1;
    QList<QByteArray> kept;
    int chosenAfter = -1;
    for (int entry = 0; entry < kMaxSources; ++entry) {
        if (entry == deleted || !sourceUsed(channel, entry))
            continue;
        if (entry == chosen)
            chosenAfter = int(kept.size());
        kept.append(source(channel, entry));
    }
    const QByteArray empty(kSourceBytes, '\0');
    for (int entry = 0; entry < kMaxSources; ++entry)
        setSource(channel, entry, entry < kept.size() ? kept.at(entry) : empty);
    setInt32At(currentAt, chosenAfter + 1);
    m_clickedRow = -1;
    fillTable(channel);
    rebuildMarks(channel);
    showModeTicks(channel, m_shownMode);
}

void CDigitalChannelConfig::onTourTimeChanged(const QString &text)
{
    if (text.toInt() > kMaxTourTime)
        lineEditTourTime->setText(QString::number(kMaxTourTime));
}

void CDigitalChannelConfig::onTourTimeEditingFinished()
{
    const int value = lineEditTourTime->text().toInt();
    if (value > kMaxTourTime)
        lineEditTourTime->setText(QString::number(kMaxTourTime));
    else if (value < kMinTourTime)
        lineEditTourTime->setText(QString::number(kMinTourTime));
}

void CDigitalChannelConfig::setChildrenEnabled(bool enabled)
{
    setControlsEnabled(enabled);
}
