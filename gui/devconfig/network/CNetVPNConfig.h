#pragma once

#include "CConfigPageBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// The "VPN" tab: the device's VPN client (command 33, NET_VPN_CONFIG_INFO of
// 212 bytes): on or off, user, password and the server, given by name and
// port or by address as the record's byte 0 says.
class CNetVPNConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 33;
    static constexpr int kRecordSize = 212;

    explicit CNetVPNConfig(QWidget *parent);

    QCheckBox *checkBoxEnable = nullptr;
    QLineEdit *lineEditUserName = nullptr;
    QLineEdit *lineEditPassword = nullptr;
    QLineEdit *lineEditServerName = nullptr;
    QLineEdit *lineEditHostIP = nullptr;
    QLineEdit *lineEditIPAddress = nullptr;
    QLineEdit *lineEditPort = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onStateChanged(int state);

private:
    void createWidgets();
    void createLayout();
    void showNameMode(bool byName);
    bool byName() const;

    QLabel *labelUserName = nullptr;
    QLabel *labelPassword = nullptr;
    QLabel *labelServerName = nullptr;
    QLabel *labelHostIP = nullptr;
    QLabel *labelIPAddress = nullptr;
    QLabel *labelPort = nullptr;
    char *m_record = nullptr;
};
