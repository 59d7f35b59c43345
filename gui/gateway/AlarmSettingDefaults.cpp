#include "AlarmSettingDefaults.h"

namespace {
constexpr int DefaultSeconds = 20;       // shown and recorded this long
constexpr int DefaultIgnoredSeconds = 5; // repeats of one alarm this close are one alarm
constexpr int LastSecondOfDay = 86399;
} // namespace

Tavrin_AlarmSetting AlarmSettingDefaults::setting(int type)
{
    Tavrin_AlarmSetting entry;
    entry.Type = type;
    entry.Sound = 1;
    entry.ShowTime = DefaultSeconds;
    entry.RecordTime = DefaultSeconds;
    entry.IgnoredSecond = DefaultIgnoredSeconds;
    entry._nBeginTime = 0;
    entry._nEndTime = LastSecondOfDay;
    return entry;
}

Tavrin_ChannelAlarmSettings AlarmSettingDefaults::channel()
{
    Tavrin_ChannelAlarmSettings settings;
    for (int type = 0; type < TAVRIN_ALARM_SETTING_COUNT; ++type)
        settings.Settings[type] = setting(type);
    return settings;
}
