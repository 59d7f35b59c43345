#pragma once

#include "CConfigPageBase.h"

class QCheckBox;
class QLabel;

// The "Default" page: the operator ticks groups of device settings and the
// device restores them to their factory defaults (command 40,
// RESUME_DEFAULT_INFO, 14 bytes). A read tells which optional groups the
// device offers and clears every tick; Apply and OK send the request at once.
class CResumeDefaultConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 40;
    static constexpr int kRecordSize = 14;

    explicit CResumeDefaultConfig(QWidget *parent);

    QCheckBox *checkBoxAllDefault = nullptr;
    QCheckBox *checkBoxGeneralConfig = nullptr;
    QCheckBox *checkBoxEncodeConfig = nullptr;
    QCheckBox *checkBoxRecordConfig = nullptr;
    QCheckBox *checkBoxAlarmConfig = nullptr;
    QCheckBox *checkBoxNetCommonConfig = nullptr;
    QCheckBox *checkBoxNetService = nullptr;
    QCheckBox *checkBoxDisplayConfig = nullptr;
    QCheckBox *checkBoxUserManager = nullptr;
    QCheckBox *checkBoxCommConfig = nullptr;
    QCheckBox *checkBoxCameraPara = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onStateChangedAllDefault(bool checked);
    void onStateChangedGeneralConfig(int state);
    void onStateChangedEncodeConfig(int state);
    void onStateChangedRecordConfig(int state);
    void onStateChangedAlarmConfig(int state);
    void onStateChangedNetCommonConfig(int state);
    void onStateChangedNetService(int state);
    void onStateChangedDisplayConfig(int state);
    void onStateChangedUserManager(int state);
    void onStateChangedCommConfig(int state);
    void onStateChangedCameraPara(int state);

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    void applyAllDefaultRule(int state);

    QLabel *label = nullptr;
    char *m_record = nullptr;
};
