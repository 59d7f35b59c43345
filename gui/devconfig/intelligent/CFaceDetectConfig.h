#pragma once

#include "CAreaAlarmPage.h"
#include "SetwrightRecords.h"

class CFaceDetectSelectAreaConfig;

// The face-detection alarm of one channel: armed or not, the detection area
// dragged over a picture of the channel, the interval, the weekly period and
// what the alarm sets off (command 74, FACE_CHECK_ALARM_CONFIG_INFO, 2596
// bytes): the area at 24-39, the linkage area at 40 with the interval at its
// byte 644 (record byte 684).
class CFaceDetectConfig : public CAreaAlarmPage
{
    Q_OBJECT
public:
    static constexpr int kCommand = 74;
    static constexpr int kRecordSize = 2596;
    static constexpr int kAreaOffset = 40;
    static constexpr int kDetectArea = FACE_DETECT_AREA_OFFSET;

    explicit CFaceDetectConfig(QWidget *parent);

    CFaceDetectSelectAreaConfig *areaDialog() const { return m_areaDialog; }

protected:
    void loadAreaDialog(const QString &picturePath) override;
    void takeAreaDialog() override;

private:
    CFaceDetectSelectAreaConfig *m_areaDialog;
};
