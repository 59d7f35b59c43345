#pragma once

#include "CConfigPageBase.h"

#include <QList>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;

// The working mode of each alarm output, "Auto", "Manual" or "Closed", one
// column per output (at most eight), with a read-only status row and an
// "All" column that puts every output into one mode (command 51,
// ALARM_OUT_CONFIG_INFO, 528 bytes: the count at 12, then mode and status
// per output from 16).
class CAlarmOutputConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 51;
    static constexpr int kRecordSize = 528;
    static constexpr int kMaxOutputs = 8;

    enum Mode { Auto = 0, Manual = 1, Closed = 2 };

    explicit CAlarmOutputConfig(QWidget *parent);

    // Index k for output k + 1.
    QList<QRadioButton *> autoButtons, manualButtons, closedButtons;
    QList<QCheckBox *> statusBoxes;
    QList<QLabel *> columnLabels;
    QLabel *labelAll = nullptr;
    QRadioButton *radioButton0_1 = nullptr; // "All" of the Auto row
    QRadioButton *radioButton0_2 = nullptr; // of the Manual row
    QRadioButton *radioButton0_3 = nullptr; // of the Closed row

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onAutoAllToggled(bool on);
    void onManualAllToggled(bool on);
    void onCloseAllToggled(bool on);
    void onAutoBtnToggled(bool);
    void onManualBtnToggled(bool);
    void onCloseBtnToggled(bool);

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    int outputCount() const;
    void showOutput(int k);
    void setRowForAll(const QList<QRadioButton *> &row, bool on);
    void recount(const QList<QRadioButton *> &row, QRadioButton *all);

    QList<QButtonGroup *> m_groups;
    QList<QLabel *> m_rowLabels;
    char *m_record = nullptr;
};
