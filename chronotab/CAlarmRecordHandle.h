#pragma once

#include "GatewayMetaTypes.h"

#include <QMap>
#include <QObject>
#include <QString>

class CAlarmRecord;

// The hold-timer recorder: an external or motion alarm records its channel
// for 15 seconds (one CAlarmRecord per "device:channel", kept once made).
// Chronotab does not create it: the gateway's own alarm slot starts and
// stops alarm recording. It is ready to be connected to the gateway's
// alarmInfo signal.
class CAlarmRecordHandle : public QObject
{
    Q_OBJECT

public:
    static constexpr int HoldSeconds = 15;

    static CAlarmRecordHandle *Instance();
    static void UnInstance();

    CAlarmRecord *findRecord(const QString &key) const;
    // Stores the record (the handle owns it) when the key has none yet.
    void addRecord(const QString &key, CAlarmRecord *record);

public slots:
    void onAlarmInfo(Tavrin_LogInfo record);

private:
    CAlarmRecordHandle() = default;
    ~CAlarmRecordHandle() override;

    static CAlarmRecordHandle *s_instance;
    QMap<QString, CAlarmRecord *> m_records;
};
