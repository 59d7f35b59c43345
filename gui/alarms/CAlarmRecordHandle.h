#pragma once

#include "SingletonHolder.h"
#include "TavrinTypes.h"

#include <QMap>
#include <QObject>
#include <QString>

class CAlarmRecord;

// Turns device alarms into local alarm recordings: an alarm of a kind whose
// channel settings ask for recording records the channel for the configured
// seconds, one CAlarmRecord per device channel. Nothing in the program
// creates it; whoever does connects CGlobalLogic::alarmInfo to onAlarmInfo.
class CAlarmRecordHandle : public QObject
{
    Q_OBJECT
public:
    // Windows of the library's alarm recordings: this, then one more per record.
    static constexpr int FirstWindow = 394;

    static CAlarmRecordHandle *instance() { return SingletonHolder<CAlarmRecordHandle>::instance(); }
    static void unInstance() { SingletonHolder<CAlarmRecordHandle>::release(); }
    static bool exists() { return SingletonHolder<CAlarmRecordHandle>::exists(); }

    // "<device>:<channel>".
    static QString keyOf(long deviceId, int channel);
    CAlarmRecord *findRecord(const QString &key) const;
    // The first idle record in key order, with its key.
    CAlarmRecord *findIdleRecord(QString *key = nullptr) const;
    void addRecord(const QString &key, CAlarmRecord *record);
    int recordCount() const { return int(m_records.size()); }

public slots:
    void onAlarmInfo(Tavrin_LogInfo record);

private:
    friend class SingletonHolder<CAlarmRecordHandle>;
    CAlarmRecordHandle() = default;
    ~CAlarmRecordHandle() override;

    static bool recordsKind(int type);
    CAlarmRecord *recordFor(const Tavrin_LogInfo &alarm, int holdSeconds);

    QMap<QString, CAlarmRecord *> m_records;
};
