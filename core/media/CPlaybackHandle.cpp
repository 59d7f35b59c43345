#include "CPlaybackHandle.h"

#include "CAppThread.h"
#include "CDataCenter.h"
#include "CDecodeChannel.h"
#include "CDecodeChannelManager.h"
#include "CMyThread.h"
#include "COrderedTask.h"
#include "CPlayWindowManager.h"
#include "CPlaybackSessionManager.h"
#include "CStorageManager.h"
#include "Clock.h"
#include "CoreUtils.h"
#include "IPlaybackListener.h"
#include "TextField.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThread>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace tavrin {

namespace {

QMutex g_playbackHandleMutex;
CPlaybackHandle *g_playbackHandle = nullptr;

constexpr int DetectionRecordType = 2;
constexpr int ReplyWaitMs = 100;
constexpr int PlayerRecordType = 0; // player recording as it comes

CDecodeChannel *portOf(int window)
{
    return CDecodeChannelManager::Instance()->GetChannel(window);
}

// Doublings between a speed value and normal speed: 2048 is 1, 256 is -2.
int speedSteps(int speed)
{
    if (speed <= 0)
        return 0;
    return int(std::lround(std::log2(double(speed) / CPlaybackHandle::NormalSpeed)));
}

struct Conversion
{
    QByteArray source; // reported when the conversion finished, empty unless asked
};

void onConvertProgress(int done, int total, void *user)
{
    if (done != total)
        return;
    const auto *conversion = static_cast<const Conversion *>(user);
    CPlayWindowManager::Instance()->notifyHost(3, CPlaybackHandle::NoticeConverted, 0, 0, 0,
                                               reinterpret_cast<intptr_t>(conversion->source.constData()));
}

} // namespace

CPlayWindow *CPlaybackHandle::playbackWindow(int window)
{
    return CPlayWindowManager::Instance()->getPlaybackWindow(window);
}

void CPlaybackHandle::notify(int subtype, int v1, int v2, int v3, intptr_t v4, intptr_t v5, intptr_t v6)
{
    CPlayWindowManager::Instance()->notifyHost(3, subtype, v1, v2, v3, v4, v5, v6);
}

// ---- Life cycle ----------------------------------------------------------------------

CPlaybackHandle *CPlaybackHandle::Instance()
{
    QMutexLocker lock(&g_playbackHandleMutex);
    if (!g_playbackHandle)
        g_playbackHandle = new CPlaybackHandle;
    return g_playbackHandle;
}

void CPlaybackHandle::UnInstance()
{
    CPlaybackHandle *handle;
    {
        // From here on the players' end-of-file calls find nobody.
        QMutexLocker lock(&g_playbackHandleMutex);
        handle = g_playbackHandle;
        g_playbackHandle = nullptr;
    }
    delete handle;
}

CPlaybackHandle::CPlaybackHandle()
    : m_progressWorker(std::make_unique<CMyThread>())
    , m_ownThread(new CThread)
{
    m_ownThread->setObjectName(QStringLiteral("playback handle"));
    // Connected before the thread starts: the thread reads the connection
    // whenever a player's end of file reaches it.
    connect(this, &CPlaybackHandle::Sig_FileEnd, this, &CPlaybackHandle::Slot_FileEnd, Qt::AutoConnection);
    moveToThread(m_ownThread);
    m_ownThread->start();
    for (std::atomic<int> &seen : m_endSeen)
        seen = -1;
    m_progressWorker->setCallback(&CPlaybackHandle::progressEntry, reinterpret_cast<intptr_t>(this));
    m_progressWorker->start(QThread::InheritPriority);
}

CPlaybackHandle::~CPlaybackHandle()
{
    m_progressStop.raise();
    m_progressWorker->wait();
    QList<int> local;
    {
        QMutexLocker lock(&m_localWindowsLock);
        local = m_localWindows;
    }
    for (int window : local)
        StopPlayback(window);
    m_ownThread->quit();
    m_ownThread->wait();
    delete m_ownThread;
    m_conversions.waitForDone();
}

void CPlaybackHandle::post(const ClientMessage &message)
{
    if (CAppThread *app = CAppThread::instance())
        app->post(message);
}

void CPlaybackHandle::releaseWait()
{
    m_replySemaphore.release(1);
}

