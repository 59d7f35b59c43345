#include "CAlarmRecordHandle.h"

#include "CAlarmRecord.h"

namespace {
constexpr int kExternalAlarm = 1;
constexpr int kMotionAlarm = 2;
} // namespace

CAlarmRecordHandle *CAlarmRecordHandle::s_instance = nullptr;

CAlarmRecordHandle *CAlarmRecordHandle::Instance()
{
    if (!s_instance)
        s_instance = new CAlarmRecordHandle;
    return s_instance;
}

void CAlarmRecordHandle::UnInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

// A record deleted while it runs takes its timer with it; the recording
// itself ends with the stop of all recording at exit.
CAlarmRecordHandle::~CAlarmRecordHandle()
{
    qDeleteAll(m_records);
    m_records.clear();
}

CAlarmRecord *CAlarmRecordHandle::findRecord(const QString &key) const
{
    return m_records.value(key, nullptr);
}

void CAlarmRecordHandle::addRecord(const QString &key, CAlarmRecord *record)
{
    if (m_records.contains(key))
        return;
    m_records.insert(key, record);
}

// The status is not looked at: the end of an alarm acts as a new one.
void CAlarmRecordHandle::onAlarmInfo(Tavrin_LogInfo record)
{
    if (record.subLogType != kExternalAlarm && record.subLogType != kMotionAlarm)
        return;
    const QString key = QStringLiteral("%1:%2").arg(record.deviceID).arg(record.channel);
    if (!findRecord(key))
        addRecord(key, new CAlarmRecord(record.deviceID, record.channel, record.subLogType, HoldSeconds));
    findRecord(key)->start();
}
