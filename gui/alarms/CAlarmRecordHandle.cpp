#include "CAlarmRecordHandle.h"

#include "AlarmSettingDefaults.h"
#include "CAlarmRecord.h"
#include "CGlobalLogic.h"

CAlarmRecordHandle::~CAlarmRecordHandle()
{
    // Each record sends the stop request of its recording if it still runs.
    qDeleteAll(m_records);
}

QString CAlarmRecordHandle::keyOf(long deviceId, int channel)
{
    return QStringLiteral("%1:%2").arg(deviceId).arg(channel);
}

CAlarmRecord *CAlarmRecordHandle::findRecord(const QString &key) const
{
    return m_records.value(key, nullptr);
}

CAlarmRecord *CAlarmRecordHandle::findIdleRecord(QString *key) const
{
    for (auto it = m_records.cbegin(); it != m_records.cend(); ++it) {
        if (!it.value()->isRunning()) {
            if (key)
                *key = it.key();
            return it.value();
        }
    }
    return nullptr;
}

void CAlarmRecordHandle::addRecord(const QString &key, CAlarmRecord *record)
{
    if (!m_records.contains(key))
        m_records.insert(key, record);
}

// Kinds that have a picture worth recording; video loss, masking and the
// disk alarms never record.
bool CAlarmRecordHandle::recordsKind(int type)
{
    switch (type) {
    case ALARM_TYPE_EXTERNAL:
    case ALARM_TYPE_MOTION:
    case ALARM_TYPE_VIDEO_ANALYSE:
    case ALARM_TYPE_BLUR_CHECK:
    case ALARM_TYPE_HUMAN_DETECT:
    case ALARM_TYPE_FACE_DETECT: return true;
    default: return false;
    }
}

void CAlarmRecordHandle::onAlarmInfo(Tavrin_LogInfo record)
{
    const int type = record.subLogType;
    if (!recordsKind(type))
        return;
    // Settings that cannot be read keep the defaults, which do not record.
    Tavrin_ChannelAlarmSettings settings = AlarmSettingDefaults::channel();
    CGlobalLogic::Instance()->getDeviceAlarmSettingConfig(record.deviceID, record.channel, &settings);
    const Tavrin_AlarmSetting &entry = settings.Settings[type];
    if (!entry.RecordEnable)
        return;
    recordFor(record, entry.RecordTime)->start();
}

CAlarmRecord *CAlarmRecordHandle::recordFor(const Tavrin_LogInfo &alarm, int holdSeconds)
{
    const QString key = keyOf(alarm.deviceID, alarm.channel);
    if (CAlarmRecord *own = findRecord(key)) {
        if (!own->isRunning())
            own->reset(alarm.deviceID, alarm.channel, alarm.subLogType, holdSeconds);
        return own;
    }
    QString oldKey;
    if (CAlarmRecord *idle = findIdleRecord(&oldKey)) {
        idle->reset(alarm.deviceID, alarm.channel, alarm.subLogType, holdSeconds);
        // Filed under its new channel: left under the old key, the old
        // channel's next alarm would find it running for another channel and
        // record nothing, and this channel's next alarm would not find it.
        m_records.remove(oldKey);
        m_records.insert(key, idle);
        return idle;
    }
    auto *created = new CAlarmRecord(alarm.deviceID, alarm.channel, alarm.subLogType, holdSeconds,
                                     FirstWindow + recordCount());
    addRecord(key, created);
    return created;
}
