#pragma once

#include "TavrinTypes.h"

#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tavrin {

// Local recording settings of the logged-in user (per-user config.ini) and
// the per-window recording plans (held here, stored in storage.db). The
// recording module reads them under mutex().
class CLocalRecordSettings
{
public:
    static CLocalRecordSettings *Instance();
    static void UnInstance();

    // Reads the recording settings from <userDir>/config.ini and the window
    // plans from the storage index (which the caller has opened for the same
    // user). The client context loads the folders itself.
    void open(const QString &userDir);
    void close();
    QString userConfigPath() const;
    // Re-reads the scheduled-recording keys (Chronotab/*).
    void load();

    QMutex *mutex() { return &m_mutex; }

    // Main program: Record/*
    void getRecordSettings(RecordSettingsInfo *out) const;
    bool setRecordSettings(const RecordSettingsInfo &in);
    QStringList recordDisks() const;

    // Scheduled-recording program: Chronotab/*
    int chronotabReserveGB() const;          // Chronotab/DiskReserveSpace, units of 1024 MB
    int chronotabPacketMinutes() const;
    bool chronotabOverwrite() const;
    int chronotabAlarmDelaySeconds() const;
    QStringList chronotabDisks() const;

    bool isReady() const;
    void setReady(bool ready);
    QString recordRoot() const;
    void setRecordRoot(const QString &root);

    // Sets a folder of the client context and saves it as Path/* of the user's config.ini.
    enum Folder { CaptureFolder, DownloadFolder, AlarmRecordFolder, RecordFolder };
    bool saveFolder(Folder which, const QString &folder);

    // Window plans: -1 none held for the window, -2 the held entry is empty, 1 copied.
    int getChronotab(int window, Tavrin_WindowPlanInfo *out) const;
    // Stores the plan unless the held entry equals it (Wnd aside).
    int setChronotab(const Tavrin_WindowPlanInfo &plan);
    QMap<int, Tavrin_WindowPlanInfo> windowPlans() const;

    // Recording decisions.
    // A window records while Enable is set, the day matches (every day with
    // bDaysWeek, else the weekday's flag) and Begin <= time <= End, or Begin
    // and End are both 0.
    static bool windowPlanAllows(const Tavrin_WindowPlanInfo &plan, const QDateTime &when);
    // A week plan allows a kind (ChronotabRecordType bit) when a period of
    // the day (Sunday = 0) with that bit holds the time: start <= t < end.
    static bool weekPlanAllows(const Tavrin_ChronotabTimeInfo &plan, const QDateTime &when, int recordTypeBit);

    // Scheduled recording
    // Starts the window's plan recording in the record root while the plan
    // allows it; stops it when the plan no longer does (also when the plan
    // was switched off) after this object started it.
    void checkWindowPlan(const Tavrin_WindowPlanInfo &plan, const QDateTime &when);
    // The operator switched the window's plan on: its recording starts now
    // (when the plan's time allows it), and a start that cannot happen is
    // answered with refuseSwitchedOnPlan. False when no plan is switched on.
    bool startSwitchedOnPlan(int window);
    bool isPlanSwitchedOn(int window) const;
    // Switches the window's plan off, so that no recording starts later by
    // itself, and tells the host why (class 3 subtype 5). Nothing when the
    // operator switched it off meanwhile.
    void refuseSwitchedOnPlan(int window, int reason);
    static constexpr int SubtypeRecordStarted = 3;
    static constexpr int SubtypeRecordRefused = 5;
    // The same for a scheduled channel of the scheduled-recording program
    // (periods with the normal-recording bit). The last argument is not used.
    void applyWeekPlan(const Tavrin_ChronotabTimeInfo &plan, const QDateTime &when, int unused = 0);

private:
    CLocalRecordSettings() = default;
    void readRecordKeys();
    void readChronotabKeys();
    static bool samePlanIgnoringWindow(const Tavrin_WindowPlanInfo &a, const Tavrin_WindowPlanInfo &b);
    // Stops the window's plan recording when this object started it.
    void stopStartedPlan(int window);

    mutable QMutex m_mutex{};
    QString m_configPath;

    int m_leaveSpace = 0;
    int m_packageTime = 30;
    bool m_isCover = false;
    QStringList m_disks;

    int m_chronotabReserve = 5;
    int m_chronotabPacketTime = 60;
    bool m_chronotabOverwrite = true;
    int m_chronotabAlarmDelay = 10;
    QStringList m_chronotabDisks;

    bool m_ready = false;
    QString m_recordRoot;
    QMap<int, Tavrin_WindowPlanInfo> m_plans;
    QSet<int> m_planWindowsStarted;        // windows whose plan recording this object started
    QSet<QString> m_planChannelsStarted;   // "%1:%2" device ID, channel
};

} // namespace tavrin
