#include "CAlarmSettingManager.h"

#include "TextField.h"

#include <QSqlQuery>

namespace tavrin {

namespace {
QMutex g_alarmSettingManagerMutex;
CAlarmSettingManager *g_alarmSettingManager = nullptr;

// The sounds the host plays per alarm type; blur check (7) and entry 10 have none.
const char *const DefaultSounds[TAVRIN_ALARM_SETTING_COUNT] = {
    "lost.wav", "outAlarm.wav", "motion.wav", "analyze.wav", "cover.wav", "diskfull.wav",
    "diskerror.wav", "", "humanDetect.wav", "facedetect.wav", ""};

const QString Columns = QStringLiteral(
    "Type, Enable, Sound, MaxWnd, WndAlarmTip, CatchPicEnable, RecordEnable, ShowVideo, ShowTime, RecordTime,"
    " CatchPicNum, IgnoredSecond, _nBeginTime, _nEndTime, PTZType, PTZParam, SoundFile");

QStringList alarmSettingSchema()
{
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS Alarm(DeviceID INTEGER NOT NULL, Channel INTEGER NOT NULL,"
                       " Type INTEGER NOT NULL, Enable INTEGER, Sound INTEGER, MaxWnd INTEGER, WndAlarmTip INTEGER,"
                       " CatchPicEnable INTEGER, RecordEnable INTEGER, ShowVideo INTEGER, ShowTime INTEGER,"
                       " RecordTime INTEGER, CatchPicNum INTEGER, IgnoredSecond INTEGER, _nBeginTime INTEGER,"
                       " _nEndTime INTEGER, PTZType INTEGER, PTZParam INTEGER, SoundFile TEXT,"
                       " PRIMARY KEY(DeviceID, Channel, Type))"),
        QStringLiteral("PRAGMA user_version = 1"),
    };
}
} // namespace

CAlarmSettingManager *CAlarmSettingManager::Instance()
{
    QMutexLocker lock(&g_alarmSettingManagerMutex);
    if (!g_alarmSettingManager)
        g_alarmSettingManager = new CAlarmSettingManager;
    return g_alarmSettingManager;
}

void CAlarmSettingManager::UnInstance()
{
    QMutexLocker lock(&g_alarmSettingManagerMutex);
    delete g_alarmSettingManager;
    g_alarmSettingManager = nullptr;
}

CAlarmSettingManager::CAlarmSettingManager() : CSqliteStore(QStringLiteral("alarmSetting"), alarmSettingSchema())
{
}

bool CAlarmSettingManager::open(const QString &userDir)
{
    {
        QMutexLocker lock(&m_cacheMutex);
        m_cache.clear();
    }
    return CSqliteStore::open(userDir + QStringLiteral("/alarmSetting.db"));
}

void CAlarmSettingManager::close()
{
    CSqliteStore::close();
    QMutexLocker lock(&m_cacheMutex);
    m_cache.clear();
}

QString CAlarmSettingManager::defaultSoundName(int type)
{
    if (type < 0 || type >= TAVRIN_ALARM_SETTING_COUNT)
        return {};
    return QString::fromLatin1(DefaultSounds[type]);
}

Tavrin_AlarmSetting CAlarmSettingManager::defaultSetting(int type)
{
    Tavrin_AlarmSetting s;
    s.Type = type;
    s.Enable = 1;
    s.Sound = 1;
    s.MaxWnd = 0;
    s.WndAlarmTip = 1;
    s.CatchPicEnable = 0;
    s.RecordEnable = 0;
    s.ShowVideo = 0;
    s.ShowTime = 20;
    s.RecordTime = 20;
    s.CatchPicNum = 0;
    s.IgnoredSecond = 0;
    s._nBeginTime = 0;
    s._nEndTime = 86399;
    s.PTZType = 0;
    s.PTZParam = 1;
    setField(s.SoundFile, defaultSoundName(type));
    return s;
}

