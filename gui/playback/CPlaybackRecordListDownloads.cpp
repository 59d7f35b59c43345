// Downloads of the record file list: by file (with picture preview) and by
// time, their progress and state reports, AVI conversion and "Go to File".
#include "CPlaybackRecordList.h"

#include "CDownloadByTimeDialog.h"
#include "CDownloadByTimeFinishedDialog.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CMessageBox.h"
#include "FancyMessageBox.h"
#include "SkinColor.h"
#include "TextField.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QUrl>

namespace {
const QString H264Suffix = QStringLiteral(".h264");
const QString DownloadIcon = QStringLiteral("/icons/download.png");
const QString FlagIcon = QStringLiteral("/icons/flag.png");
const QString TimeDownloadIcon = QStringLiteral("/icons/TimeDownload.png");
constexpr int IconSteps = 16;

CGlobalLogic *gateway()
{
    return CGlobalLogic::Instance();
}

QString aviName(const QString &h264)
{
    return h264.left(h264.size() - H264Suffix.size()) + QStringLiteral(".avi");
}

bool convertsToAvi(const QString &path)
{
    return CMainIni::getPlaybackDownFormat() != 0 && path.endsWith(H264Suffix);
}

// A file name the core reported, to be joined to the download folder.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String("..") && name != QLatin1String(".");
}

bool isInside(const QString &path, const QString &folder)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    return !canonicalFolder.isEmpty() && canonicalPath.startsWith(canonicalFolder + QLatin1Char('/'));
}

void showBusy()
{
    FancyMessageBox::showMessage(CPlaybackRecordList::tr("the record is downloading, please wait a moment"));
}

// Download states the core reports: the channel already downloads, the
// download ended (stopped or done), or it failed on the way.
constexpr int TransferBusy = -1;
constexpr int TransferStopped = -2;
constexpr int TransferFailed = -3;

void showFailed()
{
    FancyMessageBox::showMessage(CPlaybackRecordList::tr("Download failed"));
}

void showChannelBusy()
{
    FancyMessageBox::showMessage(CPlaybackRecordList::tr("The current channel is being downloaded, please waiting!"));
}
}

// ---- Download by file --------------------------------------------------------------------------

void CPlaybackRecordList::onOpenFile(int row)
{
    const QStandardItem *item = rowItem(row);
    if (!item)
        return;
    const Tavrin_RecordInfo record = recordFromItem(row);
    if (record.Source == 0) {
        showFileInFolder(item->data(Role_FileName).toString(), false);
        return;
    }
    const int progress = item->data(Role_Progress).toInt();
    if (progress >= Complete)
        showFileInFolder(item->data(Role_LocalPath).toString(), true);
    else if (progress > 0)
        askToCancel(row);
    else if (m_busy)
        showBusy();
    else
        startFileDownload(row, record);
}

void CPlaybackRecordList::askToCancel(int row)
{
    const int answer = CMessageBox::question(QApplication::activeWindow(), tr("Prompt"), tr("Sure to cancel download?"),
                                             tr("Yes"), tr("No"));
    if (answer == 0)
        gateway()->stopDownloadRecordFile(rowItem(row)->data(Role_DownloadHandle).toInt());
}

void CPlaybackRecordList::startFileDownload(int row, Tavrin_RecordInfo record)
{
    const int result = gateway()->startDownloadRecordFile(&record);
    m_picturePreview = false;
    if (result <= 0)
        return;
    rowItem(row)->setData(FileRunning, Role_FileState);
    setButtonLook(openButton(row), QStringLiteral("/icons/delete.png"), tr("Cancel Download"));
    m_busy = true;
}

void CPlaybackRecordList::setFileProgress(int row, int pos)
{
    m_model->item(row, LengthColumn)->setData(pos, Role_Progress);
    rowItem(row)->setData(pos, Role_Progress);
    m_view->viewport()->update();
}

