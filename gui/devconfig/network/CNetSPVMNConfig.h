#pragma once

#include "CConfigPageBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The "SPVMN" tab: the device's registration with a video-network platform
// over SIP (command 32, NET_SPVMN_CONFIG_INFO of 9064 bytes): the server, the
// device's number and password, ports, validity and heartbeat, then a serial
// number and alarm level for each of 64 channel slots and 64 alarm-input
// slots, one slot shown at a time ("All" writes every slot on save).
class CNetSPVMNConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 32;
    static constexpr int kRecordSize = 9064;
    static constexpr int kSlots = 64;
    static constexpr int kSipAbility = 90;

    explicit CNetSPVMNConfig(QWidget *parent);

    QCheckBox *checkBoxEnable = nullptr;
    QLineEdit *lineEditSerSerialNo = nullptr;
    QLineEdit *lineEditSerDNS = nullptr;
    QLineEdit *lineEditSerIP = nullptr;
    QLineEdit *lineEditSerPort = nullptr;
    QLineEdit *lineEditDevNo = nullptr;
    QLineEdit *lineEditRegPasswd = nullptr;
    QLineEdit *lineEditLocalSer = nullptr;
    QLineEdit *lineEditEffect = nullptr;
    QLineEdit *lineEditHeartBeat = nullptr;
    QLineEdit *lineEditSip = nullptr;
    QComboBox *comboBoxChannel = nullptr;
    QLineEdit *lineEditChanSerialNo = nullptr;
    QLineEdit *lineEditChannelAlarmLevel = nullptr;
    QComboBox *comboBoxAlarm = nullptr;
    QLineEdit *lineEditAlarmSerialNo = nullptr;
    QLineEdit *lineEditAlarmLevel = nullptr;
    QLabel *labelSip = nullptr;
    QLabel *labelAlarm = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onCheckEnabledChanged(int state);
    void onChangeCurrentIndexChannel(int index);
    void onChangeCurrentIndexAlarm(int index);

private:
    // One of the two slot lists: where its texts and levels lie, its boxes,
    // the slot they show and how many slots the device has.
    struct SlotList
    {
        int textOffset;
        int levelOffset;
        QComboBox *list;
        QLineEdit *serial;
        QLineEdit *level;
        int shown;
        int count;
    };

    void createWidgets();
    void createLayout();
    QLineEdit *box(const char *name);
    void fillSingleBoxes();
    void saveSingleBoxes();
    void showSlot(SlotList &side, int slot);
    void storeSlot(const SlotList &side, int slot);
    void refill(SlotList &side, int count);
    void switchSlot(SlotList &side, int index);
    void saveSlots(const SlotList &side);
    quint16 uint16At(int offset) const;
    void setUint16At(int offset, int value);

    QLabel *labelSerSerialNo = nullptr;
    QLabel *labelSerDNS = nullptr;
    QLabel *labelSerIP = nullptr;
    QLabel *labelSerPort = nullptr;
    QLabel *labelDevNo = nullptr;
    QLabel *labelRegPasswd = nullptr;
    QLabel *labelLocalSer = nullptr;
    QLabel *labelRegEffect = nullptr;
    QLabel *labelHeartBeat = nullptr;
    QLabel *label_16 = nullptr;
    QLabel *labelChannel = nullptr;
    QLabel *labelChanSerialNo = nullptr;
    QLabel *labelChannelAlarmLevel = nullptr;
    QLabel *labelAlarmSerialNo = nullptr;
    QLabel *labelAlarmLevel = nullptr;
    SlotList m_channels{};
    SlotList m_alarms{};
    bool m_filling = false;
    char *m_record = nullptr;
};