bool CPlaybackHandle::removeProgress(int port)
{
    QMutexLocker lock(&m_progressLock);
    return m_progressSet.remove(port) > 0;
}

void CPlaybackHandle::setLocalWindow(int window, bool local)
{
    QMutexLocker lock(&m_localWindowsLock);
    if (local && !m_localWindows.contains(window))
        m_localWindows.append(window);
    else if (!local)
        m_localWindows.removeAll(window);
}

bool CPlaybackHandle::isLocalWindow(int window) const
{
    QMutexLocker lock(&m_localWindowsLock);
    return m_localWindows.contains(window);
}

QRecursiveMutex *CPlaybackHandle::windowLock(int window)
{
    const int slot = window - CPlayWindowManager::FirstPlaybackWindow;
    return slot >= 0 && slot < int(m_windowLocks.size()) ? &m_windowLocks[size_t(slot)] : &m_outsideWindowsLock;
}

std::atomic<int> *CPlaybackHandle::slotOf(std::array<std::atomic<int>, 64> &table, int window)
{
    const int slot = window - CPlayWindowManager::FirstPlaybackWindow;
    return slot >= 0 && slot < int(table.size()) ? &table[size_t(slot)] : nullptr;
}

// Each open of a device file carries a serial: a failed reply to an older open leaves the window alone.
void CPlaybackHandle::postOpen(int key, int window)
{
    const int serial = ++m_serialCounter;
    if (std::atomic<int> *last = slotOf(m_openSerial, window))
        *last = serial;
    ClientMessage open = makeMessage(CodeOpen, KindRequest);
    open.setParam(1, key);
    open.setParam(2, SessionByFile);
    open.setParam(7, 0);
    open.setParam(10, serial);
    post(open);
}

// ---- Device playback by file ---------------------------------------------------------------

bool CPlaybackHandle::PlaybackByFile(const PlaybackSessionInfo &info)
{
    QMutexLocker guard(windowLock(info.windowNo));
    CPlayWindow *window = playbackWindow(info.windowNo);
    if (window)
        StopPlayback(info.windowNo);
    if (info.currentIndex < 0 || size_t(info.currentIndex) >= info.files.size() || !window)
        return false;
    CPlaybackSessionManager::Instance()->addPlaySession(info.key, info);
    window->setDeviceId(info.deviceId);
    window->setChannel(info.channel);
    window->setPlaybackSession(info.key);
    window->setPlayMode(CPlayWindow::ModeDevicePlayback);
    window->setPlayState(CPlayWindow::StatePlaying);
    {
        QMutexLocker lock(&m_progressLock);
        m_progressSet.insert(info.windowNo, info.windowNo);
    }
    postOpen(info.key, info.windowNo);
    notify(NoticePlayback, info.deviceId, info.channel, 0, 0, info.windowNo, 1);
    return true;
}

bool CPlaybackHandle::closeDeviceFile(int key, bool final, int index)
{
    PlaybackSessionInfo info;
    CPlaybackSessionManager *tables = CPlaybackSessionManager::Instance();
    if (!tables->copyPlaySession(key, &info))
        return false;
    CPlayWindow *window = playbackWindow(info.windowNo);
    if (!window || window->getPlaybackSession() != key)
        return false;
    ClientMessage close = makeMessage(CodeClose, KindRequest);
    close.setParam(1, key);
    close.setParam(2, SessionByFile);
    close.setParam(4, window->getChannel());
    close.setParam(7, final ? 1 : 0);
    close.setParam(9, info.windowNo);
    close.setParam(10, window->getDeviceId());
    post(close);
    if (final) {
        window->reset();
        return true;
    }
    int next = index;
    if (index == -1) {
        next = info.currentIndex + 1;
        window->setPlaySpeed(NormalSpeed); // the next file starts at normal speed
    }
    tables->setPlaySessionIndex(key, next);
    window->setStreamHandle(0); // the next file's stream is not open yet
    postOpen(key, info.windowNo);
    return true;
}

// ---- Playback by time (no caller in the system) ------------------------------------------

bool CPlaybackHandle::playbackByTimeList(QList<DownloadByTimeInfo> list, int flag)
{
    bool all = true;
    for (const DownloadByTimeInfo &info : list)
        all = playbackByTime(info, flag) && all;
    return all;
}

