#pragma once

#include "CSqliteStore.h"
#include "CStopFlag.h"
#include "CThread.h"
#include "TavrinTypes.h"

#include <QHash>
#include <QMutex>
#include <QPair>
#include <array>
#include <atomic>

namespace tavrin {

// chronotab.db of the logged-in user: the 36 plan-device slotTable of
// Chronotab's schedule and the week plan of every scheduled channel, with
// their caches.
//
// Bastrel's and Chronotab's library instances share the file and tell each
// other about changes through Chronotab/ChronotabType in the global
// config.ini: 1 after a plan-device change, 3 after a week-plan change; the
// instance that reloads writes 4, then 0. Next to it,
// Chronotab/ChronotabTypeWriter names the instance that raised the flag, so
// an instance never takes its own notice for the other's.
class CChronotabManager : public CSqliteStore
{
public:
    static constexpr int SlotCount = TAVRIN_CHRONOTAB_SLOTS;
    static constexpr int DayCount = 7;
    static constexpr int PollIntervalMs = 1000;
    enum ChangeFlag { FlagNone = 0, FlagDevices = 1, FlagTimes = 3, FlagReloading = 4 };

    static CChronotabManager *Instance();
    static void UnInstance();

    CChronotabManager();
    ~CChronotabManager() override;

    // Opens <userDir>/chronotab.db and fills the caches.
    bool open(const QString &userDir);
    void close();
    // Reads both caches again from the file.
    bool reload();

    // Plan-device slotTable
    int addDevice(const Tavrin_ChronotabDeviceInfo &record);    // 1, or 0 when the store fails
    // Copies the used slotTable (DeviceID above 0) in slot order; at most
    // min(maxCount, 36) when maxCount is positive, else at most 36.
    int getAllDevices(Tavrin_ChronotabDeviceInfo *out, int maxCount) const;
    Tavrin_ChronotabDeviceInfo slot(int id) const;               // empty slot when unused or out of range
    static Tavrin_ChronotabDeviceInfo emptySlot(int id);

    // Week plans
    int addTime(const Tavrin_ChronotabTimeInfo &plan);          // 1
    int removeTime(int deviceId, int channel);                   // 1
    // True when rows of the channel are stored; fills DeviceID, Channel and the stored days only.
    bool getTime(int deviceId, int channel, Tavrin_ChronotabTimeInfo *out) const;

    // Context queries: the channel's slot number (0 when none), and whether
    // its slot's state value (StreamType) is positive.
    int isChannelScheduled(int deviceId, int channel) const;
    bool isChannelPlanActive(int deviceId, int channel) const;

    // Change flag. configPath defaults to the global config.ini.
    void setConfigPath(const QString &path);
    QString writerTag() const { return m_writerTag; }
    // One look at the flag: reloads when the other instance raised it; true then.
    bool pollChangeFlag();
    // Polls every PollIntervalMs of Clock::instance() time on a thread of its own.
    void startWatcher();
    void stopWatcher();

private:
    explicit CChronotabManager(int serial);

    using ChannelKey = QPair<int, int>;
    struct StoredPlan
    {
        Tavrin_ChronotabTimeInfo plan;
        quint8 storedDays = 0;      // bit d: day d has a row
    };

    bool loadDevices(std::array<Tavrin_ChronotabDeviceInfo, SlotCount> *slotTable);
    bool loadTimes(QHash<ChannelKey, StoredPlan> *plans);
    bool writeDeviceRow(const Tavrin_ChronotabDeviceInfo &record);
    bool writeDayRow(const Tavrin_ChronotabTimeInfo &plan, int day);
    void raiseChangeFlag(int flag);
    QString configPath() const;
    void watcherLoop();

    mutable QMutex m_cacheMutex;
    std::array<Tavrin_ChronotabDeviceInfo, SlotCount> m_slots;
    QHash<ChannelKey, StoredPlan> m_plans;

    mutable QMutex m_flagMutex;
    QString m_configPath;
    const QString m_writerTag;

    CThread *m_watcher = nullptr;
    CStopFlag m_stopWatcher;
};

} // namespace tavrin
