#pragma once

#include "CConfigPageBase.h"

#include <QPair>
#include <memory>

class AlarmLinkageBlock;
class CAlarmPeriod;
class CAreaSelect;
class CLunetAreaSelect;
class CPeaInHumanPed;
class CSetSoundPlayType;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

// Motion detection of one channel (command 47, MOTION_ALARM_CONFIG_INFO,
// 88220 bytes): on or off, sensitivity, alarm interval, the region grid
// drawn over a fresh snapshot, and on devices that offer it human detection
// with an optional drawn rule instead of the grid; around it the alarm
// linkage block (area at 168) with the alarm sound and the device's sound
// list, whose entry 550 is a custom voice recorded on the PC.
//
// The record's counts come from the device: the sound list is read up to
// its 100 entries, the rule tables only for channels 0..63, the masks for
// at most 32 rows and columns.
class CVDMotionDetect : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 47;
    static constexpr int kRecordSize = 88220;
    static constexpr int kAreaOffset = 168;
    static constexpr int kRows = 24;
    static constexpr int kColumns = 28;
    static constexpr int kEnable = 32;
    static constexpr int kSensitivity = 36;
    static constexpr int kMasks = 40;
    static constexpr int kAlarmSound = 2517;
    static constexpr int kSoundPlayType = 2716;
    static constexpr int kGridSizeFlag = 2724;
    static constexpr int kRules = 2728;
    static constexpr int kRuleSize = 1056;
    static constexpr int kAbilities = 70312;
    static constexpr int kAbilitySize = 36;
    static constexpr int kSoundCount = 72616;
    static constexpr int kSounds = 72620;
    static constexpr int kSoundEntrySize = 156;
    static constexpr int kSoundTextWidth = 152;
    static constexpr int kMaxSounds = 100;
    static constexpr int kCustomVoice = 550;

    explicit CVDMotionDetect(QWidget *parent);
    ~CVDMotionDetect() override;

    AlarmLinkageBlock *linkage() const { return m_linkage; }
    CAlarmPeriod *periodDialog() const;
    CAreaSelect *regionDialog() const { return m_regionDialog; }
    CLunetAreaSelect *humanoidRegionDialog() const { return m_humanoidDialog; }
    CPeaInHumanPed *ruleDialog() const { return m_ruleDialog; }
    CSetSoundPlayType *soundDialog() const { return m_soundDialog.get(); }

    QCheckBox *checkBoxEnable = nullptr;
    QCheckBox *checkBoxHumanoidDetect = nullptr;
    QLabel *label = nullptr;
    QComboBox *comboBoxSensitivity = nullptr;
    QLabel *labelRegion = nullptr;
    QToolButton *toolButtonRegionSetting = nullptr;
    QLabel *labelAlarmSound = nullptr;
    QComboBox *comboBoxAlarmSound = nullptr;
    QLabel *labelSoundPlayType = nullptr;
    QComboBox *comboBoxSoundPlayType = nullptr;
    QPushButton *btnSetSound = nullptr;

signals:
    void catchPicture();

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onEnableCheckStatusChanged(int state);
    void onUpdateHumanoidDetectCheckState(int state);
    void onBtnRegionSetting();
    void onUpdateCapturePic(const QString &path);
    void onAlarmSoundSelected(int index);
    void onSoundPlayTypeChanged(int index);
    void on_btnSetSound_clicked();

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    void setChildWidgetsEnabled(bool on, const QList<QWidget *> &spared = {});
    int gridRows() const;
    int gridColumns() const;
    QPair<short, short> dialogGridSize() const;
    bool ruleDrawing() const;
    // The bound channel's rule and ability in the record; null outside 0..63.
    char *channelRule() const;
    const char *channelAbility() const;
    void fillShowMessageRow();
    void fillSoundList();
    void fillHumanDetection();
    void loadDialogs();
    void storeRegion();
    void setSoundRowEnabled(bool on);

    AlarmLinkageBlock *m_linkage = nullptr;
    CAreaSelect *m_regionDialog = nullptr;
    CLunetAreaSelect *m_humanoidDialog = nullptr;
    CPeaInHumanPed *m_ruleDialog = nullptr;
    // Owned here, without a Qt parent (it is a window of its own and must
    // not follow the page's enabling); destroyed before the page's record.
    std::unique_ptr<CSetSoundPlayType> m_soundDialog;
    char *m_record = nullptr;
};