bool CPlaybackHandle::playbackByTime(DownloadByTimeInfo info, int flag)
{
    CPlayWindow *window = playbackWindow(info.windowNo);
    if (!window)
        return false;
    StopPlayback(info.windowNo);
    info.key = CPlayWindowManager::Instance()->nextRequestSequence();
    window->setDeviceId(info.deviceId);
    window->setChannel(info.channel);
    window->setPlaybackSession(info.key);
    window->setPlayMode(CPlayWindow::ModeDevicePlayback);
    window->setPlayByTime(true);
    window->setPlayState(CPlayWindow::StatePlaying);
    CPlaybackSessionManager::Instance()->addDownloadSession(info.key, info);
    ClientMessage open = makeMessage(CodeOpen, KindRequest);
    open.setParam(1, info.key);
    open.setParam(2, SessionByTime);
    open.setParam(3, flag);
    post(open);
    return true;
}

void CPlaybackHandle::stopPlaybackByTime(int key)
{
    DownloadByTimeInfo info;
    if (!CPlaybackSessionManager::Instance()->copyDownloadSession(key, &info))
        return;
    ClientMessage close = makeMessage(CodeClose, KindRequest);
    close.setParam(1, key);
    close.setParam(2, SessionByTime);
    close.setParam(4, -1);
    close.setParam(9, info.windowNo);
    post(close);
    if (CPlayWindow *window = playbackWindow(info.windowNo); window && window->getPlaybackSession() == key)
        window->reset();
}

// ---- Downloads ------------------------------------------------------------------------------------

bool CPlaybackHandle::StartDownloadRecordFile(PlaybackSessionInfo &info, const char *folder)
{
    info.key = CPlayWindowManager::Instance()->nextRequestSequence();
    CPlaybackSessionManager::Instance()->addFileDownload(info.key, info);
    ClientMessage open = makeMessage(CodeOpen, KindRequest);
    open.setParam(1, info.key);
    open.setParam(2, SessionDownloadFile);
    open.setText(folder ? QByteArray(folder) : QByteArray());
    post(open);
    return true;
}

bool CPlaybackHandle::StopDownloadRecordFile(int key)
{
    ClientMessage close = makeMessage(CodeClose, KindRequest);
    close.setParam(1, key);
    close.setParam(2, SessionDownloadFile);
    post(close);
    return true;
}

bool CPlaybackHandle::DownloadByTime(DownloadByTimeInfo &info, const char *folder, const char *nameText)
{
    info.key = CPlayWindowManager::Instance()->nextRequestSequence();
    CPlaybackSessionManager::Instance()->addDownloadSession(info.key, info);
    ClientMessage open = makeMessage(CodeOpen, KindRequest);
    open.setParam(1, info.key);
    open.setParam(2, SessionDownloadTime);
    open.setText(folder ? QByteArray(folder) : QByteArray());
    open.setSecondText(nameText ? QByteArray(nameText) : QByteArray());
    post(open);
    return true;
}

bool CPlaybackHandle::StopDownloadByTime(int key)
{
    ClientMessage close = makeMessage(CodeClose, KindRequest);
    close.setParam(1, key);
    close.setParam(2, SessionDownloadTime);
    post(close);
    return true;
}

// ---- Controls --------------------------------------------------------------------------------------

void CPlaybackHandle::StopPlayback(int windowNo)
{
    QMutexLocker guard(windowLock(windowNo));
    CPlayWindow *window = playbackWindow(windowNo);
    if (window && window->getPlayMode() == CPlayWindow::ModeDevicePlayback) {
        const int device = window->getDeviceId();
        const int channel = window->getChannel();
        removeProgress(windowNo);
        if (window->isPlayByTime())
            stopPlaybackByTime(window->getPlaybackSession());
        else
            closeDeviceFile(window->getPlaybackSession(), true, -1);
        notify(NoticePlayback, device, channel, 1, 0, windowNo, 1);
    } else if (window && window->getPlayMode() == CPlayWindow::ModeLocalPlayback) {
        const int device = window->getDeviceId();
        const int channel = window->getChannel();
        if (CDecodeChannel *port = portOf(windowNo)) {
            port->SoundOff(0);
            port->Stop(0, 1);
            port->CloseFile(0);
        }
        removeProgress(windowNo);
        window->reset();
        notify(NoticePlayback, device, channel, 1, 0, windowNo, 0);
    }
    m_replySemaphore.release(1);
}

