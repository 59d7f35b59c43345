#pragma once

#include "TavrinTypes.h"

#include <QList>
#include <QPair>
#include <QWidget>
#include <atomic>

class CCheckCombox;
class CChronotabTimWeekDayWidget;
class CMyThread;
class QCheckBox;
class QComboBox;
class QToolButton;

// "Time Set": the week plan of one schedule channel as seven day bars; a
// day's periods are edited in the period dialog, the plan may also go to
// other schedule channels ticked in the copy-to list, and "Save" or
// "Default" store it in chronotab.db on a worker thread while the page is
// disabled. The working plan, the saved plan and the copy targets belong to
// a running job; a channel load or a list rebuild asked for meanwhile waits
// for the job's end.
class CChronotabTimeSetWidget : public QWidget
{
    Q_OBJECT
public:
    enum JobKind { JobSave = 0, JobDefault = 1 };

    explicit CChronotabTimeSetWidget(QWidget *parent);
    ~CChronotabTimeSetWidget() override;

    bool isPlanChanged() const;
    const Tavrin_ChronotabTimeInfo &workingPlan() const { return m_workingPlan; }
    const Tavrin_ChronotabTimeInfo &savedPlan() const { return m_savedPlan; }
    bool isJobRunning() const { return m_jobRunning; }

    QComboBox *channelCombo() const { return m_channelCombo; }
    CCheckCombox *copyList() const { return m_copyList; }
    QToolButton *saveButton() const { return m_save; }
    QToolButton *defaultButton() const { return m_default; }
    QToolButton *periodButton(int day) const { return m_periodButtons.at(day); }
    CChronotabTimWeekDayWidget *dayBar(int day) const { return m_dayBars.at(day); }

signals:
    void SaveSucess();
    void saveFailed();
    void enableAllWindows(bool enabled);

public slots:
    void onRecordChannelChanged(int index);
    void onPeriodSetSignalMapper(int day);
    void onBtnSave();
    void onBtnDefault();
    void onSaveSucess();
    void onSaveFailed();
    void onEnableAllWindow(bool enabled);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createForm();
    QWidget *createWeekArea();
    void connectSignals();
    void reloadChannels();
    void fillChannels(const Tavrin_ChronotabDeviceInfo *channels, int count);
    void resetPlan();
    void loadChannel(int index);
    void fillCopyList();
    void showPlan();
    void updateButtons();
    void startJob(JobKind kind);
    QList<QPair<int, int>> tickedCopyTargets() const;
    static void runJob(intptr_t page);
    bool saveJob();
    bool defaultJob();
    bool storeToTargets(bool allWritten);

    CMyThread *m_worker = nullptr;
    JobKind m_jobKind = JobSave;
    std::atomic<bool> m_jobRunning{false};
    QComboBox *m_channelCombo = nullptr;
    QToolButton *m_default = nullptr;
    QToolButton *m_save = nullptr;
    QList<QToolButton *> m_periodButtons;
    CCheckCombox *m_copyList = nullptr;
    QList<CChronotabTimWeekDayWidget *> m_dayBars;
    Tavrin_ChronotabTimeInfo m_savedPlan;
    Tavrin_ChronotabTimeInfo m_workingPlan;
    QList<Tavrin_ChronotabDeviceInfo> m_channels;
    int m_currentIndex = -1;
    bool m_channelsLoaded = false;
    // Set for a job from its start to its end.
    QList<QPair<int, int>> m_jobTargets;
    // What waits for the running job's end.
    int m_pendingIndex = -1;
    bool m_pendingReload = false;
};
