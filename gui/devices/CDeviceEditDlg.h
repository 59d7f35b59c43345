#pragma once

#include "CBoxDialog.h"
#include "TavrinTypes.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Adds a device to the local list (device ID -1) or changes a stored one:
// name, group, login type with its address, port, user, password, vendor,
// and for ONVIF devices the device type and channel count. Every refusal is
// a toast and leaves the dialog open with the fields as typed.
class CDeviceEditDlg : public CBoxDialog
{
    Q_OBJECT
public:
    // The core library holds at most 1000 devices and answers a further add with this.
    static constexpr int kDeviceLimitResult = -100;

    explicit CDeviceEditDlg(QWidget *parent);

    // -1 adds; any other ID edits that device. Takes effect at the next show.
    void setDeviceId(int id) { m_deviceId = id; }
    int deviceId() const { return m_deviceId; }

    // The toast for an add refused because the device list is full.
    static QString deviceLimitText();
    // The toast for an add or edit the core library refused with result.
    static QString refusalText(int result);
    // The address validators' patterns (anchored by their validators).
    static QString ipv4Pattern();
    static QString domainPattern();
    static QString ipv6Pattern();
    // Four decimal numbers separated by dots, each 0-255.
    static bool isDottedIpv4(const QString &text);

public slots:
    void onAccept();
    void onCancel();
    bool onSaveDeviceInfo();
    void onSelectedLoginType(int index);
    void onAddrChanged(const QString &text);
    void onCloudIDChanged(const QString &text);
    void onDeviceNameChanged(const QString &text);
    void onVendorChanged(int index);
    void onDeviceTypeChanged(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Row
    {
        QLabel *label = nullptr;
        QWidget *field = nullptr;
        void setVisible(bool visible) const;
    };

    void createWidgets();
    void createLayout();
    void connectSignals();
    Row addRow(QGridLayout *grid, const char *labelName, const QString &text, QWidget *field);
    void fillLists();
    void fillGroups();

    void initDeviceInfo();
    void loadAddForm();
    void loadEditForm();
    void loadAddressOfRecord(const Tavrin_DeviceInfo &record);
    void lockForCloudAccount(const Tavrin_UserInfo &user);
    void selectLoginType(int value);
    void setFieldsEnabled(bool enabled);
    void setAddressKind(int loginTypeValue);
    static int selectByValue(QComboBox *box, int value);
    int selectedValue(const QComboBox *box) const;

    // The save steps; each returns the refusal toast, or empty.
    QString checkCommonFields() const;
    QString checkAddress(int &loginType, QString &address, QString &key) const;
    bool saveEdit(int loginType, const QString &address, int port, const QString &user);
    bool saveAdd(int loginType, const QString &address, int port, const QString &key, const QString &user);

    int m_deviceId = -1;
    QString m_lastAcceptedName;

    QLineEdit *m_name = nullptr;
    QComboBox *m_group = nullptr;
    QComboBox *m_loginType = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_port = nullptr;
    QLineEdit *m_cloudId = nullptr;
    QLineEdit *m_uuid = nullptr;
    QLineEdit *m_ipv6 = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QComboBox *m_vendor = nullptr;
    QComboBox *m_deviceType = nullptr;
    QLineEdit *m_channelCount = nullptr;
    QPushButton *m_saveAndContinue = nullptr;
    QToolButton *m_ok = nullptr;
    QToolButton *m_cancel = nullptr;

    Row m_addressRow;
    Row m_portRow;
    Row m_cloudRow;
    Row m_uuidRow;
    Row m_ipv6Row;
    Row m_vendorRow;
    Row m_deviceTypeRow;
    Row m_channelRow;
};
