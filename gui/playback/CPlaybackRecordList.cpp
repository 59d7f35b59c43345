#include "CPlaybackRecordList.h"

#include "CGlobalLogic.h"
#include "CItemOperationWidget.h"
#include "CItemProcessbarDelegate.h"
#include "CModelManager.h"
#include "FancyMessageBox.h"
#include "GuiLogging.h"
#include "SkinColor.h"
#include "TextField.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace {
constexpr int RowHeight = 20;
constexpr int RowButtonSize = 18;
constexpr int MotionAlarmType = 2;
constexpr qint64 KilobytesPerMegabyte = 1024;
constexpr qint64 KilobytesPerGigabyte = 1048576;

// Share of the table width per column, in thirtieths.
constexpr int ColumnShares[CPlaybackRecordList::ColumnCount] = {4, 4, 4, 5, 5, 4, 3};
constexpr int InitialWidths[CPlaybackRecordList::ColumnCount] = {120, 120, 120, 150, 150, 120, 25};

QString timeText(int64_t seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd,hh:mm:ss"));
}
}

CPlaybackRecordList::CPlaybackRecordList(int firstWindow, QWidget *parent) : CPlaybackRecordBase(firstWindow, parent)
{
    createTable();
    connectSignals();
}

void CPlaybackRecordList::createTable()
{
    m_view = new QTableView(this);
    m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);

    m_model = new QStandardItemModel(0, ColumnCount, this);
    m_model->setHorizontalHeaderLabels({tr("Device Name"), tr("Channel Name"), tr("Record Type"), tr("Begin Time"),
                                        tr("End Time"), tr("Record Length"), tr("Operation")});
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int column = 0; column < ColumnCount; ++column)
        m_view->setColumnWidth(column, InitialWidths[column]);
    m_view->setItemDelegateForColumn(LengthColumn, new CItemProcessbarDelegate(m_view));
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    m_view->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    m_openGroup = new QButtonGroup(this);
    m_timeGroup = new QButtonGroup(this);
}

void CPlaybackRecordList::connectSignals()
{
    connect(m_view, &QTableView::doubleClicked, this, &CPlaybackRecordList::onDoubleClickedRow);
    connect(m_openGroup, &QButtonGroup::idClicked, this, &CPlaybackRecordList::onOpenFile);
    connect(m_timeGroup, &QButtonGroup::idClicked, this, &CPlaybackRecordList::onTimeDownloadBtnClicked);
    CGlobalLogic *logic = CGlobalLogic::Instance();
    connect(logic, &CGlobalLogic::updateDownloadFilesPos, this, &CPlaybackRecordList::onUpdateDownloadFilesPos);
    connect(logic, &CGlobalLogic::downloadByTimePosChanged, this, &CPlaybackRecordList::onDownloadByTimePosChanged);
    connect(logic, &CGlobalLogic::updateDownloadFileState, this, &CPlaybackRecordList::onUpdateDownloadFileState);
    connect(logic, &CGlobalLogic::downloadByTimeState, this, &CPlaybackRecordList::onDownloadByTimeState);
    connect(logic, &CGlobalLogic::emitRemoveConverFile, this, &CPlaybackRecordList::onConversionEnded);
}

void CPlaybackRecordList::resizeEvent(QResizeEvent *event)
{
    CPlaybackRecordBase::resizeEvent(event);
    const int width = m_view->width();
    for (int column = 0; column < ColumnCount; ++column)
        m_view->setColumnWidth(column, width * ColumnShares[column] / 30);
}

QStandardItem *CPlaybackRecordList::rowItem(int row) const
{
    return m_model->item(row, DeviceColumn);
}

QToolButton *CPlaybackRecordList::openButton(int row) const
{
    return qobject_cast<QToolButton *>(m_openGroup->button(row));
}

QToolButton *CPlaybackRecordList::timeButton(int row) const
{
    return qobject_cast<QToolButton *>(m_timeGroup->button(row));
}

// ---- Row texts ---------------------------------------------------------------------------------

QString CPlaybackRecordList::typeText(int recordType, bool localRecord)
{
    if (localRecord && recordType == MotionAlarmType)
        return tr("Smart alert");
    static const char *const Names[] = {"All", "IOAlarm", "MotionAlarm", "Regular", "Manual",
                                        "Key", "Video Analyse", "AllPic", "IOAlarmPic", "MotionAlarmPic",
                                        "RegularPic", "ManualPic", "IdximgPic", "CarNoPic", "VideoAnalysePic"};
    // The type comes from the device: one outside the table has no text.
    if (recordType < 0 || recordType >= int(std::size(Names)))
        return QString();
    return tr(Names[recordType]);
}