void CPlaybackHandle::StopAllPlayback()
{
    for (int window = CPlayWindowManager::FirstPlaybackWindow; window <= CPlayWindowManager::LastPlaybackWindow;
         ++window)
        StopPlayback(window);
}

// The player keeps its own speed: bring it back to normal with the opposite steps.
void CPlaybackHandle::stepPortToNormal(int windowNo, int speed)
{
    CDecodeChannel *port = portOf(windowNo);
    if (!port)
        return;
    const int steps = speedSteps(speed);
    for (int i = 0; i < steps; ++i)
        port->Slow(0);
    for (int i = 0; i > steps; --i)
        port->Fast(0);
}

bool CPlaybackHandle::PausePlayback(int windowNo)
{
    QMutexLocker guard(windowLock(windowNo));
    CPlayWindow *window = playbackWindow(windowNo);
    if (!window)
        return true;
    const int mode = window->getPlayMode();
    if (mode == CPlayWindow::ModeDevicePlayback) {
        const int state = window->getPlayState();
        window->setPlaySpeed(NormalSpeed);
        ClientMessage pause = makeMessage(CodePause, KindRequest);
        pause.setParam(1, window->getPlaybackSession());
        pause.setParam(2, window->isPlayByTime() ? 1 : 0);
        pause.setParam(4, -1);
        pause.setParam(9, windowNo);
        int pauseFlag = 1;
        if (state == CPlayWindow::StatePaused) {
            pauseFlag = 0;
            window->setPlayState(CPlayWindow::StatePlaying);
        } else if (state == CPlayWindow::StatePlaying) {
            window->setPlayState(CPlayWindow::StatePaused);
        } else if (state == CPlayWindow::StateFrameStep) {
            pauseFlag = 0;
            pause.setParam(8, 1);
            window->setPlayState(CPlayWindow::StatePlaying);
        }
        pause.setParam(7, pauseFlag);
        post(pause);
    } else if (mode == CPlayWindow::ModeLocalPlayback) {
        const int state = window->getPlayState();
        const bool playing = state == CPlayWindow::StatePlaying;
        const bool stepping = state == CPlayWindow::StateFrameStep;
        if (CDecodeChannel *port = portOf(windowNo)) {
            stepPortToNormal(windowNo, window->getPlaySpeed());
            window->setPlaySpeed(NormalSpeed);
            if (!stepping || playing) {
                port->Pause(0, playing ? 1 : 0);
                window->setPlayState(playing ? CPlayWindow::StatePaused : CPlayWindow::StatePlaying);
            }
            if (stepping) {
                port->Pause(0, 0); // leaves single steps and plays on in the window it has
                window->setPlayState(CPlayWindow::StatePlaying);
            }
        }
        notify(NoticeLocalPause, window->getDeviceId(), window->getChannel(), playing ? 1 : 0);
    }
    return true;
}

bool CPlaybackHandle::SeekPlayback(int windowNo, int thousandths)
{
    QMutexLocker guard(windowLock(windowNo));
    CPlayWindow *window = playbackWindow(windowNo);
    if (!window)
        return true;
    if (window->getPlayMode() == CPlayWindow::ModeDevicePlayback) {
        ClientMessage seek = makeMessage(CodeSeek, KindRequest);
        seek.setParam(1, window->getPlaybackSession());
        seek.setParam(2, window->isPlayByTime() ? 1 : 0);
        seek.setParam(4, -1);
        seek.setParam(8, thousandths);
        seek.setParam(9, windowNo);
        post(seek);
    } else if (window->getPlayMode() == CPlayWindow::ModeLocalPlayback) {
        if (CDecodeChannel *port = portOf(windowNo))
            port->SetPlayPos(0, float(thousandths) / 1000.0f);
    }
    return true;
}

