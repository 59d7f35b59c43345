#include "CDiskConfig.h"

#include "CDeviceConfigTransport.h"
#include "CDiskPartitionWidget.h"
#include "CMessageBox.h"
#include "ConfigDeviceContext.h"
#include "FancyMessageBox.h"
#include "GuiLogging.h"
#include "RecordField.h"
#include "SetwrightRecords.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHeaderView>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <limits>

namespace sr = StorageRecord;

namespace {

// Write results besides success: done once the device restarts, no right, time-out.
constexpr int kDoneAfterReboot = -100;
constexpr int kNoPower = -15;
constexpr int kTimeout = -4;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 30;
constexpr int kColumnCount = 7;
constexpr int kColumnWidths[kColumnCount] = {60, 80, 80, 70, 70, 130, 130};

QStandardItem *cell(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    return item;
}

QString typeText(int type)
{
    switch (type) {
    case sr::ReadWrite: return CDiskConfig::tr("Read/Wirte");
    case sr::ReadOnly: return CDiskConfig::tr("Read Only");
    case sr::Redundant: return CDiskConfig::tr("Redundant");
    case sr::Snapshot: return CDiskConfig::tr("Snapshot");
    default: return CDiskConfig::tr("Unknow");
    }
}

} // namespace

CDiskConfig::CDiskConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CDiskConfig"));
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    createWidgets();
    createLayout();
    createTable();
    connectSignals();
}

void CDiskConfig::createWidgets()
{
    tableViewDisk = new QTableView(this);
    tableViewDisk->setObjectName(QStringLiteral("tableViewDisk"));
    tableViewDisk->setSelectionMode(QAbstractItemView::SingleSelection);
    tableViewDisk->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableViewDisk->setContextMenuPolicy(Qt::NoContextMenu);
    tableViewDisk->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    tableViewDisk->setMinimumSize(600, 300);
    const auto button = [this](const QString &text) {
        auto *made = new QToolButton(this);
        made->setText(text);
        // At least the usual 120 x 30, wider where the skin's font needs it.
        made->setMinimumSize(kButtonWidth, kButtonHeight);
        made->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        made->setObjectName(QStringLiteral("NormalControlButton"));
        return made;
    };
    btnReadWrite = button(tr("R/W Disk"));
    btnSnapshot = button(tr("Snapshot Disk"));
    btnReadOnly = button(tr("Read Only Disk"));
    btnRedundant = button(tr("Redundant Disk"));
    btnFormat = button(tr("Format"));
    btnRecover = button(tr("Recover"));
    btnPartition = button(tr("Partition"));
    btnCancel = button(tr("Cancel"));
    btnCancel->setMinimumSize(80, 35);
    excludeFromControlsEnabled(btnCancel);
}

void CDiskConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(15);
    grid->setContentsMargins(40, 40, 20, 20);
    grid->addWidget(tableViewDisk, 0, 0, 8, 1);
    const QList<QToolButton *> actions{btnReadWrite, btnSnapshot, btnReadOnly, btnRedundant,
                                       btnFormat,    btnRecover,  btnPartition};
    for (int row = 0; row < actions.size(); ++row)
        grid->addWidget(actions[row], row, 1, 1, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 1, 1, 2);
    grid->addWidget(btnCancel, 8, 2);
}

void CDiskConfig::createTable()
{
    m_model = new QStandardItemModel(0, kColumnCount, this);
    m_model->setHorizontalHeaderLabels({tr("No."), tr("Type"), tr("Status"), tr("Total Size"), tr("Free Size"),
                                        tr("Record StartTime"), tr("Record EndTime")});
    tableViewDisk->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    tableViewDisk->verticalHeader()->hide();
    tableViewDisk->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    tableViewDisk->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    tableViewDisk->setModel(m_model);
    for (int column = 0; column < kColumnCount; ++column)
        tableViewDisk->setColumnWidth(column, kColumnWidths[column]);
}

