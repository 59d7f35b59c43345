#pragma once

#include "CConfigPageBase.h"

class QLabel;
class QLineEdit;

// The "IPV6" tab: the device's IPv6 address, prefix length and default
// gateway (command 34, NET_IPV6_CONFIG_INFO of 168 bytes). Before a save the
// address and the gateway must be valid and the gateway inside the prefix.
class CNetIpv6Config : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 34;
    static constexpr int kRecordSize = 168;

    explicit CNetIpv6Config(QWidget *parent);

    QLabel *labelLinkAddress_2 = nullptr;
    QLineEdit *lineEditIpv6Address = nullptr;
    QLineEdit *lineEditEffctive = nullptr;
    QLineEdit *lineEditDefaultGateWay = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;

private:
    void createWidgets();
    void createLayout();

    QLabel *labelLinkAddress = nullptr;
    QLabel *labelIpv6Address = nullptr;
    QLabel *labelDelimiter = nullptr;
    QLabel *labelDefaultGateWay = nullptr;
    char *m_record = nullptr;
};
