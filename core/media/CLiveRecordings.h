#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace tavrin {

class CDecodeChannel;

// The five local recordings of one live stream session: manual (the player
// records into a per-window folder), device alarm (the player, a given name),
// plan, motion and alarm (the decode channel's own files). Each start makes
// the folder and the file name; the session forwards its record operations
// here. Runs on the live-view module thread; no lock of its own.
class CLiveRecordings
{
public:
    enum Kind { Manual = 0, DevAlarm, Plan, Motion, Alarm, KindCount };

    struct Recording
    {
        bool active = false;
        int64_t start = 0;       // seconds since 1970
        int64_t stop = 0;
        QByteArray fileName;     // local 8-bit text
        QString folder;          // the caller's folder ("/Motion", "/Alarm" appended)
        QString directory;       // the folder the file is in
        int alarmCount = 0;      // motion and alarm: alarms of that kind still open
    };

    // What a start needs to know of its session.
    struct Target
    {
        int deviceId = 0;
        int channel = 0;
        int windowNo = 0;
        int port = -1;
        intptr_t streamHandle = 0;
    };

    bool startWindowRecord(const Target &target, int fileType, const QString &folder);
    bool stopWindowRecord(const Target &target);
    // start and stop are the caller's two values (the alarm's span).
    bool startNamedRecord(const Target &target, int fileType, const QString &folder, const QByteArray &fileName,
                          int64_t start, int64_t stop);
    bool stopNamedRecord(const Target &target);
    bool startPlanRecord(const Target &target, int fileType, const QString &folder);
    bool stopPlanRecord(const Target &target);
    bool startMotionRecord(const Target &target, const QString &folder);
    bool stopMotionRecord(const Target &target);
    bool startAlarmRecord(const Target &target, const QString &folder);
    bool stopAlarmRecord(const Target &target);
    // The files the channel (manual and device alarm: its player) finished at
    // their size limit, each as the recording it was (name, folder, start,
    // stop); the recording goes on in the next file from the time of the split.
    QList<Recording> takeSplitFiles(const Target &target, Kind kind);
    // Ask the channel and keep the answer as the kind's flag.
    bool isRecording(const Target &target, Kind kind);

    Recording &recording(Kind kind) { return m_recordings[kind]; }
    const Recording &recording(Kind kind) const { return m_recordings[kind]; }
    // The file of the kind's current or last recording.
    QString filePath(Kind kind) const;
    QByteArray planRecordPath(const Target &target) const;

    // Vendor codes whose streams the maker's frame reader parses.
    static bool isFrameReaderVendor(int vendor);
    // The kind's type in the record index (4 manual and plan, 3 plan in
    // Chronotab, 2 motion, 1 alarm and device alarm).
    static int indexType(Kind kind);

private:
    bool startChannelKind(const Target &target, Kind kind, int fileType, const QString &folder);
    bool stopChannelKind(const Target &target, Kind kind);
    bool stopPlayerRecord(const Target &target, Recording &r);
    static CDecodeChannel *channelOf(const Target &target);
    static QByteArray channelPath(CDecodeChannel *channel, Kind kind);
    // The kind's file is being written: noted so that a crash leaves it indexable.
    void noteOpened(const Target &target, Kind kind) const;

    Recording m_recordings[KindCount];
};

} // namespace tavrin
