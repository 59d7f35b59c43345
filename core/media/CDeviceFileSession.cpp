#include "CDeviceFileSession.h"

#include "CDataCenter.h"
#include "CDecodeChannel.h"
#include "CDecodeChannelManager.h"
#include "CMyThread.h"
#include "CPlayWindowManager.h"
#include "Clock.h"
#include "IPlaybackListener.h"
#include "ISocketInterFace.h"
#include "SafeFileName.h"
#include "TextField.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <cstring>

namespace tavrin {

namespace {

constexpr int NotifyOpened = 8;
constexpr int NotifyClosed = 9;
constexpr int TimeRecordLength = 24;
constexpr long long EndMark = -1;    // done value of a finished transfer
constexpr long long ClosedMark = -2; // done value of a connection that closed before the end
enum Pending { PendingNone, PendingEnd, PendingFailure };

int64_t clockSeconds()
{
    return Clock::instance().now().toSecsSinceEpoch();
}

bool copyDevice(int deviceId, Tavrin_DeviceInfo *out)
{
    return deviceId > 0 && CDataCenter::Instance()->copyDevice(deviceId, out);
}

int64_t positionIn(int64_t begin, int64_t end, int thousandths)
{
    return begin < end ? begin + (end - begin) * thousandths / 1000 : begin;
}

} // namespace

CDeviceFileSession::CDeviceFileSession(IPlaybackListener *listener)
    : m_listener(listener)
    , m_monitor(std::make_unique<CMyThread>())
{
    m_monitor->setCallback(&CDeviceFileSession::monitorEntry, reinterpret_cast<intptr_t>(this));
    startMonitor();
}

CDeviceFileSession::~CDeviceFileSession()
{
    stopMonitor();
    if (m_handle)
        stop();
}

void CDeviceFileSession::reset()
{
    m_type = PlayByFile;
    m_handle = 0;
    m_download = false;
    m_deviceId = 0;
    m_channel = 0;
    m_window = -1;
    m_key = 0;
    m_paused = false;
    m_bytesTotal = 0;
    m_bytesDone = 0;
    m_reopen = false;
    m_begin = 0;
    m_end = 0;
    m_lastProgressTime = 0;
    m_lastReportSecond = 0;
    m_stallReported = false;
    m_settled = false;
    m_socket = nullptr;
    m_login = 0;
}

QByteArray CDeviceFileSession::nameText() const
{
    QMutexLocker lock(&m_textMutex);
    return m_nameText;
}

QByteArray CDeviceFileSession::localPath() const
{
    QMutexLocker lock(&m_textMutex);
    return m_localPath;
}

QByteArray CDeviceFileSession::createdPath() const
{
    QMutexLocker lock(&m_textMutex);
    return m_createdPath;
}

void CDeviceFileSession::setTexts(const QByteArray &name, const QByteArray &path)
{
    QMutexLocker lock(&m_textMutex);
    m_nameText = name;
    m_localPath = path;
}

CDecodeChannel *CDeviceFileSession::port() const
{
    const int window = m_window;
    return window >= 0 ? CDecodeChannelManager::Instance()->GetChannel(window) : nullptr;
}

ISocketInterFace *CDeviceFileSession::connector() const
{
    if (ISocketInterFace *kept = m_socket)
        return kept;
    Tavrin_DeviceInfo device;
    return copyDevice(m_deviceId, &device) ? GetSocketInterFace(device.DeviceType, device.Vendor) : nullptr;
}

void CDeviceFileSession::keepConnector(ISocketInterFace *socket, long login)
{
    m_socket = socket;
    m_login = login;
}

// Reports that come while the connector is still opening are held until the
// handle is known: the window must carry the handle before the end reaches it.
void CDeviceFileSession::beginOpen(int fileIndex)
{
    QMutexLocker lock(&m_openMutex);
    m_opening = true;
    m_pendingEnd = PendingNone;
    m_fileIndex = fileIndex;
    m_endReported = false;
    m_failed = false;
    m_lastProgressTime = 0;
    m_stallReported = false;
}

void CDeviceFileSession::finishOpen(long handle)
{
    int pending;
    {
        QMutexLocker lock(&m_openMutex);
        m_handle = handle;
        if (handle > 0 && !m_download) {
            if (CPlayWindow *window = CPlayWindowManager::Instance()->getPlaybackWindow(m_window))
                window->setStreamHandle(handle);
        }
        m_opening = false;
        pending = handle > 0 ? m_pendingEnd : PendingNone;
        m_pendingEnd = PendingNone;
    }
    if (pending == PendingEnd)
        reportEnd();
    else if (pending == PendingFailure)
        reportFailure();
}

CDecodeChannel *CDeviceFileSession::openPort(uintptr_t windowHandle, int vendor)
{
    CDecodeChannel *channel = port();
    if (!channel)
        return nullptr;
    channel->SetWindow(windowHandle);
    // The device sends recorded data at the playback speed: the player shows it as it comes.
    if (!channel->OpenStream(0, vendor, true) || !channel->Play(0))
        return nullptr;
    return channel;
}

void CDeviceFileSession::closePort()
{
    if (CDecodeChannel *channel = port()) {
        channel->Stop(0, 1);
        channel->CloseStream(0);
    }
}

// ---- Opening -------------------------------------------------------------------

QString CDeviceFileSession::downloadPath(const QString &folder, const QByteArray &deviceName, int channel,
                                         const PlaybackFileEntry &entry, const QDateTime &now)
{
    if (entry.isPicture && entry.tempFlag)
        return folder + QStringLiteral("/Temp.jpg"); // the host's fixed preview picture
    const QDate d = now.date();
    const QTime t = now.time();
    const QString stamp = QStringLiteral("%1%2%3%4%5%6")
                              .arg(d.year()).arg(d.month()).arg(d.day())
                              .arg(t.hour()).arg(t.minute()).arg(t.second());
    const QString base = folder + QLatin1Char('/') + SafeFileName::make(QString::fromUtf8(deviceName))
                         + QLatin1Char('_') + QString::number(channel + 1) + QLatin1Char('_') + stamp;
    const QString extension = entry.isPicture ? QStringLiteral(".jpg") : QStringLiteral(".h264");
    // Stamps without leading zeros can repeat (1 11 and 11 1): never overwrite an earlier download.
    QString path = base + extension;
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = base + QLatin1Char('_') + QString::number(n) + extension;
    return path;
}

int64_t CDeviceFileSession::bytePosition(int thousandths, int sizeKb)
{
    return int64_t(sizeKb) * 1024 * thousandths / 1000;
}

QString CDeviceFileSession::partialPath(const QString &path)
{
    const QFileInfo file(path);
    const QString suffix = file.suffix();
    const QString base = file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral("_partial");
    const QString extension = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    QString partial = base + extension;
    for (int n = 1; QFileInfo::exists(partial); ++n)
        partial = base + QLatin1Char('_') + QString::number(n) + extension;
    return partial;
}

// A download that failed keeps what came under a name that says it is not whole.
void CDeviceFileSession::keepPartialName()
{
    const QString path = QString::fromUtf8(localPath());
    if (!m_failed || path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const QString partial = partialPath(path);
    if (QFile::rename(path, partial))
        setTexts(nameText(), partial.toUtf8());
}

long CDeviceFileSession::openByFile(bool download, const PlaybackSessionInfo &info, bool reopen, int thousandths,
                                    const QByteArray &folder)
{
    // A running download keeps its key and texts: a second start is refused untouched.
    if (download && m_handle)
        return 0;
    Tavrin_DeviceInfo device;
    if (!copyDevice(info.deviceId, &device))
        return -1;
    m_download = download;
    m_type = PlayByFile;
    m_reopen = reopen;
    m_deviceId = info.deviceId;
    m_channel = info.channel;
    m_key = info.key;
    const bool haveEntry = info.currentIndex >= 0 && size_t(info.currentIndex) < info.files.size();
    const QByteArray name = haveEntry ? TextField::readBytes(info.files[size_t(info.currentIndex)].fileName, 108)
                                      : QByteArray();
    setTexts(name, folder);
    ISocketInterFace *socket = GetSocketInterFace(device.DeviceType, device.Vendor);
    if (!socket)
        return 0;

    if (download) {
        if (!haveEntry)
            return 0;
        m_type = DownloadFile;
        const PlaybackFileEntry entry = info.files[size_t(info.currentIndex)];
        const QString folderText = QString::fromUtf8(folder);
        if (folderText.isEmpty() || !QDir().mkpath(folderText))
            return 0;
        const QString path = downloadPath(folderText, TextField::readBytes(device.Name, 64), info.channel, entry,
                                          Clock::instance().now());
        setTexts(name, path.toUtf8());
        keepConnector(socket, device.LoginHandle);
        beginOpen(info.currentIndex);
        const long handle = socket->DownloadByRecordFile(device.LoginHandle, info.channel, entry, path,
                                                         &CDeviceFileSession::onProgress, this);
        finishOpen(handle > 0 ? handle : 0);
        if (handle > 0) {
            startMonitor();
            return handle;
        }
        if (QFileInfo::exists(path)) {
            QMutexLocker lock(&m_textMutex);
            m_createdPath = path.toUtf8();
        }
        m_socket = nullptr;
        return 0;
    }

    m_window = info.windowNo;
    if (!openPort(info.windowHandle, device.Vendor) || !haveEntry) {
        closePort();
        return 0;
    }
    const PlaybackFileEntry entry = info.files[size_t(info.currentIndex)];
    const long handle = startPlaybackOfEntry(entry, info, reopen, thousandths, socket, device.LoginHandle);
    if (handle <= 0) {
        closePort();
        reset();
        return 0;
    }
    return handle;
}

long CDeviceFileSession::startPlaybackOfEntry(const PlaybackFileEntry &entry, const PlaybackSessionInfo &info,
                                              bool reopen, int thousandths, ISocketInterFace *socket, int login)
{
    m_window = info.windowNo;
    if (reopen) {
        const int64_t start = positionIn(entry.beginTime, entry.endTime, thousandths);
        keepConnector(socket, login);
        beginOpen(info.currentIndex);
        const long handle = socket->PlaybackByTime(login, info.channel, start, entry.endTime,
                                                   &CDeviceFileSession::onProgress, &CDeviceFileSession::onData,
                                                   this, 0, info.windowHandle);
        if (handle > 0) {
            m_begin = entry.beginTime;
            m_end = entry.endTime;
            startMonitor();
        }
        finishOpen(handle > 0 ? handle : 0);
        return handle;
    }
    if (m_handle) {
        socket->StopPlayback(m_handle);
        m_handle = 0;
    }
    keepConnector(socket, login);
    beginOpen(info.currentIndex);
    const long handle = socket->PlaybackByRecordFile(login, info.channel, entry, &CDeviceFileSession::onProgress,
                                                     &CDeviceFileSession::onData, this, info.windowHandle);
    if (handle <= 0) {
        finishOpen(0);
        return 0;
    }
    finishOpen(handle);
    const int64_t start = info.startTime;
    if (info.currentIndex == 0 && start > 0 && start > entry.beginTime && start < entry.endTime
        && !socket->SeekPlayback(handle, start - entry.beginTime, bytePosition(thousandths, entry.fileSize))) {
        stop();
        return 0;
    }
    CPlayWindowManager::Instance()->notifyHost(3, NotifyOpened, m_deviceId, m_channel, m_window);
    startMonitor();
    return handle;
}

long CDeviceFileSession::openByTime(bool download, const DownloadByTimeInfo &info, int thousandths,
                                    const QByteArray &folder, const QByteArray &nameText)
{
    if (m_handle)
        return 0;
    Tavrin_DeviceInfo device;
    if (!copyDevice(info.deviceId, &device))
        return -1;
    m_download = download;
    m_type = PlayByTime;
    m_deviceId = info.deviceId;
    m_channel = info.channel;
    m_key = info.key;
    setTexts(nameText, {});
    ISocketInterFace *socket = GetSocketInterFace(device.DeviceType, device.Vendor);
    if (!socket)
        return 0;

    if (download) {
        m_type = DownloadTime;
        char path[256] = {}; // the connector's path buffer
        const QString folderText = QString::fromUtf8(folder);
        if (folderText.isEmpty() || !QDir().mkpath(folderText))
            return 0;
        keepConnector(socket, device.LoginHandle);
        beginOpen(0);
        const long handle = socket->DownloadByTime(device.LoginHandle, info.channel, info.beginTime, info.endTime,
                                                   path, folderText, &CDeviceFileSession::onProgress, 0, this);
        const QByteArray written = TextField::readBytes(path, sizeof path);
        setTexts(nameText, written);
        finishOpen(handle > 0 ? handle : 0);
        if (handle > 0) {
            startMonitor();
            return handle;
        }
        if (!written.isEmpty() && QFileInfo(QString::fromUtf8(written)).isFile()) {
            QMutexLocker lock(&m_textMutex);
            m_createdPath = written;
        }
        m_socket = nullptr;
        return 0;
    }

    m_window = info.windowNo;
    if (!openPort(info.windowHandle, device.Vendor)) {
        closePort();
        reset();
        return 0;
    }
    const int64_t start = positionIn(info.beginTime, info.endTime, thousandths);
    keepConnector(socket, device.LoginHandle);
    beginOpen(0);
    const long handle = socket->PlaybackByTime(device.LoginHandle, info.channel, start, info.endTime,
                                               &CDeviceFileSession::onProgress, &CDeviceFileSession::onData, this,
                                               0, info.windowHandle);
    if (handle <= 0) {
        finishOpen(0);
        closePort();
        reset();
        return 0;
    }
    CPlayWindowManager::Instance()->notifyHost(3, NotifyOpened, m_deviceId, m_channel, m_window);
    m_begin = info.beginTime;
    m_end = info.endTime;
    finishOpen(handle);
    startMonitor();
    return handle;
}

// ---- Stopping and controls -----------------------------------------------------

bool CDeviceFileSession::stop()
{
    ISocketInterFace *socket = connector();
    const long handle = m_handle;
    if (!handle || !socket) {
        reset();
        return true;
    }
    bool stopped;
    if (m_download) {
        stopped = socket->StopDownload(handle);
        if (m_localFile.isOpen())
            m_localFile.close();
        keepPartialName();
    } else {
        stopped = socket->StopPlayback(handle);
        if (CDecodeChannel *channel = port()) {
            stopMonitor();
            channel->Stop(0, 1);
            channel->CloseStream(0);
        }
        if (stopped)
            CPlayWindowManager::Instance()->notifyHost(3, NotifyClosed, m_deviceId, m_channel, m_window);
    }
    reset();
    return stopped;
}

bool CDeviceFileSession::stopDownload()
{
    ISocketInterFace *socket = connector();
    if (!m_handle || !socket)
        return true;
    const bool stopped = socket->StopDownload(m_handle);
    if (stopped) {
        m_handle = 0;
        keepPartialName();
    }
    return stopped;
}

bool CDeviceFileSession::togglePause()
{
    ISocketInterFace *socket = connector();
    if (!m_handle || !socket)
        return false;
    const bool paused = !m_paused;
    const bool done = socket->PausePlayback(m_handle, paused);
    if (!done || m_download)
        return done;
    m_paused = paused;
    // The window shows normal speed after a pause: the device plays at it too.
    if (m_speedSteps != 0 && socket->FastPlayback(m_handle, m_channel, 0)) {
        m_speedDirection = SpeedNormal;
        m_speedSteps = 0;
    }
    if (CDecodeChannel *channel = port(); channel && channel->Pause(0, paused ? 1 : 0)) {
        m_speedDirection = SpeedNormal;
        m_speedSteps = 0;
    }
    return true;
}

bool CDeviceFileSession::seekByFile(int thousandths, const PlaybackSessionInfo &info, bool reopen)
{
    if (!m_handle)
        return false;
    thousandths = qBound(0, thousandths, 1000);
    if (reopen) {
        const bool storedReopen = m_reopen;
        stop();
        return openByFile(false, info, storedReopen, thousandths, {}) > 0;
    }
    ISocketInterFace *socket = connector();
    if (!socket || info.files.empty())
        return false;
    m_type = PlayByFile;
    m_deviceId = info.deviceId;
    m_channel = info.channel;
    m_key = info.key;
    if (CDecodeChannel *channel = port()) {
        channel->ResetPlayerBuffers(0);
        channel->RefreshPlayer(0);
    }
    // The file being played, not the first of the list.
    const size_t index = info.currentIndex >= 0 && size_t(info.currentIndex) < info.files.size()
                             ? size_t(info.currentIndex) : 0;
    const PlaybackFileEntry &entry = info.files[index];
    const int64_t offset = (entry.endTime - entry.beginTime) * thousandths / 1000;
    return socket->SeekPlayback(m_handle, offset, bytePosition(thousandths, entry.fileSize));
}

bool CDeviceFileSession::seekByTime(int thousandths, const DownloadByTimeInfo &info, bool reopen)
{
    if (!m_handle || !reopen)
        return false;
    stop();
    return openByTime(false, info, thousandths, {}, {}) > 0;
}

bool CDeviceFileSession::changeSpeed(int direction)
{
    ISocketInterFace *socket = connector();
    if (!m_handle || !socket)
        return false;
    const int channel = m_channel;
    if (direction == SpeedNormal) {
        m_speedDirection = SpeedNormal;
        m_speedSteps = 0;
        return socket->FastPlayback(m_handle, channel, 0);
    }
    const int opposite = direction == SpeedFaster ? SpeedSlower : SpeedFaster;
    auto call = [&](int towards, int steps) {
        return towards == SpeedFaster ? socket->FastPlayback(m_handle, channel, steps)
                                      : socket->SlowPlayback(m_handle, channel, steps);
    };
    if (m_speedDirection == opposite) {
        // One step back towards normal speed, on the side we came from.
        const int steps = m_speedSteps - 1;
        m_speedSteps = steps;
        if (steps <= 0)
            m_speedDirection = SpeedNormal;
        return call(opposite, qMax(0, steps));
    }
    const int steps = m_speedSteps + 1;
    if (steps > MaxSpeedSteps)
        return false;
    m_speedDirection = direction;
    m_speedSteps = steps;
    return call(direction, steps);
}

bool CDeviceFileSession::nextFrame()
{
    CDecodeChannel *channel = port();
    if (!channel || !channel->isOpened())
        return false;
    m_paused = true;
    m_speedDirection = SpeedNormal;
    m_speedSteps = 0;
    return channel->NextFrame(0);
}

bool CDeviceFileSession::previousFrame()
{
    CDecodeChannel *channel = port();
    if (!channel || !channel->isOpened())
        return false;
    m_paused = true;
    m_speedDirection = SpeedNormal;
    m_speedSteps = 0;
    return channel->PrevFrame(0);
}

void CDeviceFileSession::setDisplayRegion(uintptr_t windowHandle, int left, int top, int right, int bottom,
                                          int value1, int value2, int enable)
{
    CDecodeChannel *channel = port();
    if (!channel || !channel->isOpened())
        return;
    DecodeRegion region;
    region.windowHandle = windowHandle;
    region.left = left;
    region.top = top;
    region.right = right;
    region.bottom = bottom;
    region.value1 = value1;
    region.value2 = value2;
    region.enable = enable;
    region.streamHandle = m_handle;
    channel->SetDisplayRegion(region);
}

void CDeviceFileSession::soundOn()
{
    if (CDecodeChannel *channel = port(); channel && channel->isOpened())
        channel->SoundOn(int(m_handle));
}

void CDeviceFileSession::soundOff()
{
    if (CDecodeChannel *channel = port(); channel && channel->isOpened())
        channel->SoundOff(int(m_handle));
}

void CDeviceFileSession::openLocalFile(const QString &name, bool noOpen)
{
    if (m_localFile.isOpen())
        m_localFile.close();
    m_localFile.setFileName(name);
    if (!noOpen)
        m_localFile.open(QIODevice::ReadWrite);
}

// ---- SDK callbacks ---------------------------------------------------------------

void CDeviceFileSession::onProgress(long handle, long long total, long long done, void *user)
{
    static_cast<CDeviceFileSession *>(user)->progress(handle, total, done);
}

void CDeviceFileSession::onData(long, int dataKind, const unsigned char *data, int length, void *user)
{
    static_cast<CDeviceFileSession *>(user)->data(dataKind, data, length);
}

void CDeviceFileSession::progress(long handle, long long total, long long done)
{
    const bool ends = done == EndMark || (total > 0 && done >= total);
    {
        QMutexLocker lock(&m_openMutex);
        if (m_opening) {
            if (done == ClosedMark)
                m_pendingEnd = PendingFailure;
            else if (ends)
                m_pendingEnd = PendingEnd;
            return;
        }
        if (handle != m_handle)
            return; // a transfer this session stopped before
    }
    if (!m_listener)
        return;
    if (done == ClosedMark) {
        reportFailure();
        return;
    }
    if (total <= 0)
        return;
    m_lastProgressTime = clockSeconds();
    m_stallReported = false;
    m_bytesTotal = uint64_t(total);
    if (ends) {
        m_bytesDone = uint64_t(total);
        reportEnd();
        return;
    }
    m_bytesDone = uint64_t(qMax(0LL, done));
    const int value = int(qMin<uint64_t>(999, m_bytesDone * 1000 / m_bytesTotal));
    if (!m_endReported)
        m_listener->onSessionEvent(m_download ? IPlaybackListener::KindDownloadProgress
                                              : IPlaybackListener::KindPlayProgress,
                                   this, value);
}

// The last block and the end mark both say "done": the opened file is told once.
void CDeviceFileSession::reportEnd()
{
    if (!m_listener || m_endReported.exchange(true))
        return;
    m_lastProgressTime = 0;
    m_listener->onSessionEvent(m_download ? IPlaybackListener::KindDownloadProgress
                                          : IPlaybackListener::KindPlayProgress,
                               this, 1000);
}

void CDeviceFileSession::markFailed()
{
    m_endReported = true;
    m_failed = true;
    m_reportState = ReportFailed;
}

void CDeviceFileSession::reportFailure()
{
    if (!m_listener || m_endReported.exchange(true))
        return;
    m_failed = true;
    m_lastProgressTime = 0;
    m_listener->onSessionEvent(IPlaybackListener::KindDownloadStalled, this, 0);
}

void CDeviceFileSession::data(int dataKind, const unsigned char *bytes, int length)
{
    if (m_download)
        return;
    CDecodeChannel *channel = port();
    if (channel && channel->isOpened())
        channel->InputData(0, bytes, length, dataKind, 0, 0, 0);
}

// ---- Monitor -----------------------------------------------------------------------

void CDeviceFileSession::monitorEntry(intptr_t self)
{
    reinterpret_cast<CDeviceFileSession *>(self)->monitorLoop();
}

void CDeviceFileSession::startMonitor()
{
    if (m_monitor->isRunning())
        return;
    m_monitorStop.lower();
    m_monitor->start(QThread::InheritPriority);
}

void CDeviceFileSession::stopMonitor()
{
    m_monitorStop.raise();
    m_monitor->wait();
}

// Passes every 500 ms of the library's clock, so tests can run the 30 s rules at once.
void CDeviceFileSession::monitorLoop()
{
    while (!m_monitorStop.raised()) {
        monitorPass(clockSeconds());
        Clock::sleepUntil(Clock::instance().monotonicMs() + MonitorPassMs, m_monitorStop);
    }
}

void CDeviceFileSession::monitorPass(int64_t nowSeconds)
{
    if (!m_handle || !m_listener || nowSeconds == m_lastReportSecond)
        return;
    if (m_paused && !m_download) {
        // A paused device sends nothing: the stall time counts from the resume.
        if (m_lastProgressTime > 0)
            m_lastProgressTime = nowSeconds;
        m_lastReportSecond = nowSeconds;
        return;
    }
    const int64_t lastProgress = m_lastProgressTime;
    if (lastProgress > 0 && nowSeconds - lastProgress >= StallSeconds && !m_stallReported) {
        // A transfer is finished only when every byte came; a silent device is a failure.
        m_stallReported = true;
        const uint64_t total = m_bytesTotal;
        if (m_download && total > 0 && m_bytesDone >= total)
            reportEnd();
        else
            reportFailure();
        return;
    }
    if (m_download)
        return;
    int value = 0;
    if (!computeProgress(&value))
        return;
    value = settleEnd(value, nowSeconds);
    if (value == 1000)
        reportEnd();
    else if (!m_endReported)
        m_listener->onSessionEvent(IPlaybackListener::KindPlayProgress, this, value);
    m_lastReportSecond = nowSeconds;
}

bool CDeviceFileSession::frameTime(int64_t *seconds)
{
    CDecodeChannel *channel = port();
    if (!channel)
        return false;
    char buffer[TimeRecordLength] = {};
    int length = 0;
    if (!channel->GetTimeRecord(0, 1, buffer, sizeof buffer, &length))
        return false;
    int values[6];
    std::memcpy(values, buffer, sizeof values);
    if (values[0] <= 1970 || values[1] <= 0 || values[2] <= 0)
        return false;
    const QDateTime t(QDate(values[0], values[1], values[2]), QTime(values[3], values[4], values[5]));
    if (!t.isValid())
        return false;
    *seconds = t.toSecsSinceEpoch();
    return true;
}

bool CDeviceFileSession::computeProgress(int *value)
{
    CDecodeChannel *channel = port();
    const int64_t begin = m_begin;
    const int64_t end = m_end;
    if (!channel || !channel->isOpened() || begin <= 0 || end <= 0 || begin >= end)
        return false;
    int64_t t = 0;
    if (!frameTime(&t))
        return false;
    if (t <= begin)
        *value = 0;
    else if (t >= end)
        *value = 1000;
    else
        *value = int((t - begin) * 1000 / (end - begin));
    return true;
}

int CDeviceFileSession::settleEnd(int value, int64_t now)
{
    // A playback that stands still just short of its end has ended.
    if (value == m_lastValue && value > 900 && !m_settled && now - m_lastValueTime > SettleSeconds) {
        m_settled = true;
        m_lastValue = -1;
        m_lastValueTime = 0;
        return 1000;
    }
    if (value != m_lastValue) {
        m_lastValue = value;
        m_lastValueTime = now;
    }
    return value;
}

} // namespace tavrin
