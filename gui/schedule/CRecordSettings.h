#pragma once

#include "CDropWidget.h"
#include "TavrinTypes.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <map>

class CLoadingWidget;
class CMyThread;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class QToolButton;

// "Record Settings": the local recording plan of each live-view window
// (records or not, the daily span, the days) and the core library's
// recording settings (disk space kept free, file length, overwrite, the
// disks). Stores run on a worker behind the busy overlay; "Success!" only
// when the library took every plan and the settings.
class CRecordSettings : public CDropWidget
{
    Q_OBJECT
public:
    static constexpr int kAllKey = -1;
    static constexpr int kWindows = 256;

    explicit CRecordSettings(QWidget *parent);
    ~CRecordSettings() override;

    QComboBox *windowList() const { return m_windows; }
    QCheckBox *enableBox() const { return m_enable; }
    QTimeEdit *startEdit() const { return m_start; }
    QTimeEdit *endEdit() const { return m_end; }
    QSpinBox *leaveSpaceBox() const { return m_leaveSpace; }
    QSpinBox *packageTimeBox() const { return m_packageTime; }
    QLabel *leaveSpaceRange() const { return m_leaveSpaceRange; }
    QLabel *packageTimeRange() const { return m_packageTimeRange; }
    QRadioButton *overwriteButton() const { return m_overwrite; }
    QRadioButton *stopButton() const { return m_stop; }
    QCheckBox *diskBox(const QString &path) const { return m_disks.value(path); }
    QToolButton *applyButton() const { return m_apply; }
    QToolButton *defaultButton() const { return m_default; }
    bool isStoring() const { return m_storing; }

signals:
    void SaveSucess();
    // text: what failed and why, for the operator.
    void saveFailed(const QString &text);
    void enableAllWindows(bool on);

public slots:
    void onCurrentWindow(int index);
    void onApply();
    void onDefault();
    void onCheckEveryDay(int state);
    void onSaveSucess();
    void onSaveFailed(const QString &text);
    void onEnableAllWindow(bool on);

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class Mode { Apply, RestoreDefaults };
    // What a store takes from the form, read in the GUI thread.
    struct FormValues
    {
        int key = 0;
        int begin = 0;
        int end = 0;
        bool enable = false;
        bool everyDay = true;
        bool days[7] = {};
        RecordSettingsInfo settings;
    };

    void createForm();
    QWidget *createStorageGroup();
    QWidget *createRecordGroup();
    QWidget *createHiddenPlanGroup();
    void readRanges();
    void buildDiskList();
    void loadStorageSettings();
    void fillWindowList();
    Tavrin_WindowPlanInfo &entry(int key);
    void showEntry(const Tavrin_WindowPlanInfo &plan);
    bool checkDisks(int leaveSpace, QStringList *disks) const;
    void startStore(Mode mode);
    static void runStore(intptr_t page);
    static QString lastStoreFailure();
    bool applyStore();
    bool restoreDefaultsStore();
    bool sendEditedPlans(int key);
    bool sendLoadedPlans();

    CLoadingWidget *m_body = nullptr;
    QGridLayout *m_diskGrid = nullptr;
    QMap<QString, QCheckBox *> m_disks;
    QSpinBox *m_leaveSpace = nullptr;
    QSpinBox *m_packageTime = nullptr;
    QLabel *m_leaveSpaceRange = nullptr;
    QLabel *m_packageTimeRange = nullptr;
    QRadioButton *m_stop = nullptr;
    QRadioButton *m_overwrite = nullptr;
    QComboBox *m_windows = nullptr;
    QCheckBox *m_enable = nullptr;
    QTimeEdit *m_start = nullptr;
    QTimeEdit *m_end = nullptr;
    QWidget *m_planGroup = nullptr;
    QCheckBox *m_everyDay = nullptr;
    QWidget *m_dayFrame = nullptr;
    QList<QCheckBox *> m_days;
    QToolButton *m_apply = nullptr;
    QToolButton *m_default = nullptr;

    std::map<int, Tavrin_WindowPlanInfo> m_plans;
    int m_currentKey = 0;
    CMyThread *m_worker = nullptr;
    Mode m_mode = Mode::Apply;
    FormValues m_values;
    std::atomic<bool> m_storing{false};
};
