#pragma once

#include "CConfigPageBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The "Email" tab: whether the device sends mail, the SMTP server, its port
// and encryption, the account, sender, recipient and subject (command 5,
// NET_EMAIL_CONFIG_INFO of 716 bytes; its texts may fill their fields with
// no terminator). "Test" has the device try the settings as they stand in
// the page (command 6) without saving them; the outcome is the status text.
class CNetEmailConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 5;
    static constexpr int kTestCommand = 6;
    static constexpr int kRecordSize = 716;
    // Ability byte that offers the TLS encryption ("TSL").
    static constexpr int kTlsAbility = 97;

    explicit CNetEmailConfig(QWidget *parent);

    QCheckBox *checkBoxEnable = nullptr;
    QPushButton *pushButtonTest = nullptr;
    QLabel *labelStatus = nullptr;
    QLineEdit *lineEditSMTPServerAddr = nullptr;
    QLineEdit *lineEditSMTPPort = nullptr;
    QCheckBox *checkBoxSafeConnection = nullptr;
    QComboBox *comboBoxSSL = nullptr;
    QLineEdit *lineEditUserName = nullptr;
    QLineEdit *lineEditPassword = nullptr;
    QLineEdit *lineEditSender = nullptr;
    QLineEdit *lineEditRecipient = nullptr;
    QLineEdit *lineEditSubject = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onCheckEnabledChanged(int state);
    void onbtnTest();
    void onSSLCurrentChanged(int index);
    void onUpdateNetEmailTestResult(long device, int channel, int result);
    void onCheckSafeConnectionEnabledChanged(int state);

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    void fillEncryptions();
    void setMailFieldsEnabled(bool enabled);
    void storeControls();

    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *label_4 = nullptr;
    QLabel *label_5 = nullptr;
    QLabel *label_6 = nullptr;
    QLabel *label_7 = nullptr;
    QLabel *label_8 = nullptr;
    long m_testDevice = 0;
    int m_testChannel = 0;
    char *m_record = nullptr;
};
