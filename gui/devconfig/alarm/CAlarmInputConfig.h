#pragma once

#include "CConfigPageBase.h"

class AlarmLinkageBlock;
class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

// How the device reacts to the alarm input of the bound channel: armed or
// not, contact type, weekly period and the alarm linkage (command 50,
// ALARM_IN_CONFIG_INFO, 166692 bytes). A recorder's channel may have a local
// input (its own terminal) and, on an IP channel, the camera's input: the
// record holds 64 IPC blocks at 28 + 2564 k and the local block at 164124,
// each an enable byte, a contact type and a linkage area at +8.
class CAlarmInputConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 50;
    static constexpr int kRecordSize = 166692;
    static constexpr int kIpcBlocks = 28;
    static constexpr int kBlockSize = 2564;
    static constexpr int kMaxIpcInputs = 64;
    static constexpr int kLocalBlock = kIpcBlocks + kMaxIpcInputs * kBlockSize; // 164124
    static constexpr int kLinkageInBlock = 8;

    explicit CAlarmInputConfig(QWidget *parent);

    AlarmLinkageBlock *linkage() const { return m_linkage; }
    // The block that the controls show and a save writes; -1 for none.
    int shownBlock() const;

    QLabel *labelAlarmType = nullptr;
    QComboBox *comboBoxAlarmType = nullptr;
    QCheckBox *checkBoxEnable = nullptr;
    QLabel *labelType = nullptr;
    QComboBox *comboBoxType = nullptr;
    QLabel *labelPeriod = nullptr;
    QToolButton *toolButtoPeriodSetting = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onBtnPeriodSetting();
    void onEnableCheckStatusChanged(int state);
    void onAlarmTypeSelected(int index);
    void onGetAlarmPeriod();

private:
    enum InputKind { Local = 0, Ipc = 1 };

    void createWidgets();
    void createLayout();
    void connectSignals();
    void offerInputs(int channel);
    void showBlock(InputKind kind, bool withShowMessageRule);
    int blockOffset(InputKind kind) const;
    bool storeBlock(InputKind kind);

    AlarmLinkageBlock *m_linkage = nullptr;
    char *m_record = nullptr;
    bool m_local = false;
    bool m_ipc = false;
    int m_ipcIndex = 0;
    int m_kind = Local;
};
