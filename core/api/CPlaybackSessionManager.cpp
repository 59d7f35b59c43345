#include "CPlaybackSessionManager.h"

namespace tavrin {

namespace {
QMutex g_playbackSessionManagerMutex;
CPlaybackSessionManager *g_playbackSessionManager = nullptr;
}

CPlaybackSessionManager *CPlaybackSessionManager::Instance()
{
    QMutexLocker lock(&g_playbackSessionManagerMutex);
    if (!g_playbackSessionManager)
        g_playbackSessionManager = new CPlaybackSessionManager;
    return g_playbackSessionManager;
}

void CPlaybackSessionManager::UnInstance()
{
    QMutexLocker lock(&g_playbackSessionManagerMutex);
    delete g_playbackSessionManager;
    g_playbackSessionManager = nullptr;
}

void CPlaybackSessionManager::addPlaySession(int key, const PlaybackSessionInfo &info)
{
    QMutexLocker lock(&m_playMutex);
    m_playSessions.insert_or_assign(key, info);
}

PlaybackSessionInfo *CPlaybackSessionManager::findPlaySession(int key)
{
    QMutexLocker lock(&m_playMutex);
    auto it = m_playSessions.find(key);
    return it == m_playSessions.end() ? nullptr : &it->second;
}

int CPlaybackSessionManager::removePlaySession(int key)
{
    QMutexLocker lock(&m_playMutex);
    return m_playSessions.erase(key) ? 0 : -1;
}

void CPlaybackSessionManager::addDownloadSession(int key, const DownloadByTimeInfo &info)
{
    QMutexLocker lock(&m_downloadMutex);
    m_downloadSessions.insert_or_assign(key, info);
}

DownloadByTimeInfo *CPlaybackSessionManager::findDownloadSession(int key)
{
    QMutexLocker lock(&m_downloadMutex);
    auto it = m_downloadSessions.find(key);
    return it == m_downloadSessions.end() ? nullptr : &it->second;
}

int CPlaybackSessionManager::removeDownloadSession(int key)
{
    QMutexLocker lock(&m_downloadMutex);
    return m_downloadSessions.erase(key) ? 0 : -1;
}

bool CPlaybackSessionManager::copyPlaySession(int key, PlaybackSessionInfo *out)
{
    QMutexLocker lock(&m_playMutex);
    auto it = m_playSessions.find(key);
    if (it == m_playSessions.end())
        return false;
    if (out)
        *out = it->second;
    return true;
}

bool CPlaybackSessionManager::copyDownloadSession(int key, DownloadByTimeInfo *out)
{
    QMutexLocker lock(&m_downloadMutex);
    auto it = m_downloadSessions.find(key);
    if (it == m_downloadSessions.end())
        return false;
    if (out)
        *out = it->second;
    return true;
}

bool CPlaybackSessionManager::setPlaySessionIndex(int key, int index)
{
    QMutexLocker lock(&m_playMutex);
    auto it = m_playSessions.find(key);
    if (it == m_playSessions.end())
        return false;
    it->second.currentIndex = index;
    return true;
}

void CPlaybackSessionManager::addFileDownload(int key, const PlaybackSessionInfo &info)
{
    QMutexLocker lock(&m_fileDownloadMutex);
    m_fileDownloads.insert_or_assign(key, info);
}

bool CPlaybackSessionManager::copyFileDownload(int key, PlaybackSessionInfo *out)
{
    QMutexLocker lock(&m_fileDownloadMutex);
    auto it = m_fileDownloads.find(key);
    if (it == m_fileDownloads.end())
        return false;
    if (out)
        *out = it->second;
    return true;
}

int CPlaybackSessionManager::removeFileDownload(int key)
{
    QMutexLocker lock(&m_fileDownloadMutex);
    return m_fileDownloads.erase(key) ? 0 : -1;
}

int CPlaybackSessionManager::getRecordFile(int key, PlaybackFileEntry *out)
{
    QMutexLocker lock(&m_recordFileMutex);
    auto it = m_recordFiles.constFind(key);
    if (it == m_recordFiles.constEnd())
        return -1;
    if (out)
        *out = it.value();
    return 0;
}

int CPlaybackSessionManager::getRecordQuery(int index, RecordQuerySlot *out)
{
    QMutexLocker lock(&m_queryMutex);
    auto it = m_recordQueries.constFind(index);
    if (it == m_recordQueries.constEnd())
        return -1;
    if (out)
        *out = it.value();
    return 0;
}

void CPlaybackSessionManager::setRecordQuery(int index, const RecordQuerySlot &slot)
{
    QMutexLocker lock(&m_queryMutex);
    m_recordQueries.insert(index, slot);
}

int CPlaybackSessionManager::removeRecordQuery(int index)
{
    QMutexLocker lock(&m_queryMutex);
    return m_recordQueries.remove(index) ? 0 : -1;
}

} // namespace tavrin