void CDiskConfig::connectSignals()
{
    connect(btnCancel, &QToolButton::clicked, this, &CDiskConfig::returnToMainPanel);
    connect(tableViewDisk, &QTableView::clicked, this, &CDiskConfig::onClickedTableViewDisk);
    connect(btnReadWrite, &QToolButton::clicked, this, &CDiskConfig::onClickedBtnReadWriteDisk);
    connect(btnSnapshot, &QToolButton::clicked, this, &CDiskConfig::onClickedBtnSnapshotDisk);
    connect(btnReadOnly, &QToolButton::clicked, this, &CDiskConfig::onClickedBtnReadOnlyDisk);
    connect(btnRedundant, &QToolButton::clicked, this, &CDiskConfig::onClickedBtnRedundantDisk);
    connect(btnFormat, &QToolButton::clicked, this, &CDiskConfig::onClickedBtnFormatDisk);
    connect(btnRecover, &QToolButton::clicked, this, &CDiskConfig::onClickedBtnRecoverDisk);
    connect(btnPartition, &QToolButton::clicked, this, &CDiskConfig::onClickedBtnPartitionDisk);
}

QString CDiskConfig::sizeText(qint64 megabytes)
{
    if (megabytes >= 1024)
        return QString::asprintf("%0.2fGB", double(megabytes) / 1024.0);
    return QStringLiteral("%1MB").arg(megabytes);
}

QString CDiskConfig::timeText(const char *record, int size, int offset)
{
    const auto at = [&](int field) { return RecordField::int32At(record, size, offset + field); };
    const QDate date(at(sr::kYear), at(sr::kMonth), at(sr::kDay));
    const QTime time(at(sr::kHour), at(sr::kMinute), at(sr::kSecond));
    if (date.isValid() && time.isValid())
        return QDateTime(date, time).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", at(sr::kYear), at(sr::kMonth), at(sr::kDay),
                             at(sr::kHour), at(sr::kMinute), at(sr::kSecond));
}

int CDiskConfig::diskCount() const
{
    return qBound(0, int32At(sr::kDiskCount), int(sr::kMaxDisks));
}

int CDiskConfig::partitionCount(int disk) const
{
    return qBound(0, int32At(sr::diskAt(disk) + sr::kPartitionCount), int(sr::kMaxPartitions));
}

// The page reads the record from its own buffer, which the container filled.
void CDiskConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "Update StorageInfo";
    setControlsEnabled(ok != 0);
    fillTable();
    clearSelection();
    btnSnapshot->setVisible(byteAt(sr::kSnapshotSupported) != 0);
    const bool allowed = byteAt(sr::kOperationsAllowed) != 0;
    for (QToolButton *action : {btnReadWrite, btnFormat, btnPartition, btnReadOnly, btnRecover, btnRedundant, btnSnapshot})
        action->setEnabled(allowed);
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CDiskConfig::fillTable()
{
    m_model->removeRows(0, m_model->rowCount());
    auto *all = cell(tr("All"));
    all->setData(-1, kDiskIndexRole);
    all->setData(-1, kPartitionIndexRole);
    m_model->appendRow({all, cell(QStringLiteral("--")), cell(QString()), cell(QString()), cell(QString()),
                        cell(QString()), cell(QString())});
    qint64 totalSum = 0;
    qint64 freeSum = 0;
    for (int disk = 0; disk < diskCount(); ++disk)
        for (int partition = 0; partition < partitionCount(disk); ++partition)
            appendPartitionRow(disk, partition, totalSum, freeSum);
    m_model->item(0, 3)->setText(sizeText(totalSum));
    m_model->item(0, 4)->setText(sizeText(freeSum));
}

