#pragma once

#include "CBoxDialog.h"
#include "Ipv4Fields.h"

#include <QByteArray>
#include <QString>

class QLineEdit;
class QToolButton;

// "Net Set": new network settings (address, mask, gateway) for a device the
// recorder found on its LAN, with the user and password that authorise the
// change. The remote channel dialog fills the members, runs it, and on OK
// sends ipSetRequest (SDK_IPSetCfg) as the address change. Addresses are
// parsed strictly and the mask must be contiguous: a typing slip must not
// make a device unreachable.
class CRemoteNetSetDlg : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CRemoteNetSetDlg(QWidget *parent);

    // Standard Base64 (RFC 4648, "=" fill, no line breaks).
    static QByteArray base64Encode(const QByteArray &input);

    QString loginName;
    QString loginPassword;
    QString addressText;
    bool hasDeviceRecord = false;
    int deviceTypeCode = 0;
    int recorderChannel = 0;
    QByteArray deviceRecord;      // SDK_CONFIG_NET_COMMON, 144 bytes
    Ipv4Fields::Address fallbackNetmask{};
    Ipv4Fields::Address fallbackGateway{};
    Ipv4Fields::Address recorderAddress{};
    Ipv4Fields::Address recorderNetmask{};
    Ipv4Fields::Address recorderGateway{};
    QByteArray ipSetRequest;      // SDK_IPSetCfg, 220 bytes, built by OK

    QLineEdit *lineEditIPAddress = nullptr;
    QLineEdit *lineEditNetMask = nullptr;
    QLineEdit *lineEditDefaultGateWay = nullptr;
    QLineEdit *lineEditUserName = nullptr;
    QLineEdit *lineEditPassword = nullptr;
    QToolButton *toolButtonAuto = nullptr;
    QToolButton *toolButtonOK = nullptr;
    QToolButton *toolButtonCancel = nullptr;

public slots:
    void onBtnAuto();
    void onbtnOK();
    void onbtnCancel();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createForm();
    void fillFields();
    void fillFromRecord();
    void fillFromAddress();
    // The three addresses of the form, or a toast naming the refused one.
    bool readAddresses(Ipv4Fields::Address *address, Ipv4Fields::Address *mask, Ipv4Fields::Address *gateway);
    QByteArray passwordField() const;
    void buildRequest(const QByteArray &password);
};