bool CPlaybackHandle::changeSpeed(int windowNo, bool faster)
{
    QMutexLocker guard(windowLock(windowNo));
    CPlayWindow *window = playbackWindow(windowNo);
    if (!window)
        return false;
    const int mode = window->getPlayMode();
    if (mode != CPlayWindow::ModeDevicePlayback && mode != CPlayWindow::ModeLocalPlayback)
        return false;
    const int speed = window->getPlaySpeed();
    if ((faster && speed >= FastestSpeed) || (!faster && speed <= SlowestSpeed)
        || window->getPlayState() == CPlayWindow::StatePaused)
        return false;
    CDecodeChannel *port = portOf(windowNo);
    if (!port)
        return false;
    const int next = faster ? speed * 2 : speed / 2;
    window->setPlaySpeed(next);
    if (mode == CPlayWindow::ModeDevicePlayback) {
        ClientMessage change = makeMessage(faster ? CodeFaster : CodeSlower, KindRequest);
        change.setParam(1, next);
        change.setParam(7, window->getPlaybackSession());
        change.setParam(8, window->getStreamHandle());
        change.setParam(9, windowNo);
        post(change);
    }
    if (faster)
        port->Fast(0);
    else
        port->Slow(0);
    notify(NoticeSpeed, window->getDeviceId(), window->getChannel(), next, 0, 0,
           mode == CPlayWindow::ModeDevicePlayback ? 1 : 0);
    return true;
}

bool CPlaybackHandle::FastPlayback(int window)
{
    return changeSpeed(window, true);
}

bool CPlaybackHandle::SlowPlayback(int window)
{
    return changeSpeed(window, false);
}

bool CPlaybackHandle::PlaybackNextFrame(int windowNo)
{
    QMutexLocker guard(windowLock(windowNo));
    CPlayWindow *window = playbackWindow(windowNo);
    if (!window)
        return true;
    if (window->getPlayMode() == CPlayWindow::ModeDevicePlayback) {
        window->setPlayState(CPlayWindow::StateFrameStep);
        ClientMessage step = makeMessage(CodeNextFrame, KindRequest);
        step.setParam(7, window->getPlaybackSession());
        step.setParam(9, windowNo);
        post(step);
    } else if (window->getPlayMode() == CPlayWindow::ModeLocalPlayback) {
        CDecodeChannel *port = portOf(windowNo);
        if (port && port->NextFrame(0))
            window->setPlayState(CPlayWindow::StatePaused);
    }
    return true;
}

bool CPlaybackHandle::PlaybackPreFrame(int windowNo)
{
    QMutexLocker guard(windowLock(windowNo));
    CPlayWindow *window = playbackWindow(windowNo);
    if (!window)
        return true;
    if (window->getPlayMode() == CPlayWindow::ModeDevicePlayback) {
        window->setPlayState(CPlayWindow::StateFrameStep);
        ClientMessage step = makeMessage(CodePrevFrame, KindRequest);
        step.setParam(7, window->getPlaybackSession());
        step.setParam(9, windowNo);
        post(step);
    } else if (window->getPlayMode() == CPlayWindow::ModeLocalPlayback) {
        CDecodeChannel *port = portOf(windowNo);
        if (port && port->PrevFrame(0))
            window->setPlayState(CPlayWindow::StatePaused);
    }
    return true;
}

bool CPlaybackHandle::OpenSound(int windowNo)
{
    QMutexLocker guard(windowLock(windowNo));
    CPlayWindow *window = playbackWindow(windowNo);
    if (!window || window->getPlayState() != CPlayWindow::StatePlaying)
        return false;
    if (window->getPlayMode() == CPlayWindow::ModeLocalPlayback) {
        CDecodeChannel *port = portOf(windowNo);
        return port && port->SoundOn(int(window->getStreamHandle()));
    }
    ClientMessage on = makeMessage(CodeSoundOn, KindEvent);
    on.setParam(1, window->getChannel());
    on.setParam(2, window->getPlayMode());
    on.setParam(7, window->getDeviceId());
    post(on);
    return true;
}

bool CPlaybackHandle::CloseSound(int windowNo)
{
    QMutexLocker guard(windowLock(windowNo));
    CPlayWindow *window = playbackWindow(windowNo);
    if (!window || window->getPlayState() != CPlayWindow::StatePlaying)
        return false;
    if (window->getPlayMode() == CPlayWindow::ModeLocalPlayback) {
        CDecodeChannel *port = portOf(windowNo);
        return port && port->SoundOff(int(window->getStreamHandle()));
    }
    ClientMessage off = makeMessage(CodeSoundOff, KindEvent);
    off.setParam(1, window->getChannel());
    off.setParam(7, window->getDeviceId());
    post(off);
    return true;
}