void CDiskConfig::appendPartitionRow(int disk, int partition, qint64 &totalSum, qint64 &freeSum)
{
    const int at = sr::partitionAt(disk, partition);
    const int type = int32At(at + sr::kPartitionType);
    if (type > sr::Snapshot)
        return;
    const int total = int32At(at + sr::kTotalMB);
    const int free = int32At(at + sr::kFreeMB);
    totalSum += total;
    freeSum += free;
    const int diskNumber = int32At(sr::diskAt(disk) + sr::kDiskNumber);
    auto *number = cell(QStringLiteral("%1-%2").arg(diskNumber + 1).arg(partition + 1));
    number->setData(disk, kDiskIndexRole);
    number->setData(partition, kPartitionIndexRole);
    m_model->appendRow({number, cell(typeText(type)),
                        cell(int32At(at + sr::kStatus) == 0 ? tr("Normal") : tr("Error")), cell(sizeText(total)),
                        cell(sizeText(free)), cell(timeText(m_record, kRecordSize, at + sr::kRecordStart)),
                        cell(timeText(m_record, kRecordSize, at + sr::kRecordEnd))});
}

void CDiskConfig::clearSelection()
{
    m_selectedDiskNumber = -1;
    m_selectedPartition = -1;
    m_selectedDiskIndex = -1;
}

bool CDiskConfig::hasSelection() const
{
    return m_selectedDiskNumber != -1 && m_selectedPartition != -1 && m_selectedDiskIndex != -1;
}

// The summary row "All" and a first cell that does not read "<disk>-<partition>"
// leave nothing selected.
void CDiskConfig::onClickedTableViewDisk(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QStandardItem *first = m_model->item(index.row(), 0);
    static const QRegularExpression rowName(QStringLiteral("^(\\d+)-(\\d+)$"));
    const QRegularExpressionMatch match = rowName.match(first ? first->text() : QString());
    const int disk = match.hasMatch() ? match.captured(1).toInt() : 0;
    const int partition = match.hasMatch() ? match.captured(2).toInt() : 0;
    if (disk < 1 || partition < 1) {
        clearSelection();
        return;
    }
    m_selectedDiskNumber = disk - 1;
    m_selectedPartition = partition - 1;
    m_selectedDiskIndex = first->data(kDiskIndexRole).toInt();
}

void CDiskConfig::onSaveConfig()
{
    CConfigPageBase::onSaveConfig();
}

void CDiskConfig::onClickedBtnReadWriteDisk()
{
    runOperation(tr("This Operation will Set the Storage Equipment As Work Disk ,can be read or written"),
                 sr::SetType, sr::ReadWrite);
}

void CDiskConfig::onClickedBtnSnapshotDisk()
{
    runOperation(tr("This Operation will Set the Storage Equipment As Snapshot Disk, and Store Snapshot Only, Are "
                    "You Sure to Execute?"),
                 sr::SetType, sr::Snapshot);
}

void CDiskConfig::onClickedBtnReadOnlyDisk()
{
    runOperation(tr("This Operation will Set the Storage Equipment Read Only, All the Video Record will not be "
                    "Covered, Are You Sure to Execute?"),
                 sr::SetType, sr::ReadOnly);
}

void CDiskConfig::onClickedBtnRedundantDisk()
{
    runOperation(tr("This Operation will Set the Storage Equipment As Redundant Disk, and Store Redundancy Only, "
                    "Are You Sure to Execute?"),
                 sr::SetType, sr::Redundant);
}

void CDiskConfig::onClickedBtnFormatDisk()
{
    runOperation(tr("This Operation Will Clear All Video Record In the Storage Equipment, Click OK to Continue, "
                    "Click Cancel to Suspend"),
                 sr::Format, 0);
}

void CDiskConfig::onClickedBtnRecoverDisk()
{
    runOperation(tr("Are You Sure to Execute?"), sr::Recover, 0);
}

void CDiskConfig::runOperation(const QString &question, int operation, int newType)
{
    if (!hasSelection()) {
        FancyMessageBox::showMessage(tr("Please select a storage!"));
        return;
    }
    if (!confirmed(question))
        return;
    sendControl(operation, m_selectedPartition, newType, 0, 0);
}

bool CDiskConfig::confirmed(const QString &question) const
{
    return CMessageBox::question(QApplication::activeWindow(), tr("Prompt"), question, tr("Yes"), tr("No")) == 0;
}

