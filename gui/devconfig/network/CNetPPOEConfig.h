#pragma once

#include "CConfigPageBase.h"

class CMyIpAddrEdit;
class QCheckBox;
class QLabel;
class QLineEdit;

// The "PPPoE" tab: dial-up on or off with its user name and password, and
// the address the link holds, display only (command 11,
// NET_PPPOE_CONFIG_INFO of 212 bytes).
class CNetPPOEConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 11;
    static constexpr int kRecordSize = 212;

    explicit CNetPPOEConfig(QWidget *parent);

    QCheckBox *checkBoxEnable = nullptr;
    QLineEdit *lineEditUserName = nullptr;
    QLineEdit *lineEditPassword = nullptr;
    CMyIpAddrEdit *lineEditIP = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onCheckEnabledChanged(int state);

private:
    void createWidgets();
    void createLayout();

    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_3 = nullptr;
    char *m_record = nullptr;
};