bool CPlaybackHandle::DisplayRegion(const Region &region)
{
    CPlayWindow *window = playbackWindow(region.window);
    if (!window)
        return false;
    if (window->getPlayMode() == CPlayWindow::ModeLocalPlayback) {
        CDecodeChannel *port = portOf(region.window);
        if (!port)
            return false;
        DecodeRegion r;
        r.windowHandle = window->getWindowHandle();
        r.left = region.left;
        r.top = region.top;
        r.right = region.right;
        r.bottom = region.bottom;
        r.value1 = region.value1;
        r.value2 = region.value2;
        r.enable = region.enable;
        r.streamHandle = window->getStreamHandle();
        port->SetDisplayRegion(r);
        return true;
    }
    ClientMessage set = makeMessage(CodeRegion, KindEvent);
    set.setParam(1, window->getChannel());
    set.setParam(2, region.value1);
    set.setParam(3, region.value2);
    set.setParam(4, region.enable);
    set.setParam(5, int64_t(window->getWindowHandle()));
    set.setParam(7, window->getDeviceId());
    set.setParam(8, window->isPlayByTime() ? 1 : 0);
    const int first[2] = {region.left, region.top};
    const int second[2] = {region.right, region.bottom};
    std::memcpy(set.payload, first, sizeof first);
    std::memcpy(set.payload + ClientMessage::SecondTextOffset, second, sizeof second);
    post(set);
    return true;
}

bool CPlaybackHandle::GetVideoSize(int windowNo, int *width, int *height)
{
    CPlayWindow *window = playbackWindow(windowNo);
    if (!window || window->getPlayState() == CPlayWindow::StateIdle || window->getPlayState() == 3)
        return false;
    if (CDecodeChannel *port = portOf(windowNo))
        port->GetPictureSize(0, width, height);
    return true;
}

int CPlaybackHandle::GetPlaybackStatus(int windowNo, int *mode)
{
    CPlayWindow *window = playbackWindow(windowNo);
    if (!window)
        return 0;
    if (mode)
        *mode = window->getPlayMode();
    return window->getPlayState();
}

bool CPlaybackHandle::CapturePicture(int windowNo, const QString &path)
{
    CPlayWindow *window = playbackWindow(windowNo);
    CDecodeChannel *port = portOf(windowNo);
    if (!window || !port)
        return false;
    QString target = path;
    if (target.isEmpty())
        target = QStringLiteral("%1/%2.bmp").arg(CDataCenter::madeFolder(CDataCenter::Instance()->captureFolder()),
                                                  Clock::instance().now().toString(QStringLiteral("yyyyMMddhhmmsszzz")));
    const QByteArray narrow = QFile::encodeName(target);
    const bool taken = port->Snapshot(0, narrow.constData());
    notify(2, window->getDeviceId(), window->getChannel(), windowNo,
           taken ? reinterpret_cast<intptr_t>(narrow.constData()) : 0);
    return taken;
}

bool CPlaybackHandle::SaveStream(int windowNo, const QString &path, int, bool on)
{
    QMutexLocker guard(windowLock(windowNo));
    CPlayWindow *window = playbackWindow(windowNo);
    CDecodeChannel *port = portOf(windowNo);
    if (!window || !port)
        return false;
    if (!on)
        return port->StopPlayerRecord(0);
    return port->StartPlayerRecord(0, window->getStreamHandle(), QFile::encodeName(path).constData(),
                                   PlayerRecordType);
}

void CPlaybackHandle::ChangeRecordFormatToAVI(const QString &source, const QString &target, bool reportSource)
{
    // The export answers at once; the conversion runs on a worker of the handle.
    auto conversion = std::make_shared<Conversion>();
    if (reportSource)
        conversion->source = source.toLocal8Bit();
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    m_conversions.start(new COrderedTask([conversion, from, to] {
        CDecodeChannelManager::Instance()->ConvertFile(from.constData(), to.constData(), 0, &onConvertProgress,
                                                        conversion.get());
    }));
}

// ---- Local playback ---------------------------------------------------------------------------------

int64_t CPlaybackHandle::parseRecordFileStamp(const QString &path)
{
    QString name = path;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1).left(14);
    const QDateTime stamp = QDateTime::fromString(name, QStringLiteral("yyyyMMddhhmmss"));
    return stamp.isValid() ? stamp.toSecsSinceEpoch() : 0;
}

