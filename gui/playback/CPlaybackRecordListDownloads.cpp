// Downloads of the record file list: by file (with picture preview) and by
// time, their progress and state reports, AVI conversion and "Go to File".
#include "CPlaybackRecordList.h"

#include "CDownloadByTimeDialog.h"
#include "CDownloadByTimeFinishedDialog.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CMessageBox.h"
#include "CPreviewPictureFiles.h"
#include "CShowInFolder.h"
#include "FancyMessageBox.h"
#include "GuiLogging.h"
#include "SkinColor.h"
#include "TextField.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include <utility>

namespace {
const QString H264Suffix = QStringLiteral(".h264");
const QString DownloadIcon = QStringLiteral("/icons/download.png");
const QString FlagIcon = QStringLiteral("/icons/flag.png");
const QString TimeDownloadIcon = QStringLiteral("/icons/TimeDownload.png");
constexpr int IconSteps = 16;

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

void showFinished(const QString &path)
{
    FancyMessageBox::showMessage(CPlaybackRecordList::tr("The download is finished: %1").arg(path));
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
    else if (isBusy())
        showBusy();
    else
        startFileDownload(row, record);
}

void CPlaybackRecordList::askToCancel(int row)
{
    const int answer = CMessageBox::question(QApplication::activeWindow(), tr("Prompt"), tr("Sure to cancel download?"),
                                             tr("Yes"), tr("No"));
    if (answer == 0)
        CGlobalLogic::Instance()->stopDownloadRecordFile(rowItem(row)->data(Role_DownloadHandle).toInt());
}

void CPlaybackRecordList::startFileDownload(int row, Tavrin_RecordInfo record)
{
    if (CGlobalLogic::Instance()->startDownloadRecordFile(&record) <= 0)
        return;
    rowItem(row)->setData(FileRunning, Role_FileState);
    setButtonLook(openButton(row), QStringLiteral("/icons/delete.png"), tr("Cancel Download"));
    setRunning(RunningDownload::ByFile, rowItem(row)->data(Role_FileName).toString());
}

void CPlaybackRecordList::setRunning(RunningDownload::Kind kind, const QString &fileName)
{
    m_endedPreview.reset();
    m_running = RunningDownload{kind, fileName, 0, QString()};
}

CPlaybackRecordList::RunningDownload *
CPlaybackRecordList::running(const QString &fileName, std::initializer_list<RunningDownload::Kind> kinds)
{
    if (!m_running || m_running->fileName != fileName)
        return nullptr;
    for (RunningDownload::Kind kind : kinds)
        if (m_running->kind == kind)
            return &*m_running;
    return nullptr;
}

std::optional<CPlaybackRecordList::RunningDownload>
CPlaybackRecordList::takeRunning(const QString &fileName, std::initializer_list<RunningDownload::Kind> kinds)
{
    if (!running(fileName, kinds))
        return std::nullopt;
    return std::exchange(m_running, std::nullopt);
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
    const QString name = QString::fromUtf8(fileName);
    const QString localPath = QString::fromLocal8Bit(path);
    if (takeEndedPreviewReport(name, localPath, pos))
        return;
    RunningDownload *download = running(name, {RunningDownload::ByFile, RunningDownload::PicturePreview});
    if (download) {
        download->handle = handle;
        download->localPath = localPath;
    }
    const bool preview = download && download->kind == RunningDownload::PicturePreview;
    const int row = findRecordRow(deviceId, channel, name);
    if (row < 0)
        return;
    QStandardItem *item = rowItem(row);
    // A preview of a file the operator downloaded keeps the row's "Go to File"
    // on that download.
    const bool downloaded = isCompletedDownload(item);
    if (item->data(Role_FileState).toInt() != 0 || (preview && !downloaded))
        item->setData(localPath, Role_LocalPath);
    item->setData(handle, Role_DownloadHandle);
    if (item->data(Role_FileState).toInt() == FileRunning)
        setFileProgress(row, int(pos));
    if (pos < Complete || preview)
        return;
    // The device's end of a finished file can come before this last report
    // and reset the row's progress; the file is whole all the same, and a row
    // left at 0 would start the download again instead of going to the file.
    if (item->data(Role_Progress).toInt() < Complete)
        setFileProgress(row, Complete);
    item->setData(FileComplete, Role_FileState);
    if (convertsToAvi(localPath))
        convertWhenAsked(row, localPath, Role_LocalPath, aviName(localPath));
    setButtonLook(openButton(row), FlagIcon, tr("Go to File"));
}

void CPlaybackRecordList::onUpdateDownloadFileState(long deviceId, int channel, QByteArray fileName, int state)
{
    qCDebug(lcPlayback) << "CPlaybackRecordList::onUpdateDownloadFileState" << deviceId << channel << fileName << state;
    if (state != TransferBusy && state != TransferStopped && state != TransferFailed)
        return;
    const QString name = QString::fromUtf8(fileName);
    const std::optional<RunningDownload> ended =
        takeRunning(name, {RunningDownload::ByFile, RunningDownload::PicturePreview});
    // Reports of a file neither running here nor listed are not ours.
    if (!ended && !holdsFile(name))
        return;
    if (state == TransferBusy)
        showChannelBusy();
    else if (state == TransferFailed)
        showFailed();
    if (ended && ended->kind == RunningDownload::PicturePreview) {
        if (state == TransferStopped) {
            // The end of a finished file is told before its last progress
            // report, which may be the first to name the file.
            m_endedPreview = ended;
            if (!ended->localPath.isEmpty())
                showPreviewPicture(ended->localPath);
        }
        return;
    }
    resetFileRows(name, state);
}

// The last progress report of a preview that has ended belongs to the
// preview: it shows the picture if the end could not, and never marks the
// row as the operator's download.
bool CPlaybackRecordList::takeEndedPreviewReport(const QString &fileName, const QString &localPath, long pos)
{
    if (!m_endedPreview || m_endedPreview->fileName != fileName)
        return false;
    if (pos >= Complete) {
        const bool shown = !m_endedPreview->localPath.isEmpty();
        m_endedPreview.reset();
        if (!shown && !localPath.isEmpty())
            showPreviewPicture(localPath);
    }
    return true;
}

void CPlaybackRecordList::showPreviewPicture(const QString &path)
{
    claimPreviewPicture(path);
    emit playPicture(path);
}

bool CPlaybackRecordList::isCompletedDownload(const QStandardItem *item)
{
    // A row nothing was downloaded for has no state at all.
    const QVariant state = item->data(Role_FileState);
    return state.isValid() && state.toInt() == FileComplete;
}

// A preview writes a file of its own (the core never writes over an earlier
// download), so the cell that shows it may remove it once it moves on. A file
// a row shows as the operator's completed download is never handed over.
void CPlaybackRecordList::claimPreviewPicture(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString shown = QFileInfo(path).absoluteFilePath();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem *item = rowItem(row);
        if (isCompletedDownload(item) && QFileInfo(item->data(Role_LocalPath).toString()).absoluteFilePath() == shown)
            return;
    }
    CPreviewPictureFiles::claim(path);
}

