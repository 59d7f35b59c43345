#pragma once

#include "CConfigPageBase.h"

class AlarmLinkageBlock;
class QComboBox;
class QLabel;
class QLineEdit;

// The blur (defocus) detection alarm of one channel: armed or not, its
// detection level and check frequency, its weekly period and what it sets
// off (command 73, BLUR_CHECK_ALARM_CONFIG_INFO, 2588 bytes). The record is
// the video-loss record with the two blur fields at 24 and 28, so the
// linkage area starts at 32. The intelligent-alarm tab page hosts it and
// saves it; the page's own buttons stay hidden.
class CBlurCheckAlarmConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 73;
    static constexpr int kRecordSize = 2588;
    static constexpr int kLevel = 24;
    static constexpr int kCheckFrequency = 28;
    static constexpr int kAreaOffset = 32;

    explicit CBlurCheckAlarmConfig(QWidget *parent);

    AlarmLinkageBlock *linkage() const { return m_linkage; }

    QLabel *labelLevel = nullptr;
    QLineEdit *lineEditLevel = nullptr;
    QLabel *labelCheckFrequency = nullptr;
    QLineEdit *lineEditCheckFrequency = nullptr;
    QLabel *labelChannel = nullptr;
    QComboBox *comboBoxChannel = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onStateChanged(int state);

private:
    void createWidgets();
    void createLayout();

    AlarmLinkageBlock *m_linkage = nullptr;
    char *m_record = nullptr;
};