bool CPlaybackHandle::startPosition(const PlaybackSessionInfo &info, const PlaybackFileEntry &entry,
                                    float *position)
{
    const int64_t start = info.startTime;
    if (info.currentIndex == 0 && start > 0 && start > entry.beginTime && start < entry.endTime) {
        *position = float(double(start - entry.beginTime) / double(entry.endTime - entry.beginTime));
        return true;
    }
    if (entry.recordType != DetectionRecordType)
        return false;
    const int64_t stamp = parseRecordFileStamp(TextField::readBytes(entry.fileName, sizeof entry.fileName));
    qint64 begin = 0, end = 0;
    if (stamp <= 0
        || !CStorageManager::Instance()->getManualRecordSpan(info.deviceId, info.channel, stamp, &begin, &end))
        return false;
    // A record of no length has no position inside it.
    if (begin >= start || end <= begin)
        return false;
    *position = float(qBound(0.0, double(start - begin) / double(end - begin), 1.0));
    return true;
}

bool CPlaybackHandle::PlayLocalFiles(PlaybackSessionInfo info, bool fromHost)
{
    if (info.files.empty())
        return false;
    QMutexLocker guard(windowLock(info.windowNo));
    CPlayWindow *window = playbackWindow(info.windowNo);
    if (!window)
        return false;
    if (fromHost) {
        drainSemaphore(m_replySemaphore);
        StopPlayback(info.windowNo);
        m_replySemaphore.tryAcquire(1, ReplyWaitMs);
        CPlaybackSessionManager::Instance()->addPlaySession(info.key, info);
    } else {
        StopPlayback(info.windowNo);
    }
    if (info.currentIndex < 0 || size_t(info.currentIndex) >= info.files.size())
        return false;
    const PlaybackFileEntry entry = info.files[size_t(info.currentIndex)];
    CDecodeChannel *port = portOf(info.windowNo);
    if (!port)
        return false;
    // The end of the file played before is not this file's end.
    if (std::atomic<int> *generation = slotOf(m_localGeneration, info.windowNo))
        ++*generation;
    const QByteArray path = TextField::readBytes(entry.fileName, sizeof entry.fileName);
    if (!port->OpenFile(0, info.decoderKind, path.constData()))
        return false;
    float position = 0.0f;
    if (fromHost && startPosition(info, entry, &position))
        port->SetPlayPos(0, position);
    port->SetWindow(info.windowHandle);
    // Set before playing: a short file must not end unheard.
    port->SetFileEndCallback(0, &CPlaybackHandle::onFileEnd, this);
    if (!port->Play(0)) {
        port->CloseFile(0);
        return false;
    }
    window->setSoundResult(0);
    // The window names the device channel it shows, so stop and speed notices carry it.
    window->setDeviceId(info.deviceId);
    window->setChannel(info.channel);
    window->setPlayMode(CPlayWindow::ModeLocalPlayback);
    window->setPlaybackSession(info.key);
    window->setPlayState(CPlayWindow::StatePlaying);
    setLocalWindow(info.windowNo, true);
    {
        QMutexLocker lock(&m_progressLock);
        m_progressSet.insert(info.windowNo, info.windowNo);
    }
    notify(NoticePlayback, info.deviceId, info.channel, 0, 0, info.windowNo, 0);
    return true;
}

void CPlaybackHandle::onFileEnd(int port, void *user)
{
    // Player thread: note which file ended, and hand the end over to the handle's own thread.
    QMutexLocker lock(&g_playbackHandleMutex);
    if (!g_playbackHandle || g_playbackHandle != user)
        return;
    std::atomic<int> *generation = g_playbackHandle->slotOf(g_playbackHandle->m_localGeneration, port);
    std::atomic<int> *seen = g_playbackHandle->slotOf(g_playbackHandle->m_endSeen, port);
    if (generation && seen)
        *seen = generation->load();
    emit g_playbackHandle->Sig_FileEnd(port);
}

void CPlaybackHandle::Slot_FileEnd(int port)
{
    QMutexLocker guard(windowLock(port));
    std::atomic<int> *generation = slotOf(m_localGeneration, port);
    std::atomic<int> *seen = slotOf(m_endSeen, port);
    // Told once, and only while the file that ended still plays.
    if (!generation || !seen || seen->exchange(-1) != generation->load())
        return;
    onLocalFileEnd(port);
}

