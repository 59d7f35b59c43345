// The playback handle's share of the dispatch thread: the playback module's
// session reports (event 7) and its replies to opens (403).
#include "CPlaybackHandle.h"

#include "CPlayWindowManager.h"
#include "CPlaybackSessionManager.h"
#include "IPlaybackListener.h"
#include "TextField.h"

#include <QFile>
#include <QFileInfo>

namespace tavrin {

namespace {

constexpr int TransferFailed = -3;
constexpr int OpenBusy = 2; // reply to 403: the channel plays or downloads already (and the host was told)
constexpr int Finished = 1000;

intptr_t textOf(const QByteArray &text)
{
    return reinterpret_cast<intptr_t>(text.constData());
}

QByteArray playingFileName(const PlaybackSessionInfo &info)
{
    if (info.currentIndex < 0 || size_t(info.currentIndex) >= info.files.size())
        return {};
    return TextField::readBytes(info.files[size_t(info.currentIndex)].fileName, 108);
}

// Only a file: the reply's text is the partial download its open created, never a folder.
void removePartialFile(const QByteArray &path)
{
    const QString file = QString::fromUtf8(path);
    if (!file.isEmpty() && QFileInfo(file).isFile())
        QFile::remove(file);
}

} // namespace

void CPlaybackHandle::dispatchEvent(const ClientMessage &event)
{
    OnEvent(event);
}

void CPlaybackHandle::OnEvent(const ClientMessage &event)
{
    const int kind = event.paramInt(1);
    if (kind != IPlaybackListener::KindPlayProgress && kind != IPlaybackListener::KindDownloadProgress
        && kind != IPlaybackListener::KindDownloadStalled)
        return;
    const int type = event.paramInt(2);
    const int key = event.paramInt(7);
    const int value = event.paramInt(8);
    const int device = event.paramInt(9);
    const int channel = event.paramInt(3);
    const QByteArray name = event.text();
    const QByteArray path = event.secondText();
    CPlaybackSessionManager *tables = CPlaybackSessionManager::Instance();
    const bool failed = kind == IPlaybackListener::KindDownloadStalled;

    if (type == SessionDownloadFile) {
        if (!tables->copyFileDownload(key, nullptr))
            return;
        if (failed) {
            onDownloadFailed(type, key, event);
            return;
        }
        if (value == Finished)
            StopDownloadRecordFile(key);
        notify(NoticeFileDownload, device, channel, key, textOf(name), textOf(path), value);
    } else if (type == SessionDownloadTime) {
        if (!tables->copyDownloadSession(key, nullptr))
            return;
        if (failed) {
            onDownloadFailed(type, key, event);
            return;
        }
        notify(NoticeTimeDownload, device, channel, key, textOf(name), textOf(path), value);
        if (value == Finished)
            StopDownloadByTime(key);
    } else if (type == SessionByFile) {
        onDevicePlaybackEvent(kind, key, value, intptr_t(event.param(5)), event.paramInt(6));
    } else if (type == SessionByTime && (value == Finished || failed)) {
        DownloadByTimeInfo info;
        if (!tables->copyDownloadSession(key, &info))
            return;
        QMutexLocker guard(windowLock(info.windowNo));
        if (CPlayWindow *window = playbackWindow(info.windowNo); window && window->getPlaybackSession() == key)
            stopPlaybackByTime(key);
    }
}

// A download that stopped short is a failure, never a finished file: the host
// is told, and the download is closed (its file keeps a partial name).
void CPlaybackHandle::onDownloadFailed(int type, int key, const ClientMessage &event)
{
    const QByteArray name = event.text();
    if (type == SessionDownloadFile) {
        notify(NoticeFileTransfer, event.paramInt(9), event.paramInt(3), TransferFailed, textOf(name));
        StopDownloadRecordFile(key);
    } else {
        notify(NoticeTimeTransfer, event.paramInt(9), event.paramInt(3), TransferFailed, textOf(name));
        StopDownloadByTime(key);
    }
}

// Reports of a device file: only the window's own stream and file count, so a
// second end of one file, or the end of a file of an earlier list, moves nothing.
void CPlaybackHandle::onDevicePlaybackEvent(int kind, int key, int value, intptr_t handle, int fileIndex)
{
    const bool failed = kind == IPlaybackListener::KindDownloadStalled;
    if (!failed && value != Finished)
        return;
    PlaybackSessionInfo info;
    CPlaybackSessionManager *tables = CPlaybackSessionManager::Instance();
    if (!tables->copyPlaySession(key, &info))
        return;
    QMutexLocker guard(windowLock(info.windowNo));
    if (!tables->copyPlaySession(key, &info))
        return;
    CPlayWindow *window = playbackWindow(info.windowNo);
    if (!window || window->getPlaybackSession() != key || window->getPlayMode() != CPlayWindow::ModeDevicePlayback
        || window->getStreamHandle() != handle || handle == 0 || info.currentIndex != fileIndex)
        return;
    if (failed)
        failDevicePlayback(info.windowNo);
    else
        closeDeviceFile(key, size_t(info.currentIndex + 1) >= info.files.size(), -1);
}

// The window stops as the host's stop would: the position callback hears -1
// and the host gets the stopped notice.
void CPlaybackHandle::failDevicePlayback(int windowNo)
{
    QMutexLocker guard(windowLock(windowNo));
    CPlayWindow *window = playbackWindow(windowNo);
    if (!window || window->getPlayMode() != CPlayWindow::ModeDevicePlayback)
        return;
    PlaybackSessionInfo info;
    const bool stored = CPlaybackSessionManager::Instance()->copyPlaySession(window->getPlaybackSession(), &info);
    StopPlayback(windowNo);
    if (stored && info.callback)
        info.callback(windowNo, -1, 0, info.userData);
}

void CPlaybackHandle::onReply(const ClientMessage &, const ClientMessage &reply)
{
    if (reply.code != CodeOpen || reply.result == 0)
        return;
    const int key = reply.paramInt(1);
    CPlaybackSessionManager *tables = CPlaybackSessionManager::Instance();
    switch (reply.paramInt(2)) {
    case SessionDownloadFile: {
        PlaybackSessionInfo info;
        if (tables->copyFileDownload(key, &info)) {
            tables->removeFileDownload(key);
            if (reply.result != OpenBusy)
                notify(NoticeFileTransfer, info.deviceId, info.channel, TransferFailed,
                       textOf(playingFileName(info)));
        }
        removePartialFile(reply.text());
        break;
    }
    case SessionDownloadTime: {
        DownloadByTimeInfo info;
        if (tables->copyDownloadSession(key, &info)) {
            tables->removeDownloadSession(key);
            if (reply.result != OpenBusy)
                notify(NoticeTimeTransfer, info.deviceId, info.channel, TransferFailed, textOf(reply.secondText()));
        }
        removePartialFile(reply.text());
        break;
    }
    case SessionByFile: {
        PlaybackSessionInfo info;
        if (!tables->copyPlaySession(key, &info))
            break;
        QMutexLocker guard(windowLock(info.windowNo));
        const std::atomic<int> *serial = slotOf(m_openSerial, info.windowNo);
        CPlayWindow *window = playbackWindow(info.windowNo);
        // Only the window's latest open: a new list may have started since.
        if (serial && *serial == reply.paramInt(10) && window && window->getPlaybackSession() == key)
            failDevicePlayback(info.windowNo);
        break;
    }
    default:
        break;
    }
}

// Local sessions end through the end-of-file handling; a reply that names a
// following request starts it unless the host asked to stop.
void CPlaybackHandle::onSessionReply(const ClientMessage &reply, bool stopAsked)
{
    const int key = reply.paramInt(1);
    const int next = reply.paramInt(8);
    CPlaybackSessionManager *tables = CPlaybackSessionManager::Instance();
    PlaybackSessionInfo following;
    const bool hasNext = next > 0 && tables->copyPlaySession(next, &following);
    tables->removePlaySession(key);
    if (hasNext && !stopAsked)
        PlayLocalFiles(following, false);
}

void CPlaybackHandle::ReleaseDevice(int deviceId)
{
    ClientMessage release = makeMessage(CodeReleaseDevice, KindRequest);
    release.setParam(7, deviceId);
    post(release);
}

} // namespace tavrin
