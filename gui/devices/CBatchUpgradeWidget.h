#pragma once

#include "CDropWidget.h"

#include <QList>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItem;
class QTableView;
class QToolButton;

// The batch firmware upgrade page: one firmware file, the devices checked in
// the upgrade list (model 11), optionally narrowed to one group, and one job
// that the core library runs device after device. Each device's steps come
// back through the gateway and are written into its row.
class CBatchUpgradeWidget : public CDropWidget
{
    Q_OBJECT
public:
    static constexpr int MaxPathLength = 256;
    static constexpr int IdBufferSize = 1024;
    static constexpr int MaxGroups = 128;
    // Upgrade steps the library reports.
    enum Step { StepFailed = 0, StepSuccess = 1, StepStart = 2, StepDownloading = 3, StepSendData = 4, StepUpgrading = 5 };
    enum Column { ColumnCheck = 0, ColumnProgress = 5, ColumnResult = 6 };

    explicit CBatchUpgradeWidget(QWidget *parent);
    ~CBatchUpgradeWidget() override;

    // Asks for the firmware file; the standard open-file dialog unless a test
    // puts its own chooser in (an empty answer is a cancelled dialog).
    using FileChooser = std::function<QString(QWidget *parent, const QString &caption, const QString &folder,
                                              const QString &filter)>;
    static void setFileChooser(FileChooser chooser);

    QLineEdit *pathEdit() const { return lineEditUpgradeFilePath; }
    QToolButton *upgradeButton() const { return toolButtonUpgrade; }
    QToolButton *browseButton() const { return toolButtonBroswe; }
    QCheckBox *selectAllBox() const { return checkBoxSelectAll; }
    QComboBox *groupBox() const { return comboBoxGroup; }
    QTableView *tableView() const { return tableViewDeviceUpgrade; }
    const QList<int> &upgradeDeviceIds() const { return m_deviceIds; }

public slots:
    void onBtnUpgradeFileBroswe();
    void onBtnUpgrade();
    void onComboBoxGroupCurrentIndexChanged(int index);
    void onSelectAllChanged(int state);
    void onSelectAllIPCChanged(int state);
    void onSelectAllDVRChanged(int state);
    void onSelectAllNVRChanged(int state);
    void onUpdateDeviceBatchUpgradeProgress(long device, long handle, int kind, int percent, int step, int code);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void setupTable();
    void connectSignals();
    void refreshGroups();
    // Unchecks every select-all box but the one given.
    void keepOnlyChecked(QCheckBox *kept);
    void onTypeBoxChanged(QCheckBox *box, int state);
    void collectCheckedDevices();
    void reportFailedStart(int code);
    static QString stepText(int step);
    void showStep(QStandardItem *progress, QStandardItem *result, int step, int percent, int code);

    QLabel *label = nullptr;
    QLabel *labelUpgradeFile = nullptr;
    QLineEdit *lineEditUpgradeFilePath = nullptr;
    QToolButton *toolButtonBroswe = nullptr;
    QCheckBox *checkBoxSelectAll = nullptr;
    QComboBox *comboBoxGroup = nullptr;
    QCheckBox *checkBoxSelectAllIPC = nullptr;
    QCheckBox *checkBoxSelectAllDVR = nullptr;
    QCheckBox *checkBoxSelectAllNVR = nullptr;
    QLabel *label_2 = nullptr;
    QToolButton *toolButtonUpgrade = nullptr;
    QTableView *tableViewDeviceUpgrade = nullptr;

    bool m_reentry = true;     // off while a select-all handler changes check boxes
    QList<int> m_deviceIds;    // the devices of the last upgrade
    std::vector<int> m_idBuffer; // the IDs handed to the core library
};
