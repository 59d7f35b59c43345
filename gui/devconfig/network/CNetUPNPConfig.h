#pragma once

#include "CConfigPageBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTextBrowser;

// The "UPNP" tab: the device's UPnP port mapping on or off, and the HTTP,
// TCP and mobile ports the device has mapped on the router, display only
// (command 20, NET_UPNP_CONFIG_INFO of 16 bytes).
class CNetUPNPConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 20;
    static constexpr int kRecordSize = 16;

    explicit CNetUPNPConfig(QWidget *parent);

    QCheckBox *checkBoxEnableUPNP = nullptr;
    QLineEdit *lineEditHttpPort = nullptr;
    QLineEdit *lineEditTcpPort = nullptr;
    QLineEdit *lineEditMobilePort = nullptr;
    QTextBrowser *textBrowser = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;

private:
    void createWidgets();

    QWidget *widget = nullptr;
    char *m_record = nullptr;
};
