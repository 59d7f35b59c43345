#pragma once

#include "CConfigPageBase.h"
#include "NetRecordFields.h"

class QCheckBox;
class QLineEdit;

// The "PhoneMultiMsg" tab: the multimedia messages (MMS) the device sends on
// an alarm, to up to three phone numbers, through the operator's MMS gateway
// and MMS centre, each given by domain and port (command 27,
// NET_MMS_CONFIG_INFO of 140 bytes). Texts may fill their fields with no
// terminator.
class CNetPhoneMultiMediaMsgConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 27;
    static constexpr int kRecordSize = 140;

    explicit CNetPhoneMultiMediaMsgConfig(QWidget *parent);

    QCheckBox *checkBoxEnable = nullptr;
    QLineEdit *lineEditPhoneNum1 = nullptr;
    QLineEdit *lineEditPhoneNum2 = nullptr;
    QLineEdit *lineEditPhoneNum3 = nullptr;
    QLineEdit *lineEditGateWayDomain = nullptr;
    QLineEdit *lineEditGateWayPort = nullptr;
    QLineEdit *lineEditMmscDomain = nullptr;
    QLineEdit *lineEditMmscPort = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onStateChanged(int state);

private:
    void createForm();
    QList<NetRecordFields::Field> fields() const;
    QList<QLineEdit *> edits() const;

    char *m_record = nullptr;
};
