#pragma once

#include "CConfigPageBase.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QRadioButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QTimeEdit;
class QToolButton;

// The timed snapshots of the bound channel: command 252, SNAPSCHDULE_CONFIG
// (591112 bytes, a block per channel and the device-wide Breviary flag).
// Snapshots at intervals (e-mail, FTP, storage), at up to 256 time points
// of the day with their own targets, or none. Only the bound channel's
// block and the flag change; the rest goes back as it came.
class CSnapScheduleConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 252;
    static constexpr int kRecordSize = 591112;

    explicit CSnapScheduleConfig(QWidget *parent);

    QCheckBox *checkBoxBreviary = nullptr;
    QRadioButton *radioButtonInterval = nullptr;
    QRadioButton *radioButtonUploading = nullptr;
    QRadioButton *radioButtonClose = nullptr;
    QFrame *IntervalFrame = nullptr;
    QCheckBox *checkBoxInEmail = nullptr;
    QCheckBox *checkBoxInFtp = nullptr;
    QCheckBox *checkBoxInStorage = nullptr;
    QSpinBox *lineEditEmail = nullptr;
    QSpinBox *lineEditFtp = nullptr;
    QSpinBox *lineEditStorage = nullptr;
    QFrame *UploadFrame = nullptr;
    QCheckBox *checkBoxUpEmail = nullptr;
    QCheckBox *checkBoxUpFtp = nullptr;
    QCheckBox *checkBoxUpStorage = nullptr;
    QTimeEdit *timeEdit = nullptr;
    QToolButton *btnAdd = nullptr;
    QToolButton *btnDelete = nullptr;
    QTableView *tableView = nullptr;
    QStandardItemModel *model() const { return m_model; }
    int currentMode() const { return m_currentMode; }

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void on_groupButton_clicked(int id);
    void on_checkBoxInEmail_stateChanged(int state);
    void on_checkBoxInFtp_stateChanged(int state);
    void on_checkBoxInStorage_stateChanged(int state);
    void on_btnAdd_clicked();
    void on_btnDelete_clicked();

private:
    void createWidgets();
    QFrame *createIntervalFrame();
    QFrame *createUploadFrame();
    void createTable();
    void createLayout();
    void connectSignals();
    void fillIntervals(int block);
    void fillPoints(int block);
    void savePoints(int block);
    void appendPoint(const QString &time, bool email, bool ftp, bool storage);
    void sortAndRenumber();
    // The bound channel's block; -1 when the channel has none.
    int boundBlock() const;

    char *m_record = nullptr;
    QStandardItemModel *m_model = nullptr;
    QButtonGroup *m_modeGroup = nullptr;
    int m_currentMode = 2;
};