// The whole record goes back as read, with the one operation in its control block.
void CDiskConfig::sendControl(int operation, int partition, int newType, int recordMB, int pictureMB)
{
    std::memset(m_record + sr::kControl, 0, sr::kControlBytes);
    setInt32At(sr::kControl + sr::kOperation, operation);
    setInt32At(sr::kControl + sr::kDiskIndex, m_selectedDiskIndex);
    setInt32At(sr::kControl + sr::kPartitionIndex, partition);
    setInt32At(sr::kControl + sr::kNewType, newType);
    setInt32At(sr::kControl + sr::kRecordPartitionMB, recordMB);
    setInt32At(sr::kControl + sr::kPicturePartitionMB, pictureMB);
    onSaveConfig();
}

void CDiskConfig::onClickedBtnPartitionDisk()
{
    if (!hasSelection()) {
        FancyMessageBox::showMessage(tr("Please select a storage!"));
        return;
    }
    const int disk = m_selectedDiskIndex;
    bool readOnly = int32At(sr::partitionAt(disk, m_selectedPartition) + sr::kPartitionType) == sr::ReadOnly;
    // The device's sizes as it sends them: a negative one counts as 0, and
    // the sums, in 64 bits, are held at what the 32-bit fields can carry.
    qint64 recordMB = 0;
    qint64 pictureMB = 0;
    for (int partition = 0; partition < partitionCount(disk); ++partition) {
        const int at = sr::partitionAt(disk, partition);
        const int type = int32At(at + sr::kPartitionType);
        const qint64 size = std::max(0, int32At(at + sr::kTotalMB));
        readOnly = readOnly || type == sr::ReadOnly;
        if (type == sr::Snapshot)
            pictureMB = size;
        else
            recordMB += size;
    }
    if (readOnly) {
        FancyMessageBox::showMessage(tr("Just read the disk can not be partitioned"));
        return;
    }
    const auto field = [](qint64 megabytes) { return int(std::min<qint64>(megabytes, std::numeric_limits<qint32>::max())); };
    CDiskPartitionWidget dialog(nullptr);
    dialog.recordPartitionSize = field(recordMB);
    dialog.picturePartitionSize = field(pictureMB);
    dialog.diskSize = field(recordMB + pictureMB);
    if (dialog.exec() != QDialog::Accepted || !confirmed(tr("Are You Sure to Execute?")))
        return;
    sendControl(sr::Partition, 0, 0, dialog.recordPartitionSize, dialog.picturePartitionSize);
}

// The device answers every command-36 write here. Done after a restart
// (-100): the operator has just confirmed the action, so the device
// restarts at once, without a second question.
void CDiskConfig::onUpdateSaveOpertionStorageInfoResult(long device, int, int cmd, int result)
{
    if (device != g_configDeviceContext.deviceId || cmd != kCommand)
        return;
    if (result >= 0) {
        FancyMessageBox::showMessage(tr("Save success"));
        emit getConfigByRefush(kCommand, m_record, kRecordSize);
        return;
    }
    if (result == kDoneAfterReboot) {
        const int operation = int32At(sr::kControl + sr::kOperation);
        FancyMessageBox::showMessage(operation == sr::Partition ? tr("Partition success,Need to reboot!")
                                         : operation == sr::Format ? tr("Format has finished!")
                                                                   : tr("Save success!"));
        CDeviceConfigTransport::instance()->rebootDevice(device);
        return;
    }
    FancyMessageBox::showMessage(result == kNoPower ? tr("No power")
                                     : result == kTimeout ? tr("Timeout")
                                                          : tr("Save config failed!"));
}

void CDiskConfig::resizeEvent(QResizeEvent *event)
{
    const int width = tableViewDisk->width();
    for (int column = 0; column < 5; ++column)
        tableViewDisk->setColumnWidth(column, width / 10);
    tableViewDisk->setColumnWidth(5, width / 4);
    tableViewDisk->setColumnWidth(6, width - 5 * (width / 10) - width / 4 - 2);
    CConfigPageBase::resizeEvent(event);
}
