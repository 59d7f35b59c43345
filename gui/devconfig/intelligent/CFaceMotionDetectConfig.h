#pragma once

#include "CConfigPageBase.h"

class AlarmLinkageBlock;

// The face-motion detection alarm of one channel: armed or not, its weekly
// period, the channels it tours, a PTZ action per channel and the action
// switches (command 344, FACEMOTION_CHECK_ALARM_CONFIG_INFO, 2596 bytes, the
// linkage area at 40). It carries no detection parameters, nor alarm-out,
// record or snapshot lists: those bytes go back as the device sent them.
class CFaceMotionDetectConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 344;
    static constexpr int kRecordSize = 2596;
    static constexpr int kAreaOffset = 40;

    explicit CFaceMotionDetectConfig(QWidget *parent);

    AlarmLinkageBlock *linkage() const { return m_linkage; }

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;

private:
    void createLayout();
    void keepButtonsByRead();

    AlarmLinkageBlock *m_linkage = nullptr;
    char *m_record = nullptr;
    bool m_readOk = false;
};
