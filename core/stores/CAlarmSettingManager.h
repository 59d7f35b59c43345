#pragma once

#include "CSqliteStore.h"
#include "TavrinTypes.h"

#include <QHash>
#include <QMutex>
#include <QPair>

namespace tavrin {

// alarmSetting.db of the logged-in user: the reaction to each of the 11
// alarm types of every channel. A channel that was never saved answers the
// library's defaults. Channels are cached on first use.
class CAlarmSettingManager : public CSqliteStore
{
public:
    static CAlarmSettingManager *Instance();
    static void UnInstance();

    CAlarmSettingManager();

    // Opens <userDir>/alarmSetting.db and forgets the cache.
    bool open(const QString &userDir);
    void close();

    // The channel's settings (stored, or the defaults); false when the store is not open.
    bool get(int deviceId, int channel, Tavrin_ChannelAlarmSettings *out);
    // Stores and caches the settings; a sound file equal to the type's
    // default name is stored empty. False when the store fails.
    bool set(int deviceId, int channel, const Tavrin_ChannelAlarmSettings &settings);

    static Tavrin_AlarmSetting defaultSetting(int type);
    // File name of the sound each alarm type plays by default ("" when none).
    static QString defaultSoundName(int type);

private:
    using ChannelKey = QPair<int, int>;
    bool loadChannel(int deviceId, int channel, Tavrin_ChannelAlarmSettings *out);

    QMutex m_cacheMutex;
    QHash<ChannelKey, Tavrin_ChannelAlarmSettings> m_cache;
};

} // namespace tavrin
