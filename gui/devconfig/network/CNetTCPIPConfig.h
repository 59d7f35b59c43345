#pragma once

#include "CConfigPageBase.h"

class CMyIpAddrEdit;
class QCheckBox;
class QComboBox;
class QIntValidator;
class QLabel;
class QLineEdit;

// The "TCP/IP" tab: the device's wired IPv4 settings, its service ports, a
// few switches and the transmission policy (command 2, the common network
// record NET_CONFIG_INFO of 3024 bytes). Addresses, the mask, the subnet
// and the ports are checked before anything is sent.
class CNetTCPIPConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 2;
    static constexpr int kRecordSize = 3024;

    explicit CNetTCPIPConfig(QWidget *parent);

    QComboBox *comboBoxInterfaces = nullptr;
    QCheckBox *checkBoxEnableDHCP = nullptr;
    QCheckBox *checkBoxEnableADAP = nullptr;
    CMyIpAddrEdit *lineEditIP = nullptr;
    CMyIpAddrEdit *lineEditSubmask = nullptr;
    CMyIpAddrEdit *lineEditGateway = nullptr;
    CMyIpAddrEdit *lineEditPrimaryDNS = nullptr;
    CMyIpAddrEdit *lineEditSecDNS = nullptr;
    QLineEdit *lineEditTCPPort = nullptr;
    QLineEdit *lineEditHttpPort = nullptr;
    QLabel *labelOnvifPort = nullptr;
    QLineEdit *lineEditOnvifPort = nullptr;
    QLineEdit *lineEditMAC = nullptr;
    QCheckBox *checkBoxEnableOnvifProtect = nullptr;
    QCheckBox *checkBoxEnableHSD = nullptr;
    QComboBox *comboBoxTransPolicy = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onEnableDHCP(int state);
    void onEnableADAP(int state);
    void onTCPPortChanged(const QString &text);
    void onHttpPortChanged(const QString &text);
    void onOnvifPortChanged(const QString &text);

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    void showAddresses();
    void showPorts();
    void showPolicies();
    bool saveAddresses();
    bool saveAddress(CMyIpAddrEdit *editor, int offset, const QString &error, quint32 *address = nullptr);
    void savePorts();
    void setAddressEditorsEnabled(bool enabled);

    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *label_4 = nullptr;
    QLabel *label_5 = nullptr;
    QLabel *label_6 = nullptr;
    QLabel *label_7 = nullptr;
    QLabel *label_8 = nullptr;
    QLabel *label_9 = nullptr;
    QLabel *label_10 = nullptr;
    QIntValidator *m_portValidator = nullptr;
    char *m_record = nullptr;
};
