#pragma once

#include "CLprRecordTab.h"
#include "SetwrightRecords.h"

class QCheckBox;
class QToolButton;

// "Auto Control Gate": whether the camera opens the gate by itself at the
// entrance and at the exit (LPRAutoControlGateConfig).
class CLPRAutoConrolGateWidget : public CLprRecordTab
{
    Q_OBJECT
public:
    explicit CLPRAutoConrolGateWidget(QWidget *parent);

    const LPRAutoControlGateConfig &record() const { return m_record; }

public slots:
    void onBtnApply();
    void onUpdateGetAutoControlGateConfig(long device, int channel, int function, int result, QByteArray record);
    void onUpdateSetAutoControlGateConfig(long device, int channel, int function, int result);

private:
    void createLayout();
    void connectSignals();

    LPRAutoControlGateConfig m_record{};
    QCheckBox *m_entryEnable;
    QCheckBox *m_exitEnable;
    QToolButton *m_apply;
};
