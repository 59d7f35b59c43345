#pragma once

#include "CSqliteStore.h"
#include "TavrinTypes.h"

#include <QMap>
#include <QStringList>
#include <QVector>

namespace tavrin {

// One closed local record file as the recording side enters it into the index.
struct LocalRecordEntry
{
    int deviceId = 0;
    int type = 0;           // 4 manual and plan (main program), 3 plan (Chronotab), 2 motion, 1 alarm
    int channel = 0;
    int window = 0;
    qint64 startTime = 0;   // seconds since 1970
    qint64 stopTime = 0;
    QString filePath;
    int fileSizeKB = 0;
    QString address;        // of the device; not kept in the index
    int vendor = 0;         // DeviceVendor: the player that decodes the file
};

// storage.db of the logged-in user: the index of local record files and the
// per-window recording plans.
class CStorageManager : public CSqliteStore
{
public:
    // Local paths longer than this do not fit the 108-byte field of a record entry.
    static constexpr int MaxPathBytes = sizeof(Tavrin_RecordInfo::FileName) - 1;

    static CStorageManager *Instance();
    static void UnInstance();

    CStorageManager();

    // Opens <userDir>/storage.db.
    bool open(const QString &userDir);

    // Record index
    bool insertRecordFile(const LocalRecordEntry &entry);
    bool hasRecordFile(const QString &filePath);
    // Files of the device channel that overlap [begin, end], oldest first;
    // type 0 means every type. Files whose path does not fit a record entry
    // are left out.
    QVector<Tavrin_RecordInfo> queryRecords(int deviceId, int channel, qint64 begin, qint64 end, int type);
    bool getManualRecordSpan(int deviceId, int channel, qint64 startStamp, qint64 *begin, qint64 *end);
    // Deletes the files and rows of the oldest day that has files on the
    // record disks of the running program; answers the number of entries
    // removed (files deleted or found already gone).
    int RemoveFile();
    // The same for explicit disks. Only files that lie inside one of them are touched.
    int removeOldestDay(const QStringList &disks);

    // Record files being written, each with the process that writes it
    // ("pid:start"), so that a file left by a killed process can be indexed
    // at the next start. A row goes when its file is indexed.
    bool noteOpenRecordFile(const LocalRecordEntry &entry, const QString &owner);
    bool forgetOpenRecordFile(const QString &filePath);
    struct OpenRecordFile
    {
        LocalRecordEntry entry; // no stop time, size or address
        QString owner;
    };
    QVector<OpenRecordFile> openRecordFiles();

    // Per-window plans
    QMap<int, Tavrin_WindowPlanInfo> loadPlans();
    bool savePlan(const Tavrin_WindowPlanInfo &plan);
};

} // namespace tavrin
