#pragma once

#include "CBoxDialog.h"
#include "TavrinTypes.h"

class CMyIpAddrEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

// "Modify device IP": shows the LAN search's settings of a device of the
// local list, asks the core library for a free address, checks mask and
// gateway and sends the change. Each request is answered through the
// gateway; the dialog acts only on the answer for its own device while that
// request is pending, and both request buttons wait for it.
class CModifyDeviceIP : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CModifyDeviceIP(QWidget *parent = nullptr);

    // 1 when the LAN table holds the device, 0 when not.
    int setDevice(const QString &serial, const QString &mac);
    int loadLanDeviceInfo();
    // The refusal toast for the settings, or empty when they may be sent.
    static QString checkSettings(const QString &address, const QString &mask, const QString &gateway);

    CMyIpAddrEdit *addressEdit() const { return m_address; }
    CMyIpAddrEdit *maskEdit() const { return m_mask; }
    CMyIpAddrEdit *gatewayEdit() const { return m_gateway; }
    QLineEdit *userEdit() const { return m_user; }
    QLineEdit *passwordEdit() const { return m_password; }
    QToolButton *autoGetAddressButton() const { return m_autoButton; }
    QToolButton *modifyButton() const { return m_modifyButton; }

public slots:
    void onbtnAutoGetAddress();
    void onbtnModifyIPAddress();
    void onbtnClose();
    void onUpdateGetAutoGetAddressInfo(long deviceId, int result, const Tavrin_LanDeviceInfo &entry);
    void onUpdateModifyDeviceIPResult(long deviceId, int result);

private:
    enum class Pending { None, Proposal, Change };

    QString idString() const;
    int deviceId() const;
    void setPending(Pending pending, long device);
    void addRow(QGridLayout *grid, int row, const QString &name, const QString &text, QWidget *field);

    Tavrin_LanDeviceInfo m_loaded;
    Tavrin_LanDeviceInfo m_proposal;
    Tavrin_ModifyIPInfo m_request;
    QString m_serial;
    QString m_mac;
    Pending m_pending = Pending::None;
    long m_pendingDevice = 0;

    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    CMyIpAddrEdit *m_address = nullptr;
    CMyIpAddrEdit *m_mask = nullptr;
    CMyIpAddrEdit *m_gateway = nullptr;
    QLineEdit *m_httpPort = nullptr;
    QLineEdit *m_tcpPort = nullptr;
    QLineEdit *m_macEdit = nullptr;
    QToolButton *m_autoButton = nullptr;
    QToolButton *m_modifyButton = nullptr;
    QToolButton *m_cancelButton = nullptr;
};