void CPlaybackHandle::onLocalFileEnd(int windowNo)
{
    QMutexLocker guard(windowLock(windowNo));
    CPlayWindow *window = playbackWindow(windowNo);
    bool movedOn = false;
    PlaybackSessionInfo info;
    CPlaybackSessionManager *tables = CPlaybackSessionManager::Instance();
    if (window && window->getPlayMode() != CPlayWindow::ModeIdle
        && tables->copyPlaySession(window->getPlaybackSession(), &info)) {
        if (info.callback)
            info.callback(windowNo, -1, 0, info.userData);
        const int index = info.currentIndex;
        tables->setPlaySessionIndex(info.key, index + 1);
        if (size_t(index + 1) < info.files.size()) {
            const int speed = window->getPlaySpeed();
            StopPlayback(windowNo);
            PlaybackSessionInfo next;
            if (tables->copyPlaySession(info.key, &next) && PlayLocalFiles(next, false)) {
                movedOn = true;
                const int steps = speedSteps(speed);
                for (int i = 0; i < steps; ++i)
                    FastPlayback(windowNo);
                for (int i = 0; i > steps; --i)
                    SlowPlayback(windowNo);
            }
        } else {
            StopPlayback(windowNo);
        }
    }
    if (!movedOn)
        setLocalWindow(windowNo, false);
}

// ---- Progress worker ------------------------------------------------------------------------------------

void CPlaybackHandle::progressEntry(intptr_t self)
{
    reinterpret_cast<CPlaybackHandle *>(self)->progressLoop();
}

// One pass a second of the library's clock.
void CPlaybackHandle::progressLoop()
{
    while (!m_progressStop.raised()) {
        progressPass();
        Clock::sleepUntil(Clock::instance().monotonicMs() + ProgressPassMs, m_progressStop);
    }
}

void CPlaybackHandle::progressPass()
{
    // A copy of our own, not a shared QMap: a remove on another thread
    // changes a map in place as soon as it looks unshared, which it may
    // while this pass still reads the nodes.
    std::vector<std::pair<int, int>> windows; // decode port -> playback window
    {
        QMutexLocker lock(&m_progressLock);
        for (auto it = m_progressSet.cbegin(); it != m_progressSet.cend(); ++it)
            windows.emplace_back(it.key(), it.value());
    }
    for (const auto &[portNo, windowNo] : windows) {
        CDecodeChannel *port = portOf(portNo);
        PlaybackSessionInfo info;
        CPlayWindow *window = playbackWindow(windowNo);
        if (!port || !window || !CPlaybackSessionManager::Instance()->copyPlaySession(windowNo, &info)
            || !info.callback)
            continue;
        const int stream = int(window->getStreamHandle());
        if (window->getPlayState() == CPlayWindow::StateIdle) {
            // Told once, by whoever takes the window out: a stop on another
            // thread takes it out before the window goes idle and tells the
            // host itself when it has to.
            if (removeProgress(portNo))
                info.callback(windowNo, -1, 0, info.userData);
        } else if (window->getPlayMode() == CPlayWindow::ModeLocalPlayback) {
            const int64_t t = port->GetPlayedTime(stream);
            const int value = int(port->GetPlayPos(stream) * 1000.0f);
            info.callback(windowNo, value, t, info.userData);
            if (info.files.size() == 1 && info.files[0].recordType == DetectionRecordType
                && t >= info.files[0].endTime)
                StopPlayback(port->GetPort());
        } else if (!info.files.empty()) {
            // Device playback: the position inside the file being played.
            const size_t index = info.currentIndex >= 0 && size_t(info.currentIndex) < info.files.size()
                                     ? size_t(info.currentIndex) : 0;
            const PlaybackFileEntry &entry = info.files[index];
            const int64_t t = port->GetPlayedTime(stream);
            const int64_t length = entry.endTime - entry.beginTime;
            const int value = length > 0 ? int(double(t - entry.beginTime) / double(length) * 1000.0) : 0;
            info.callback(windowNo, qBound(0, value, 1000), t, info.userData);
        }
    }
}

} // namespace tavrin