QString CPlaybackRecordList::sizeText(int kilobytes)
{
    if (kilobytes > KilobytesPerGigabyte)
        return QString::asprintf("%0.1fGB", double(kilobytes) / KilobytesPerGigabyte);
    if (kilobytes > KilobytesPerMegabyte)
        return QString::asprintf("%0.1fMB", double(kilobytes) / KilobytesPerMegabyte);
    if (kilobytes != 0)
        return QStringLiteral("%1KB").arg(kilobytes);
    return QString();
}

QString CPlaybackRecordList::lengthText(qint64 seconds)
{
    const QString part = QStringLiteral("%1%2");
    if (seconds >= 3600)
        return part.arg(seconds / 3600).arg(tr("Hours")) + part.arg((seconds / 60) % 60).arg(tr("Minutes"));
    if (seconds >= 60)
        return part.arg(seconds / 60).arg(tr("Minutes"));
    return part.arg(seconds).arg(tr("Seconds"));
}

// ---- Search results ----------------------------------------------------------------------------

void CPlaybackRecordList::reportSearchFailure(const Tavrin_DeviceInfo &device, long channel, int result)
{
    QString text;
    if (result == -25)
        text = tr("Function does not support");
    else if (result == -1)
        text = fieldText(device.Name) + tr("channel:") + QString::number(channel + 1) + tr("no record file");
    if (device.Vendor == DEVICE_VENDOR_HIKVISION)
        text = tr("Function does not support");
    FancyMessageBox::showMessage(text);
}

void CPlaybackRecordList::onRecordSearched(long deviceId, long channel, Tavrin_RecordInfo record, int result)
{
    Tavrin_DeviceInfo device;
    CGlobalLogic::Instance()->getDeviceInfo(int(deviceId), &device);
    if (result < 0) {
        reportSearchFailure(device, channel, result);
        return;
    }
    const int row = m_model->rowCount();
    const bool local = m_deviceSource == 0;
    const qint64 seconds = std::max<int64_t>(0, record.End - record.Begin);
    const QString size = sizeText(record.FileSize);
    const QString length = record.RecordType < FirstPictureType ? lengthText(seconds) + QLatin1Char(' ') + size
                                                                 : size;
    const QStringList texts = {fieldText(device.Name),
                               CModelManager::Instance()->channelDisplayName(record.DeviceID, record.Channel),
                               typeText(record.RecordType, local), timeText(record.Begin), timeText(record.End),
                               length};
    QList<QStandardItem *> items;
    for (const QString &text : texts) {
        auto *item = new QStandardItem;
        item->setData(text, Qt::EditRole);
        item->setTextAlignment(Qt::AlignCenter);
        items << item;
    }
    items[LengthColumn]->setTextAlignment(Qt::AlignHCenter);
    items[LengthColumn]->setEditable(false);
    items << new QStandardItem;
    setRoles(items[DeviceColumn], record);
    m_model->appendRow(items);
    m_view->setRowHeight(row, RowHeight);
    addOperationButtons(row, record);
}

void CPlaybackRecordList::setRoles(QStandardItem *item, const Tavrin_RecordInfo &record)
{
    item->setData(record.Window, Role_Window);
    item->setData(record.DeviceID, Role_DeviceId);
    item->setData(record.Channel, Role_Channel);
    item->setData(record.RecordType, Role_RecordType);
    item->setData(qint64(record.Begin), Role_Begin);
    item->setData(qint64(record.End), Role_End);
    item->setData(record.FileSize, Role_FileSize);
    item->setData(m_deviceSource, Role_Source);
    item->setData(fieldText(record.FileName), Role_FileName);
    item->setData(TimeIdle, Role_TimeState);
    item->setData(record.DecoderKind, Role_DecoderKind);
}

QToolButton *CPlaybackRecordList::operationButton(const QString &icon, const QString &toolTip)
{
    auto *button = new QToolButton;
    button->setFixedSize(RowButtonSize, RowButtonSize);
    button->setObjectName(QStringLiteral("EditDeviceButton"));
    button->setIconSize(QSize(RowButtonSize, RowButtonSize));
    setButtonLook(button, icon, toolTip);
    return button;
}

void CPlaybackRecordList::setButtonLook(QToolButton *button, const QString &icon, const QString &toolTip)
{
    if (!button)
        return;
    button->setIcon(QIcon(getSkinPath() + icon));
    button->setToolTip(toolTip);
}

void CPlaybackRecordList::addOperationButtons(int row, const Tavrin_RecordInfo &record)
{
    auto *operations = new CItemOperationWidget(nullptr);
    if (m_deviceSource != 0) {
        QToolButton *download = operationButton(QStringLiteral("/icons/download.png"), tr("Download"));
        operations->addWidget(download, row);
        m_openGroup->addButton(download, row);
        if (record.FileSize != 0 && record.RecordType < FirstPictureType) {
            QToolButton *byTime = operationButton(QStringLiteral("/icons/TimeDownload.png"), tr("Time Download"));
            operations->addWidget(byTime, row);
            m_timeGroup->addButton(byTime, row);
        }
    } else if (record.RecordType != MotionAlarmType) {
        QToolButton *goTo = operationButton(QStringLiteral("/icons/flag.png"), tr("Go to File"));
        operations->addWidget(goTo, row);
        m_openGroup->addButton(goTo, row);
    }
    m_view->setIndexWidget(m_model->index(row, OperationColumn), operations);
}

