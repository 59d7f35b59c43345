#pragma once

#include "CDropWidget.h"
#include "CStopFlag.h"

#include <cstdint>

class CChronotabDeviceSetWidget;
class CChronotabDiskSetWidget;
class CChronotabTimeSetWidget;
class CChronotabVersionWidget;
class CMyThread;
class QLabel;
class QTabWidget;
class QToolButton;

// "Record Plan": Bastrel's control panel for Chronotab. It starts Chronotab
// for the logged-in user, asks it to quit, shows its run status as
// Chronotab/RunStatus of the global config.ini says, and hosts the sub-pages
// on which the schedule is edited. While Chronotab runs the editing
// sub-pages are disabled, so the schedule changes only while it is stopped.
//
// A poll thread reads the key from the file on every pass and reports it
// through two signals that reach the page queued in the GUI thread.
class CChronotabWidget : public CDropWidget
{
    Q_OBJECT
public:
    // Chronotab/RunStatus: 0 not started, 7 Bastrel's quit request; every
    // other value counts as running.
    static constexpr int kQuitRequest = 7;
    static constexpr int kPollIntervalMs = 50;

    explicit CChronotabWidget(QWidget *parent);
    ~CChronotabWidget() override;

    static QString runStatusText(int runStatus);
    static QString recordStatusText(int recordStatus);

    bool isRunning() const { return m_running; }
    QString runText() const;
    QTabWidget *tabWidget() const { return m_tabs; }
    QToolButton *runButton() const { return m_runButton; }
    CChronotabDeviceSetWidget *deviceSetPage() const { return m_deviceSet; }
    CChronotabDiskSetWidget *diskSetPage() const { return m_diskSet; }
    CChronotabTimeSetWidget *timeSetPage() const { return m_timeSet; }
    CChronotabVersionWidget *versionPage() const { return m_version; }
    // The process the last start launched; -1 before any.
    qint64 startedProcessId() const { return m_startedPid; }

signals:
    void setRecordText(const QString &text);
    void setRunText(const QString &text);
    void setRunStatusStyle(bool running);
    void setRecordStatus(int recordStatus, int runStatus);

public slots:
    void onSetRunStatus();
    void onSetRunStatusStyle(bool running);
    void onSetWidgetEnableAndVisible(bool running);
    void onSetRecordStatus(int recordStatus, int runStatus);

private:
    void createWidgets();
    QWidget *createStatusRow();
    void connectSignals();
    void applyButtonStyle(const QString &normal, const QString &hover, const QString &unchecked,
                          const QString &checked);
    bool startChronotab();
    bool requestQuit();
    static void pollRunStatus(intptr_t page);

    CMyThread *m_poll = nullptr;
    CStopFlag m_stop;
    QTabWidget *m_tabs = nullptr;
    CChronotabDeviceSetWidget *m_deviceSet = nullptr;
    CChronotabDiskSetWidget *m_diskSet = nullptr;
    CChronotabTimeSetWidget *m_timeSet = nullptr;
    CChronotabVersionWidget *m_version = nullptr;
    QLabel *m_recordLabel = nullptr;
    QLabel *m_runLabel = nullptr;
    QToolButton *m_runButton = nullptr;
    bool m_running = false;
    qint64 m_startedPid = -1;
};
