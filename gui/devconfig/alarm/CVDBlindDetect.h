#pragma once

#include "CConfigPageBase.h"

class AlarmLinkageBlock;
class QComboBox;
class QLabel;

// Camera masking of one channel (command 48, SHELTER_ALARM_CONFIG_INFO,
// 2584 bytes): whether covering the lens raises an alarm, how sensitive the
// test is (1..6 at byte 24), and the whole alarm linkage block with its
// period (head fields at 0-20, the linkage area at 28).
class CVDBlindDetect : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 48;
    static constexpr int kRecordSize = 2584;
    static constexpr int kSensitivity = 24;
    static constexpr int kAreaOffset = 28;

    explicit CVDBlindDetect(QWidget *parent);

    AlarmLinkageBlock *linkage() const { return m_linkage; }

    QLabel *label = nullptr;
    QComboBox *comboBoxSensitivity = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;

private:
    void createLayout();

    AlarmLinkageBlock *m_linkage = nullptr;
    char *m_record = nullptr;
};