void CPlaybackRecordList::onUpdateDownloadFilesPos(long deviceId, int channel, int handle, QByteArray fileName,
                                                   QByteArray path, long pos)
{
    const int row = findRecordRow(deviceId, channel, QString::fromUtf8(fileName));
    if (row < 0)
        return;
    QStandardItem *item = rowItem(row);
    const QString localPath = QString::fromLocal8Bit(path);
    if (item->data(Role_FileState).toInt() != 0 || m_picturePreview)
        item->setData(localPath, Role_LocalPath);
    item->setData(handle, Role_DownloadHandle);
    if (item->data(Role_FileState).toInt() == FileRunning)
        setFileProgress(row, int(pos));
    if (pos < Complete || m_picturePreview)
        return;
    item->setData(FileComplete, Role_FileState);
    if (convertsToAvi(localPath))
        convertWhenAsked(row, localPath, Role_LocalPath, aviName(localPath));
    setButtonLook(openButton(row), FlagIcon, tr("Go to File"));
}

void CPlaybackRecordList::onUpdateDownloadFileState(long deviceId, int channel, QByteArray fileName, int state)
{
    qDebug() << "CPlaybackRecordList::onUpdateDownloadFileState" << deviceId << channel << fileName << state;
    const QString name = QString::fromUtf8(fileName);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *item = rowItem(row);
        if (item->data(Role_FileName).toString() != name)
            continue;
        if (state == TransferBusy) {
            item->setData(FileStopped, Role_FileState);
            setButtonLook(openButton(row), DownloadIcon, tr("Download"));
            m_busy = false;
            showChannelBusy();
            return;
        }
        if (state != TransferStopped && state != TransferFailed)
            continue;
        m_busy = false;
        if (state == TransferFailed)
            showFailed();
        if (m_picturePreview) {
            if (state == TransferStopped)
                emit playPicture(item->data(Role_LocalPath).toString());
            return;
        }
        if (item->data(Role_FileState).toInt() == FileComplete)
            return;
        item->setData(FileStopped, Role_FileState);
        setFileProgress(row, 0);
        setButtonLook(openButton(row), DownloadIcon, tr("Download"));
    }
}

// ---- Download by time --------------------------------------------------------------------------

void CPlaybackRecordList::onTimeDownloadBtnClicked(int row)
{
    const QStandardItem *item = rowItem(row);
    if (!item)
        return;
    switch (item->data(Role_TimeState).toInt()) {
    case TimeIdle:
        if (m_busy)
            showBusy();
        else
            runDownloadByTimeDialog(row);
        break;
    case TimeRunning:
        showBusy();
        break;
    case TimeComplete: {
        CDownloadByTimeFinishedDialog finished(this);
        finished.exec();
        const QString name = item->data(Role_TimeFileName).toString();
        if (finished.resultCode() == CDownloadByTimeFinishedDialog::OpenFilePath)
            showFileInFolder(isPlainName(name) ? QDir(gateway()->getDownloadPath()).filePath(name) : QString(), true);
        else if (finished.resultCode() == CDownloadByTimeFinishedDialog::ContinueDownload && m_busy)
            showBusy();
        else if (finished.resultCode() == CDownloadByTimeFinishedDialog::ContinueDownload)
            runDownloadByTimeDialog(row);
        break;
    }
    default:
        break;
    }
}

void CPlaybackRecordList::runDownloadByTimeDialog(int row)
{
    Tavrin_RecordInfo record = recordFromItem(row);
    CDownloadByTimeDialog dialog(&record, this);
    m_recordSpan = int(record.End - record.Begin);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Tavrin_DownloadByTimeInfo request;
    request.DeviceID = record.DeviceID;
    request.Channel = record.Channel;
    request.RecordType = record.RecordType;
    setField(request.FileName, rowItem(row)->data(Role_FileName).toString().toLocal8Bit());
    request.Begin = dialog.beginEdit()->dateTime().toSecsSinceEpoch();
    request.End = dialog.endEdit()->dateTime().toSecsSinceEpoch();
    rowItem(row)->setData(TimeRunning, Role_TimeState);
    m_chosenSpan = int(request.End - request.Begin);
    if (gateway()->downloadByTime(&request) > 0)
        m_busy = true;
}