bool CAlarmSettingManager::loadChannel(int deviceId, int channel, Tavrin_ChannelAlarmSettings *out)
{
    out->DeviceID = deviceId;
    out->Channel = channel;
    for (int i = 0; i < TAVRIN_ALARM_SETTING_COUNT; ++i)
        out->Settings[i] = defaultSetting(i);
    QSqlQuery q;
    if (!exec(QStringLiteral("SELECT %1 FROM Alarm WHERE DeviceID = ? AND Channel = ?").arg(Columns),
              {deviceId, channel}, &q))
        return false;
    while (q.next()) {
        const int type = q.value(0).toInt();
        if (type < 0 || type >= TAVRIN_ALARM_SETTING_COUNT)
            continue;
        Tavrin_AlarmSetting &s = out->Settings[type];
        s.Type = type;
        uint8_t *flags[] = {&s.Enable, &s.Sound, &s.MaxWnd, &s.WndAlarmTip, &s.CatchPicEnable, &s.RecordEnable,
                            &s.ShowVideo};
        for (int f = 0; f < 7; ++f)
            *flags[f] = uint8_t(q.value(1 + f).toInt());
        int32_t *numbers[] = {&s.ShowTime, &s.RecordTime, &s.CatchPicNum, &s.IgnoredSecond,
                              &s._nBeginTime, &s._nEndTime, &s.PTZType, &s.PTZParam};
        for (int n = 0; n < 8; ++n)
            *numbers[n] = q.value(8 + n).toInt();
        const QString sound = q.value(16).toString();
        // Stored empty means the type's own sound.
        setField(s.SoundFile, sound.isEmpty() ? defaultSoundName(type) : sound);
    }
    return true;
}

bool CAlarmSettingManager::get(int deviceId, int channel, Tavrin_ChannelAlarmSettings *out)
{
    if (!out || !isOpen())
        return false;
    QMutexLocker lock(&m_cacheMutex);
    auto it = m_cache.constFind(ChannelKey(deviceId, channel));
    if (it == m_cache.constEnd()) {
        Tavrin_ChannelAlarmSettings loaded;
        if (!loadChannel(deviceId, channel, &loaded))
            return false;
        it = m_cache.insert(ChannelKey(deviceId, channel), loaded);
    }
    *out = *it;
    return true;
}

bool CAlarmSettingManager::set(int deviceId, int channel, const Tavrin_ChannelAlarmSettings &settings)
{
    if (!isOpen())
        return false;
    Tavrin_ChannelAlarmSettings stored = settings;
    stored.DeviceID = deviceId;
    stored.Channel = channel;
    const bool ok = transaction([&] {
        for (int type = 0; type < TAVRIN_ALARM_SETTING_COUNT; ++type) {
            Tavrin_AlarmSetting &s = stored.Settings[type];
            s.Type = type; // entry i is type i, whatever the caller left in it
            const QString sound = fieldText(s.SoundFile);
            // Empty, never NULL: the column reads "" for the type's own sound.
            const QString storedSound = sound.isEmpty() || sound == defaultSoundName(type) ? QStringLiteral("") : sound;
            if (!exec(QStringLiteral("INSERT OR REPLACE INTO Alarm(DeviceID, Channel, %1)"
                                     " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(Columns),
                      {deviceId, channel, type, int(s.Enable), int(s.Sound), int(s.MaxWnd), int(s.WndAlarmTip),
                       int(s.CatchPicEnable), int(s.RecordEnable), int(s.ShowVideo), s.ShowTime, s.RecordTime,
                       s.CatchPicNum, s.IgnoredSecond, s._nBeginTime, s._nEndTime, s.PTZType, s.PTZParam,
                       storedSound}))
                return false;
        }
        return true;
    });
    if (!ok)
        return false;
    // The cache answers what a reload from the file would answer.
    for (int type = 0; type < TAVRIN_ALARM_SETTING_COUNT; ++type) {
        Tavrin_AlarmSetting &s = stored.Settings[type];
        s.Reserved11 = 0;
        s.Reserved36 = 0;
        setField(s.SoundFile, fieldText(s.SoundFile).isEmpty() ? defaultSoundName(type) : fieldText(s.SoundFile));
    }
    QMutexLocker lock(&m_cacheMutex);
    m_cache.insert(ChannelKey(deviceId, channel), stored);
    return true;
}

} // namespace tavrin
