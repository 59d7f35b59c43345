#pragma once

#include "CConfigPageBase.h"

class CMyIpAddrEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The "3G" tab: the device's mobile dial-up link (command 18,
// NET_3G_CONFIG_INFO of 464 bytes): on or off, network type, access point,
// dial number, user and password, and the link's address, display only.
class CNet3GConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 18;
    static constexpr int kRecordSize = 464;

    explicit CNet3GConfig(QWidget *parent);

    QCheckBox *checkBoxEnableWireless = nullptr;
    QComboBox *comboBoxWirelessType = nullptr;
    QLineEdit *lineEditWirelessAP = nullptr;
    QLineEdit *lineEditWirelessDialNum = nullptr;
    QLineEdit *lineEditUserName = nullptr;
    QLineEdit *lineEditPassWord = nullptr;
    CMyIpAddrEdit *lineEditIPAddress = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onstateChanged(int state);

private:
    void createWidgets();
    void createLayout();
    void enableLinkBoxes(bool enabled);

    QLabel *labelWirelessType = nullptr;
    QLabel *labelWirelessAP = nullptr;
    QLabel *labelWirelessDialNum = nullptr;
    QLabel *labelUserName = nullptr;
    QLabel *labelPassWord = nullptr;
    QLabel *label_8 = nullptr;
    QLabel *labelIPAddress = nullptr;
    char *m_record = nullptr;
};
