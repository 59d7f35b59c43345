#pragma once

#include "CConfigPageBase.h"

class AlarmLinkageBlock;

// The video-loss alarm of one channel: armed or not, its weekly period and
// what it sets off (command 49, VIDEO_LOSS_ALARM_CONFIG_INFO, 2580 bytes).
// The page is the whole alarm linkage block and nothing else: head fields at
// bytes 0-20, the linkage area at 24. The video-detection tab page hosts it.
class CVDVideoLoss : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 49;
    static constexpr int kRecordSize = 2580;
    static constexpr int kAreaOffset = 24;

    explicit CVDVideoLoss(QWidget *parent);

    AlarmLinkageBlock *linkage() const { return m_linkage; }

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;

private:
    void createLayout();

    AlarmLinkageBlock *m_linkage = nullptr;
    char *m_record = nullptr;
};
