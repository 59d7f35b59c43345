#include "CPlayBackMdl.h"

#include "CDataCenter.h"
#include "CDecodeChannel.h"
#include "CDecodeChannelManager.h"
#include "CDeviceFileSession.h"
#include "CErrorLog.h"
#include "CPlayWindowManager.h"
#include "CPlaybackSessionManager.h"
#include "ISocketInterFace.h"
#include "TextField.h"

#include <QDateTime>
#include <QSet>
#include <cstring>

namespace tavrin {

namespace {

constexpr int NotifyFileTransfer = 12;
constexpr int NotifyTimeTransfer = 13;

// Search callbacks arrive on connector threads; a module being destroyed
// leaves this set first, so a late result finds nobody to call.
QMutex g_liveModulesMutex;
QSet<CPlayBackMdl *> g_liveModules;

struct SearchUser
{
    int number = 0;
    CPlayBackMdl *module = nullptr;
};

bool isFileType(int type)
{
    return type == CDeviceFileSession::PlayByFile || type == CDeviceFileSession::DownloadFile;
}

QByteArray currentFileName(const PlaybackSessionInfo &info)
{
    if (info.currentIndex < 0 || size_t(info.currentIndex) >= info.files.size())
        return {};
    return TextField::readBytes(info.files[size_t(info.currentIndex)].fileName, 108);
}

void notifyTransfer(int subtype, int deviceId, int channel, int state, const QByteArray &text)
{
    CPlayWindowManager::Instance()->notifyHost(3, subtype, deviceId, channel, state,
                                               reinterpret_cast<intptr_t>(text.constData()));
}

int64_t localSeconds(const int32_t t[6])
{
    const QDateTime when(QDate(t[0], t[1], t[2]), QTime(t[3], t[4], t[5]));
    return when.isValid() ? when.toSecsSinceEpoch() : 0;
}

} // namespace

CPlayBackMdl::CPlayBackMdl(IMessageRouter *router)
    : CProcessBase(ModulePlayback, router)
{
    QMutexLocker lock(&g_liveModulesMutex);
    g_liveModules.insert(this);
}

CPlayBackMdl::~CPlayBackMdl()
{
    {
        QMutexLocker lock(&g_liveModulesMutex);
        g_liveModules.remove(this);
    }
    stop();
    QMutexLocker lock(&m_fileSessionsLock);
    for (CDeviceFileSession *session : std::as_const(m_fileSessions)) {
        if (session->sdkHandle()) {
            session->stop();
            session->stopDownload();
        }
    }
    qDeleteAll(m_fileSessions);
    m_fileSessions.clear();
}

QString CPlayBackMdl::sessionKey(int deviceId, int channel, int type)
{
    return QStringLiteral("%1:%2:%3").arg(deviceId).arg(channel).arg(type);
}

CDeviceFileSession *CPlayBackMdl::findSession(const QString &key)
{
    QMutexLocker lock(&m_fileSessionsLock);
    return m_fileSessions.value(key, nullptr);
}

void CPlayBackMdl::addSession(const QString &key, CDeviceFileSession *session)
{
    QMutexLocker lock(&m_fileSessionsLock);
    delete m_fileSessions.take(key);
    m_fileSessions.insert(key, session);
}

void CPlayBackMdl::removeSession(const QString &key)
{
    CDeviceFileSession *session;
    {
        QMutexLocker lock(&m_fileSessionsLock);
        session = m_fileSessions.take(key);
    }
    delete session; // outside the lock: its monitor thread may be reporting
}

void CPlayBackMdl::replyTo(const ModuleMessage &request, int result)
{
    ModuleMessage reply;
    makeReply(request, &reply, result);
    if (router())
        router()->deliver(reply);
}

bool CPlayBackMdl::findInfo(int key, int type, PlaybackSessionInfo *byFile, DownloadByTimeInfo *byTime)
{
    CPlaybackSessionManager *tables = CPlaybackSessionManager::Instance();
    switch (type) {
    case CDeviceFileSession::PlayByFile:
        return tables->copyPlaySession(key, byFile);
    case CDeviceFileSession::DownloadFile:
        return tables->copyFileDownload(key, byFile);
    default:
        return tables->copyDownloadSession(key, byTime);
    }
}

// ---- Requests and events -----------------------------------------------------------

int CPlayBackMdl::onRequest(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    switch (m.code) {
    case CodeSearch:
        return searchRecords(message);
    case CodeOpen:
        return openSession(message);
    case CodeClose:
        return isFileType(m.paramInt(2)) ? closeFileSession(message) : closeTimeSession(message);
    case CodeWindowEnd:
        return endWindow(message);
    case CodePause:
        return pauseSession(message);
    case CodeSeek:
        return seekSession(message);
    case CodeFaster:
    case CodeSlower:
        return changeSpeed(message);
    case CodeNextFrame:
    case CodePrevFrame:
        return stepFrame(message);
    case CodeNothing:
        replyTo(message, 0);
        return 0;
    case CodeReleaseDevice:
        return releaseDevice(message);
    default:
        return -1;
    }
}

void CPlayBackMdl::onEvent(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    if (m.code != CodeRegion && m.code != CodeSoundOn && m.code != CodeSoundOff)
        return;
    QMutexLocker lock(&m_fileSessionsLock);
    CDeviceFileSession *session = m_fileSessions.value(sessionKey(m.paramInt(7), m.paramInt(1), m.paramInt(8)));
    if (!session)
        return;
    if (m.code == CodeRegion) {
        int first[2], second[2];
        std::memcpy(first, m.payload, sizeof first);
        std::memcpy(second, m.payload + ClientMessage::SecondTextOffset, sizeof second);
        session->setDisplayRegion(uintptr_t(m.param(5)), first[0], first[1], second[0], second[1], m.paramInt(2),
                                  m.paramInt(3), m.paramInt(4));
    } else if (m.code == CodeSoundOn) {
        session->soundOn();
    } else {
        session->soundOff();
    }
}

// ---- Record search -------------------------------------------------------------------

int CPlayBackMdl::searchRecords(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    const int number = m.paramInt(4);
    if (number != m_lastQueryNumber) {
        CPlaybackSessionManager *tables = CPlaybackSessionManager::Instance();
        for (int i = 0; tables->removeRecordQuery(i) == 0; ++i) {
        }
        m_lastQueryNumber = number;
    }
    const int deviceId = m.paramInt(7);
    // Nothing keeps a per-device search entry, so the condition starts empty.
    RecordSearchCondition condition;
    condition.picture = m.paramInt(2) ? 1 : 0;
    condition.deviceId = deviceId;
    condition.channel = m.paramInt(1);
    condition.begin = m.param(9);
    condition.end = m.param(10);
    condition.recordType = m.paramInt(3);
    condition.maxCount = MaxSearchEntries;

    Tavrin_DeviceInfo device;
    if (!CDataCenter::Instance()->copyDevice(deviceId, &device) || device.LoginHandle <= 0)
        return -1;
    condition.loginHandle = device.LoginHandle;
    ISocketInterFace *socket = GetSocketInterFace(device.DeviceType, device.Vendor);
    if (!socket)
        return -1;
    auto *user = new SearchUser{enqueue(m), this};
    const int result = socket->FindRecordFile(condition, &CPlayBackMdl::searchCallback, user);
    if (result != 0)
        delete user; // the connector refused at once and never calls back
    return result;
}

void CPlayBackMdl::searchCallback(int deviceId, const RecordFileEntry *entries, int count, void *user)
{
    auto *search = static_cast<SearchUser *>(user);
    {
        QMutexLocker lock(&g_liveModulesMutex);
        if (g_liveModules.contains(search->module))
            search->module->onRecordSearchResult(deviceId, entries, count, search->number);
    }
    delete search;
}

// A repeated search (same query number, device, channel and type) replaces its earlier result.
int CPlayBackMdl::recordQuerySlot(const RecordQuerySlot &result)
{
    CPlaybackSessionManager *tables = CPlaybackSessionManager::Instance();
    RecordQuerySlot stored;
    int slot = 0;
    for (; tables->getRecordQuery(slot, &stored) == 0; ++slot) {
        if (stored.deviceId == result.deviceId && stored.channel == result.channel
            && stored.recordType == result.recordType && stored.value == result.value)
            return slot;
    }
    return slot;
}

void CPlayBackMdl::onRecordSearchResult(int deviceId, const RecordFileEntry *entries, int count, int number)
{
    ClientMessage request;
    const bool known = takePending(number, &request) == 0;
    Tavrin_DeviceInfo device;
    if (deviceId <= 0 || !CDataCenter::Instance()->copyDevice(deviceId, &device))
        return;
    if (count <= 0 || !entries) {
        ClientMessage none = makeMessage(CodeSearch, KindEvent);
        none.setParam(7, deviceId);
        none.setParam(8, entries ? entries[0].channel : 0);
        none.result = count < 0 ? count : -1;
        post(none, ModuleHost);
        return;
    }
    RecordQuerySlot stored;
    stored.deviceId = deviceId;
    stored.channel = entries[0].channel;
    stored.count = count;
    stored.recordType = known ? request.paramInt(3) : 0;
    stored.value = known ? request.paramInt(4) : 0;
    stored.entries = QByteArray(reinterpret_cast<const char *>(entries), qsizetype(sizeof(RecordFileEntry)) * count);
    CPlaybackSessionManager::Instance()->setRecordQuery(recordQuerySlot(stored), stored);

    for (int i = 0; i < count; ++i) {
        const RecordFileEntry &e = entries[i];
        Tavrin_RecordInfo record;
        record.DeviceID = deviceId;
        record.Channel = e.channel;
        record.Window = e.value1;
        record.Source = 1;
        record.RecordType = e.recordType;
        record.SearchWord = e.value2;
        record.FileSize = e.fileSize;
        record.DecoderKind = device.Vendor;
        std::memcpy(record.FileName, e.fileName, sizeof record.FileName);
        record.FileName[sizeof record.FileName - 1] = 0;
        record.Begin = localSeconds(e.begin);
        record.End = localSeconds(e.end);
        ClientMessage found = makeMessage(CodeSearch, KindEvent);
        found.setParam(7, deviceId);
        found.setParam(8, e.channel);
        static_assert(sizeof(Tavrin_RecordInfo) <= ClientMessage::PayloadSize);
        std::memcpy(found.payload, &record, sizeof record);
        post(found, ModuleHost);
    }
}

// ---- Opening and closing sessions --------------------------------------------------------

// A refused or failed open leaves nothing behind: the session object goes, and
// the reply names only the file that this open itself created.
int CPlayBackMdl::openSession(const ModuleMessage &message)
{
    QString sessionText;
    const int result = isFileType(message.message.paramInt(2)) ? openFileSession(message, &sessionText)
                                                                : openTimeSession(message, &sessionText);
    if (result == 0)
        return 0;
    QByteArray partial;
    if (!sessionText.isEmpty()) {
        if (CDeviceFileSession *session = findSession(sessionText); session && !session->sdkHandle()) {
            partial = session->createdPath();
            removeSession(sessionText);
        }
    }
    replyOpenFailure(message, result, partial);
    return 0;
}

void CPlayBackMdl::replyOpenFailure(const ModuleMessage &request, int result, const QByteArray &partialFile)
{
    ModuleMessage reply;
    makeReply(request, &reply, result);
    reply.message.setText(partialFile); // never the download folder of the request
    if (router())
        router()->deliver(reply);
}

int CPlayBackMdl::openFileSession(const ModuleMessage &message, QString *sessionOut)
{
    const ClientMessage &m = message.message;
    const int key = m.paramInt(1);
    const int type = m.paramInt(2);
    PlaybackSessionInfo info;
    if (!findInfo(key, type, &info, nullptr)) {
        replyTo(message, 0);
        return 0;
    }
    Tavrin_DeviceInfo device;
    if (!CDataCenter::Instance()->copyDevice(info.deviceId, &device))
        return 5;
    const bool download = type == CDeviceFileSession::DownloadFile;
    if (download) {
        CDeviceFileSession *byTime =
            findSession(sessionKey(info.deviceId, info.channel, CDeviceFileSession::DownloadTime));
        if (byTime && byTime->sdkHandle()) {
            notifyTransfer(NotifyFileTransfer, info.deviceId, info.channel, TransferBusy, currentFileName(info));
            CPlaybackSessionManager::Instance()->removeFileDownload(key);
            return 2;
        }
    }
    const QString sessionText = sessionKey(info.deviceId, info.channel, type);
    CDeviceFileSession *session = findSession(sessionText);
    if (!session) {
        session = new CDeviceFileSession(this);
        addSession(sessionText, session);
    } else if (session->sdkHandle()) {
        // One transfer of a kind per channel; a refused download is always told.
        if (download) {
            notifyTransfer(NotifyFileTransfer, info.deviceId, info.channel, TransferBusy, currentFileName(info));
            CPlaybackSessionManager::Instance()->removeFileDownload(key);
        }
        return 2;
    }
    *sessionOut = sessionText;
    const long handle = session->openByFile(download, info, m.paramInt(7) != 0, 0, m.text());
    if (handle <= 0)
        return -1;
    if (CPlayWindow *window = CPlayWindowManager::Instance()->getPlaybackWindow(info.windowNo))
        window->setStreamHandle(handle);
    replyTo(message, 0);
    return 0;
}

int CPlayBackMdl::openTimeSession(const ModuleMessage &message, QString *sessionOut)
{
    const ClientMessage &m = message.message;
    const int key = m.paramInt(1);
    const int type = m.paramInt(2);
    DownloadByTimeInfo info;
    if (!findInfo(key, type, nullptr, &info)) {
        replyTo(message, 0);
        return 0;
    }
    Tavrin_DeviceInfo device;
    if (!CDataCenter::Instance()->copyDevice(info.deviceId, &device))
        return 5;
    const bool download = type == CDeviceFileSession::DownloadTime;
    const QByteArray nameText = m.secondText();
    if (download) {
        CDeviceFileSession *byFile =
            findSession(sessionKey(info.deviceId, info.channel, CDeviceFileSession::DownloadFile));
        if (byFile && byFile->sdkHandle()) {
            notifyTransfer(NotifyTimeTransfer, info.deviceId, info.channel, TransferBusy, nameText);
            return 2;
        }
    }
    const QString sessionText = sessionKey(info.deviceId, info.channel, type);
    CDeviceFileSession *session = findSession(sessionText);
    if (!session) {
        session = new CDeviceFileSession(this);
        addSession(sessionText, session);
    } else if (session->sdkHandle()) {
        notifyTransfer(NotifyTimeTransfer, info.deviceId, info.channel, TransferBusy, nameText);
        return 2;
    }
    *sessionOut = sessionText;
    const long handle = session->openByTime(download, info, 0, m.text(), nameText);
    if (handle <= 0)
        return -1;
    if (CPlayWindow *window = CPlayWindowManager::Instance()->getPlaybackWindow(info.windowNo))
        window->setStreamHandle(handle);
    replyTo(message, 0);
    return 0;
}

int CPlayBackMdl::closeFileSession(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    const int key = m.paramInt(1);
    const int type = m.paramInt(2);
    PlaybackSessionInfo info;
    if (!findInfo(key, type, &info, nullptr))
        return -1;
    Tavrin_DeviceInfo device;
    if (!CDataCenter::Instance()->copyDevice(info.deviceId, &device))
        return -1;
    const bool download = type == CDeviceFileSession::DownloadFile;
    const int deviceId = download ? info.deviceId : m.paramInt(10);
    const int channel = download ? info.channel : m.paramInt(4);
    const QString sessionText = sessionKey(deviceId, channel, type);
    CDeviceFileSession *session = findSession(sessionText);
    // The channel's session may serve another request by now: only its own key closes it.
    if (!session || session->key() != key)
        return -1;
    const bool failed = session->reportState() == CDeviceFileSession::ReportFailed;
    if (session->stop() && download && !failed) {
        session->setReportState(CDeviceFileSession::ReportFinished);
        notifyTransfer(NotifyFileTransfer, deviceId, channel, TransferStopped, currentFileName(info));
    }
    removeSession(sessionText);
    if (download)
        CPlaybackSessionManager::Instance()->removeFileDownload(key);
    replyTo(message, 0);
    return 0;
}

int CPlayBackMdl::closeTimeSession(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    const int key = m.paramInt(1);
    DownloadByTimeInfo info;
    if (!findInfo(key, m.paramInt(2), nullptr, &info))
        return -1;
    if (info.windowNo < 1) {
        const QString sessionText = sessionKey(info.deviceId, info.channel, CDeviceFileSession::DownloadTime);
        CDeviceFileSession *session = findSession(sessionText);
        if (session && session->key() == key) {
            const QByteArray name = session->nameText();
            const bool failed = session->reportState() == CDeviceFileSession::ReportFailed;
            session->stopDownload();
            if (!failed) // a failed download was told so already
                notifyTransfer(NotifyTimeTransfer, info.deviceId, info.channel, TransferStopped, name);
            removeSession(sessionText);
        }
        CPlaybackSessionManager::Instance()->removeDownloadSession(key);
        return -1;
    }
    Tavrin_DeviceInfo device;
    if (!CDataCenter::Instance()->copyDevice(info.deviceId, &device))
        return -1;
    const QString sessionText = sessionKey(info.deviceId, info.channel, CDeviceFileSession::PlayByTime);
    if (CDeviceFileSession *session = findSession(sessionText); session && session->key() == key) {
        session->stop();
        removeSession(sessionText);
    }
    return -1;
}

// ---- Controls ------------------------------------------------------------------------

CDeviceFileSession *CPlayBackMdl::controlledSession(const ModuleMessage &, int key, int type)
{
    PlaybackSessionInfo byFile;
    DownloadByTimeInfo byTime;
    const bool fileType = isFileType(type);
    if (!findInfo(key, type, &byFile, &byTime))
        return nullptr;
    const int deviceId = fileType ? byFile.deviceId : byTime.deviceId;
    const int channel = fileType ? byFile.channel : byTime.channel;
    return findSession(sessionKey(deviceId, channel, type));
}

int CPlayBackMdl::pauseSession(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    CDeviceFileSession *session = controlledSession(message, m.paramInt(1), m.paramInt(2));
    if (!session)
        return -1;
    if (!session->togglePause())
        return 1;
    replyTo(message, 0);
    return 0;
}

int CPlayBackMdl::seekSession(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    const int key = m.paramInt(1);
    const int type = m.paramInt(2);
    CDeviceFileSession *session = controlledSession(message, key, type);
    if (!session)
        return -1;
    bool moved;
    if (isFileType(type)) {
        PlaybackSessionInfo info;
        findInfo(key, type, &info, nullptr);
        moved = session->seekByFile(m.paramInt(8), info, m.paramInt(7) != 0);
    } else {
        DownloadByTimeInfo info;
        findInfo(key, type, nullptr, &info);
        moved = session->seekByTime(m.paramInt(8), info, m.paramInt(7) != 0);
    }
    if (!moved)
        return -1;
    replyTo(message, 0);
    return 0;
}

int CPlayBackMdl::changeSpeed(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    CDeviceFileSession *session = controlledSession(message, m.paramInt(7), m.paramInt(2));
    if (!session)
        return -1;
    const int direction = m.code == CodeFaster ? CDeviceFileSession::SpeedFaster : CDeviceFileSession::SpeedSlower;
    return session->changeSpeed(direction) ? -1 : 1;
}

int CPlayBackMdl::stepFrame(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    CDeviceFileSession *session = controlledSession(message, m.paramInt(7), m.paramInt(2));
    if (!session)
        return -1;
    const bool stepped = m.code == CodeNextFrame ? session->nextFrame() : session->previousFrame();
    return stepped ? -1 : 1;
}

// A device that goes away: its transfers stop now, on the connector and login
// they were opened with, and every one of them is told as failed.
int CPlayBackMdl::releaseDevice(const ModuleMessage &message)
{
    const int deviceId = message.message.paramInt(7);
    QList<CDeviceFileSession *> released;
    {
        QMutexLocker lock(&m_fileSessionsLock);
        for (auto it = m_fileSessions.begin(); it != m_fileSessions.end();) {
            if (it.value()->deviceId() == deviceId) {
                released.append(it.value());
                it = m_fileSessions.erase(it);
            } else {
                ++it;
            }
        }
    }
    CPlaybackSessionManager *tables = CPlaybackSessionManager::Instance();
    for (CDeviceFileSession *session : std::as_const(released)) {
        if (session->sdkHandle()) {
            const int channel = session->channel();
            const int key = session->key();
            if (session->type() == CDeviceFileSession::DownloadFile) {
                notifyTransfer(NotifyFileTransfer, deviceId, channel, TransferFailed, session->nameText());
                tables->removeFileDownload(key);
            } else if (session->type() == CDeviceFileSession::DownloadTime) {
                notifyTransfer(NotifyTimeTransfer, deviceId, channel, TransferFailed, session->nameText());
                tables->removeDownloadSession(key);
            } else {
                onSessionEvent(KindDownloadStalled, session, 0); // the window stops
            }
            session->markFailed();
            session->stop();
        }
        delete session;
    }
    replyTo(message, 0);
    return 0;
}

int CPlayBackMdl::endWindow(const ModuleMessage &message)
{
    const int windowNo = message.message.paramInt(1);
    CPlayWindow *window = CPlayWindowManager::Instance()->getPlaybackWindow(windowNo);
    PlaybackSessionInfo info;
    CPlaybackSessionManager *tables = CPlaybackSessionManager::Instance();
    if (!window || window->getPlayMode() == CPlayWindow::ModeIdle
        || !tables->copyPlaySession(window->getPlaybackSession(), &info))
        return 0;
    if (info.callback)
        info.callback(windowNo, -1, 0, info.userData);
    tables->setPlaySessionIndex(info.key, info.currentIndex + 1);
    if (CDecodeChannel *port = CDecodeChannelManager::Instance()->GetChannel(windowNo)) {
        port->SoundOff(0);
        port->Stop(0, 1);
        port->CloseFile(0);
    }
    window->reset();
    return 0;
}

// ---- Session reports ----------------------------------------------------------------

void CPlayBackMdl::onSessionEvent(int kind, CDeviceFileSession *session, int value)
{
    ClientMessage event = makeMessage(EventSession, KindEvent);
    event.setParam(1, kind);
    event.setParam(2, session->type());
    event.setParam(7, session->key());
    // Which transfer and file the report is about: the window acts only on its own.
    event.setParam(5, int64_t(session->sdkHandle()));
    event.setParam(6, session->fileIndex());
    const bool download = session->type() == CDeviceFileSession::DownloadFile
                          || session->type() == CDeviceFileSession::DownloadTime;
    switch (kind) {
    case KindPlayProgress:
        event.setParam(8, value);
        break;
    case KindDownloadProgress:
    case KindDownloadStalled:
        event.setParam(8, value);
        if (kind == KindDownloadStalled)
            session->setReportState(CDeviceFileSession::ReportFailed);
        else if (value == 1000)
            session->setReportState(CDeviceFileSession::ReportFinished);
        else if (value >= 0)
            session->setReportState(CDeviceFileSession::ReportDownloading);
        if (!download)
            break; // a playback that failed: the window stops
        event.setParam(3, session->channel());
        event.setParam(9, session->deviceId());
        event.setText(session->nameText());
        event.setSecondText(session->localPath());
        break;
    case KindByteProgress:
        event.setParam(8, int64_t(session->bytesDone()));
        event.setParam(9, int64_t(session->bytesTotal()));
        break;
    default:
        break;
    }
    post(event, ModuleHost);
}

} // namespace tavrin
