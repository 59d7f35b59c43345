#pragma once

#include "CConfigPageBase.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class WeekPlanEditor;

// The record plan of a channel: command 37, RECORDSETTING_CONFIG (1372
// bytes). The recording mode (Auto on the weekly plan, Manual, Close), the
// file length, the pre-record time, redundancy, SD and USB recording, and
// the weekly plan with its kinds General, Detect and Alarm.
class CRecordConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 37;
    static constexpr int kRecordSize = 1372;

    explicit CRecordConfig(QWidget *parent);
    ~CRecordConfig() override;

    QCheckBox *checkBoxEnableReduce = nullptr;
    QCheckBox *checkBoxEnableSD = nullptr;
    QCheckBox *checkBoxEnableUSB = nullptr;
    QLabel *labelRecordLen = nullptr;
    QLineEdit *lineEditRecordLen = nullptr;
    QLabel *labelMinter = nullptr;
    QLabel *labelPreRecord = nullptr;
    QLineEdit *lineEditPreRecord = nullptr;
    QLabel *labelSecond = nullptr;
    WeekPlanEditor *week() const { return m_week.get(); }

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onWeekChanged(int index);
    void onModeChanged();

protected:
    bool checkControls() override;

private:
    void createWidgets();
    void createLayout();
    void connectSignals();

    char *m_record = nullptr;
    std::unique_ptr<WeekPlanEditor> m_week;
};
