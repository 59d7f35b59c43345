#pragma once

#include "CAreaAlarmPage.h"
#include "SetwrightRecords.h"

class CLPRConfig;

// The plate-detection alarm of one channel: armed or not, the plate area,
// widths and prefix edited in "Plate Area and Config" over a picture of the
// channel, the interval, the weekly period and what the alarm sets off
// (command 72, PLATE_CHECK_ALARM_CONFIG_INFO, 2736 bytes): the plate block
// at 24-179, the linkage area at 180.
class CLPRDetectConfig : public CAreaAlarmPage
{
    Q_OBJECT
public:
    static constexpr int kCommand = 72;
    static constexpr int kRecordSize = 2736;
    static constexpr int kAreaOffset = 180;
    static constexpr int kPlateBlock = PLATE_AREA_CONFIG_OFFSET;

    explicit CLPRDetectConfig(QWidget *parent);

    CLPRConfig *plateDialog() const { return m_plateDialog; }

protected:
    void loadAreaDialog(const QString &picturePath) override;
    void takeAreaDialog() override;

private:
    CLPRConfig *m_plateDialog;
};