QString CPlaybackRecordList::timeDownloadIcon(int pos) const
{
    return timeDownloadIconFor(pos, m_chosenSpan, m_recordSpan);
}

QString CPlaybackRecordList::timeDownloadIconFor(int pos, int chosenSpan, int recordSpan)
{
    if (pos >= Complete)
        return FlagIcon;
    // A record of no length gives no share to step through: the last step shows.
    if (recordSpan <= 0)
        return QStringLiteral("/icons/TimeDownload%1.png").arg(IconSteps);
    const qint64 share = qint64(chosenSpan) * Complete / recordSpan;
    for (int i = 1; i <= IconSteps; ++i)
        if (share * (i - 1) / IconSteps <= pos && pos <= share * i / IconSteps)
            return QStringLiteral("/icons/TimeDownload%1.png").arg(i);
    return QStringLiteral("/icons/TimeDownload%1.png").arg(IconSteps);
}

void CPlaybackRecordList::onDownloadByTimePosChanged(long deviceId, int channel, int, QString fileName,
                                                     QString recordName, long pos)
{
    const int row = pos > 0 ? findRecordRow(deviceId, channel, recordName) : -1;
    if (row < 0)
        return;
    QStandardItem *item = rowItem(row);
    if (pos < Complete) {
        item->setData(TimeRunning, Role_TimeState);
    } else {
        // The file lies in the download folder; only its name is kept and joined again.
        const QString name = QFileInfo(fileName).fileName();
        item->setData(name, Role_TimeFileName);
        if (isPlainName(name) && convertsToAvi(name))
            convertWhenAsked(row, QDir(gateway()->getDownloadPath()).filePath(name), Role_TimeFileName,
                             aviName(name));
        item->setData(TimeComplete, Role_TimeState);
        m_busy = false;
    }
    QToolButton *button = timeButton(row);
    if (button)
        button->setIcon(QIcon(getSkinPath() + timeDownloadIcon(int(pos))));
}

void CPlaybackRecordList::onDownloadByTimeState(long deviceId, int channel, QString recordName, int state)
{
    const int row = findRecordRow(deviceId, channel, recordName);
    if (row < 0 || rowItem(row)->data(Role_TimeState).toInt() == TimeComplete)
        return;
    rowItem(row)->setData(TimeIdle, Role_TimeState);
    if (state == TransferBusy || state == TransferFailed) {
        m_busy = false;
        setButtonLook(timeButton(row), TimeDownloadIcon, tr("Time Download"));
        if (state == TransferBusy)
            showChannelBusy();
        else
            showFailed();
    } else if (state == TransferStopped) {
        m_busy = false;
    }
}

// ---- Conversion and Go to File -----------------------------------------------------------------

void CPlaybackRecordList::convertWhenAsked(int row, const QString &path, int role, const QString &newValue)
{
    m_conversions.insert(path, {QPersistentModelIndex(m_model->index(row, DeviceColumn)), role, newValue});
    gateway()->changedRecordFormatFromH264ToAVI(path, aviName(path), 1);
}

void CPlaybackRecordList::onConversionEnded(QString source)
{
    // Only a finished conversion reports; a failed one leaves the .h264 name.
    const auto pending = m_conversions.constFind(source);
    if (pending == m_conversions.constEnd())
        return;
    if (pending->row.isValid())
        m_model->setData(pending->row, pending->value, pending->role);
    m_conversions.erase(pending);
}

void CPlaybackRecordList::showFileInFolder(const QString &path, bool insideDownloads)
{
    const QFileInfo file(path);
    const bool found = !path.isEmpty() && file.isFile()
                       && (!insideDownloads || isInside(path, gateway()->getDownloadPath()));
    if (!found) {
        FancyMessageBox::showMessage(tr("The file was not found"));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(file.absolutePath()));
}