void CPlaybackRecordList::resetFileRows(const QString &fileName, int state)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *item = rowItem(row);
        if (item->data(Role_FileName).toString() != fileName)
            continue;
        if (state == TransferBusy) {
            item->setData(FileStopped, Role_FileState);
            setButtonLook(openButton(row), DownloadIcon, tr("Download"));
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
        if (isBusy())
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
            showFileInFolder(isPlainName(name) ? QDir(CGlobalLogic::Instance()->getDownloadPath()).filePath(name) : QString(), true);
        else if (finished.resultCode() == CDownloadByTimeFinishedDialog::ContinueDownload && isBusy())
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
    const int started = CGlobalLogic::Instance()->downloadByTime(&request);
    if (started > 0) {
        setRunning(RunningDownload::ByTime, rowItem(row)->data(Role_FileName).toString());
        return;
    }
    // A refused start would leave the row running for good, and say nothing.
    rowItem(row)->setData(TimeIdle, Role_TimeState);
    FancyMessageBox::showMessage(
        QStringLiteral("%1: %2").arg(tr("Download failed"), CGlobalLogic::getErrorString(started)));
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
    if (pos >= Complete)
        takeRunning(recordName, {RunningDownload::ByTime});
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
        const QString path = QDir(CGlobalLogic::Instance()->getDownloadPath()).filePath(name);
        // The operator learns where the file went; a conversion tells again
        // where the AVI lies once it has one.
        if (isPlainName(name))
            showFinished(path);
        if (isPlainName(name) && convertsToAvi(name))
            convertWhenAsked(row, path, Role_TimeFileName, aviName(name));
        item->setData(TimeComplete, Role_TimeState);
    }
    QToolButton *button = timeButton(row);
    if (button)
        button->setIcon(QIcon(getSkinPath() + timeDownloadIcon(int(pos))));
}

void CPlaybackRecordList::onDownloadByTimeState(long deviceId, int channel, QString recordName, int state)
{
    const bool ends = state == TransferBusy || state == TransferStopped || state == TransferFailed;
    const bool ended = ends && takeRunning(recordName, {RunningDownload::ByTime}).has_value();
    int row = findRecordRow(deviceId, channel, recordName);
    if (row >= 0 && rowItem(row)->data(Role_TimeState).toInt() == TimeComplete)
        row = -1;
    if (row >= 0)
        rowItem(row)->setData(TimeIdle, Role_TimeState);
    if (!ended && row < 0)
        return;
    if (state == TransferBusy)
        showChannelBusy();
    else if (state == TransferFailed)
        showFailed();
    if (row >= 0 && (state == TransferBusy || state == TransferFailed))
        setButtonLook(timeButton(row), TimeDownloadIcon, tr("Time Download"));
}

// ---- Conversion and Go to File -----------------------------------------------------------------

void CPlaybackRecordList::convertWhenAsked(int row, const QString &path, int role, const QString &newValue)
{
    m_conversions.insert(path, {QPersistentModelIndex(m_model->index(row, DeviceColumn)), role, newValue});
    CGlobalLogic::Instance()->changedRecordFormatFromH264ToAVI(path, aviName(path), 1);
}

void CPlaybackRecordList::onConversionEnded(QString source)
{
    // Only a finished conversion reports; a failed one leaves the .h264 name.
    const auto pending = m_conversions.constFind(source);
    if (pending == m_conversions.constEnd())
        return;
    if (pending->row.isValid())
        m_model->setData(pending->row, pending->value, pending->role);
    if (pending->role == Role_TimeFileName)
        showFinished(aviName(source));
    m_conversions.erase(pending);
}

void CPlaybackRecordList::showFileInFolder(const QString &path, bool insideDownloads)
{
    const QFileInfo file(path);
    const bool found = !path.isEmpty() && file.isFile()
                       && (!insideDownloads || isInside(path, CGlobalLogic::Instance()->getDownloadPath()));
    if (!found) {
        FancyMessageBox::showMessage(tr("The file was not found"));
        return;
    }
    // Without a file manager or a folder opener the operator at least learns where it is.
    CShowInFolder::show(file.absoluteFilePath(), [](const QString &folder) {
        FancyMessageBox::showMessage(CPlaybackRecordList::tr("The file is in the folder %1").arg(folder));
    });
}
