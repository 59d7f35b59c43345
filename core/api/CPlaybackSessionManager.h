#pragma once

#include "PlaybackRecords.h"

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <map>

namespace tavrin {

// Tables of playback sessions, download sessions and record-search results.
// Each table has its own mutex. Pointers returned by find* stay valid until
// the entry is replaced or removed.
class CPlaybackSessionManager
{
public:
    static CPlaybackSessionManager *Instance();
    static void UnInstance();

    void addPlaySession(int key, const PlaybackSessionInfo &info);
    PlaybackSessionInfo *findPlaySession(int key);
    int removePlaySession(int key);

    void addDownloadSession(int key, const DownloadByTimeInfo &info);
    DownloadByTimeInfo *findDownloadSession(int key);
    int removeDownloadSession(int key);

    // Copies taken under the table's lock, for readers on other threads.
    bool copyPlaySession(int key, PlaybackSessionInfo *out);
    bool copyDownloadSession(int key, DownloadByTimeInfo *out);
    // Moves the stored session to another file of its list; false when gone.
    bool setPlaySessionIndex(int key, int index);

    // Downloads by file have a table of their own, so that their keys (from
    // the request counter) never meet the window numbers of playback.
    void addFileDownload(int key, const PlaybackSessionInfo &info);
    bool copyFileDownload(int key, PlaybackSessionInfo *out);
    int removeFileDownload(int key);

    // Nothing in the system stores single record files; kept for its callers.
    int getRecordFile(int key, PlaybackFileEntry *out);

    int getRecordQuery(int index, RecordQuerySlot *out);
    void setRecordQuery(int index, const RecordQuerySlot &slot);
    int removeRecordQuery(int index);

private:
    CPlaybackSessionManager() = default;

    QMutex m_playMutex;
    std::map<int, PlaybackSessionInfo> m_playSessions;
    QMutex m_fileDownloadMutex;
    std::map<int, PlaybackSessionInfo> m_fileDownloads;
    QMutex m_downloadMutex;
    std::map<int, DownloadByTimeInfo> m_downloadSessions;
    QMutex m_recordFileMutex;
    QMap<int, PlaybackFileEntry> m_recordFiles;
    QMutex m_queryMutex;
    QMap<int, RecordQuerySlot> m_recordQueries;
};

} // namespace tavrin