void CPlaybackRecordList::onClearRecordList()
{
    for (QAbstractButton *button : m_openGroup->buttons())
        m_openGroup->removeButton(button);
    for (QAbstractButton *button : m_timeGroup->buttons())
        m_timeGroup->removeButton(button);
    m_model->removeRows(0, m_model->rowCount());
}

Tavrin_RecordInfo CPlaybackRecordList::recordFromItem(int row) const
{
    Tavrin_RecordInfo record;
    const QStandardItem *item = rowItem(row);
    if (!item)
        return record;
    record.DeviceID = item->data(Role_DeviceId).toInt();
    record.Channel = item->data(Role_Channel).toInt();
    record.Window = item->data(Role_Window).toInt();
    record.Source = item->data(Role_Source).toInt();
    record.RecordType = item->data(Role_RecordType).toInt();
    record.FileSize = item->data(Role_FileSize).toInt();
    record.DecoderKind = item->data(Role_DecoderKind).toInt();
    record.Begin = item->data(Role_Begin).toLongLong();
    record.End = item->data(Role_End).toLongLong();
    setField(record.FileName, item->data(Role_FileName).toString());
    return record;
}

int CPlaybackRecordList::findRecordRow(long deviceId, int channel, const QString &fileName) const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem *item = rowItem(row);
        if (item->data(Role_DeviceId).toLongLong() == deviceId && item->data(Role_Channel).toInt() == channel
            && item->data(Role_FileName).toString() == fileName)
            return row;
    }
    return -1;
}

bool CPlaybackRecordList::holdsFile(const QString &fileName) const
{
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (rowItem(row)->data(Role_FileName).toString() == fileName)
            return true;
    return false;
}

void CPlaybackRecordList::onIsDownloading(bool &downloading)
{
    // The running download counts also when a search has cleared its row,
    // and so does a picture preview, which marks no row.
    downloading = isBusy();
    if (downloading)
        return;
    for (int row = m_model->rowCount() - 1; row >= 0; --row) {
        const QStandardItem *item = rowItem(row);
        if (item->data(Role_FileState).toInt() == FileRunning || item->data(Role_TimeState).toInt() == TimeRunning) {
            downloading = true;
            return;
        }
    }
}

void CPlaybackRecordList::onGetRecordSource(int tab)
{
    if (tab == 0)
        m_deviceSource = 1;
    else if (tab > 0)
        m_deviceSource = 0;
}

// ---- Playing -----------------------------------------------------------------------------------

void CPlaybackRecordList::onDoubleClickedRow(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    Tavrin_RecordInfo record = recordFromItem(index.row());
    qCDebug(lcPlayback) << "begin:" << record.Begin << "end:" << record.End;
    if (record.RecordType == MotionAlarmType) {
        emit playAlarmRecord(record);
    } else if (record.RecordType < FirstPictureType) {
        emit playRecords({record});
    } else if (!isBusy()) {
        record.TempFlag = 0;
        if (CGlobalLogic::Instance()->startDownloadRecordFile(&record) >= 1)
            setRunning(RunningDownload::PicturePreview, rowItem(index.row())->data(Role_FileName).toString());
    }
}

void CPlaybackRecordList::onPlayRecord(int)
{
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        FancyMessageBox::showMessage(tr("Please select a record file!"));
        emit playbackStoped(true);
        emit playbackPaused(true);
        return;
    }
    emit playRecords({recordFromItem(selected.last().row())});
}

void CPlaybackRecordList::onPlayOrPause(int index)
{
    CGlobalLogic::Instance()->pausePlayback(firstWindow() + index);
}

void CPlaybackRecordList::onPlaybackFasted(int index)
{
    CGlobalLogic::Instance()->fastPlayback(firstWindow() + index);
}

void CPlaybackRecordList::onPlaybackSlowed(int index)
{
    CGlobalLogic::Instance()->slowPlayback(firstWindow() + index);
}

void CPlaybackRecordList::StopPlayback(int window)
{
    CGlobalLogic::Instance()->stopPlayback(window);
}

void CPlaybackRecordList::onPreFrame(int window)
{
    CGlobalLogic::Instance()->playbackPreFrame(window);
}

void CPlaybackRecordList::onNextFrame(int window)
{
    CGlobalLogic::Instance()->playbackNextFrame(window);
}
