#pragma once

#include "CConfigPageBase.h"
#include "NetRecordFields.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// The "Phone" tab: the text messages (SMS) the device sends on an alarm, to
// up to three phone numbers, and how often it sends each (command 26,
// NET_PHONE_CONFIG_INFO of 56 bytes). A number may fill its 16 bytes with no
// terminator.
class CNetPhoneConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 26;
    static constexpr int kRecordSize = 56;

    explicit CNetPhoneConfig(QWidget *parent);

    QCheckBox *checkBoxEnable = nullptr;
    QLineEdit *lineEditPhoneNum1 = nullptr;
    QLineEdit *lineEditPhoneNum2 = nullptr;
    QLineEdit *lineEditPhoneNum3 = nullptr;
    QLineEdit *lineEditSendTimes = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onStateChanged(int state);

private:
    void createWidgets();
    void createLayout();
    QList<NetRecordFields::Field> fields() const;

    QLabel *labelPhoneNum1 = nullptr;
    QLabel *labelPhoneNum2 = nullptr;
    QLabel *labelPhoneNum3 = nullptr;
    QLabel *labelSendTimes = nullptr;
    char *m_record = nullptr;
};
