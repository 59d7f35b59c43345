#pragma once

#include "CLprRecordTab.h"
#include "SetwrightRecords.h"

class QComboBox;
class QLineEdit;
class QToolButton;

// "Entry Exit Set": whether the camera watches an entrance or an exit, and
// its name (LPREntryExitSetConfig).
class CLPREntryExitSetWidget : public CLprRecordTab
{
    Q_OBJECT
public:
    explicit CLPREntryExitSetWidget(QWidget *parent);

    const LPREntryExitSetConfig &record() const { return m_record; }

public slots:
    void onBtnApply();
    void onUpdateGetEntryExitSetConfig(long device, int channel, int function, int result, QByteArray record);
    void onUpdateSetEntryExitSetConfig(long device, int channel, int function, int result);

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    void configToUi();
    void uiToConfig();

    LPREntryExitSetConfig m_record{};
    QComboBox *m_cameraMode;
    QLineEdit *m_cameraName;
    QToolButton *m_apply;
};
