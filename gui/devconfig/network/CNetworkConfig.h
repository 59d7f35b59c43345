#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

// The tab container of the network service pages; it owns no record itself.
// Its tabs are not built yet; the links the configuration container makes exist.
class CNetworkConfig : public QWidget
{
    Q_OBJECT
public:
    explicit CNetworkConfig(QWidget *parent);

signals:
    void returnToMainPanel();
    void getSeviceWifiDevices(const QByteArray &list);
    void updateNetPMSClearPhoneInfoNum(int result);
    void updateDDNSStatus(long device, int channel, int cmd, const QByteArray &data, int result);
    void updateNetEmailTestResult(long device, int channel, int result);
    void emitSearchWifiDevices(char *buffer);
    void emitclearPhoneInfoNum(int cmd, char *buffer, int length);
};
