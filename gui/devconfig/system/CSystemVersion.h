#pragma once

#include "CConfigPageBase.h"
#include "QrPicture.h"
#include "TavrinTypes.h"

class QLabel;
class QToolButton;

// The device's information, read only (command 1, SYSTEM_VIRSION_INFO, 1076
// bytes): version, build time, run time, channel and alarm counts, cloud ID
// and NAT state; for a device added by UUID (login kind 4) its hardware
// identity, second version number and the UUID with its QR code. Its one
// button goes back to the panel; nothing is written to the device.
class CSystemVersion : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 1;
    static constexpr int kRecordSize = 1076;
    static constexpr int kUuidLoginKind = 4;
    static constexpr int kCodeLabelSide = 115;
    static constexpr int kAppCodeSide = 145;

    explicit CSystemVersion(QWidget *parent);

    // The rows of login kind 4, or those of every other kind.
    void showLayout(int loginKind);
    // Draws the text's QR code; false when it cannot be encoded or drawn.
    bool renderQrCode(const char *text);
    // The last code at its own size (5 pixels a module).
    QImage codePicture() const { return m_qr.picture().copy(); }
    int codeModules() const { return m_qr.moduleCount(); }

    // "V%1.%2.%3.%4" of the four bytes, most significant first, each
    // byte's two hexadecimal digits read as a decimal number.
    static QString secondVersion(quint32 value);

    QLabel *label = nullptr;
    QLabel *labelVersionInfo = nullptr;
    QLabel *labelFirmwareVersion_2 = nullptr;
    QLabel *labelDeviceName_2 = nullptr;
    QLabel *labelModel_2 = nullptr;
    QLabel *labelUUID_2 = nullptr;
    QLabel *labelTUTKVersion_2 = nullptr;
    QLabel *labelCloudID = nullptr;
    QLabel *labelBuilTimeInfo = nullptr;
    QLabel *labelRunStatusInfo = nullptr;
    QLabel *labelRecordChansInfo = nullptr;
    QLabel *labelExChansInfo = nullptr;
    QLabel *labelAlarmInChannels = nullptr;
    QLabel *labelAlarmOutChannels = nullptr;
    QLabel *labelExtraChannel = nullptr;
    QLabel *labelNatStatus = nullptr;
    QLabel *labelSnQRCode = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;

private:
    void createForm();
    QLabel *addRow(int row, const char *captionName, const QString &caption, const char *valueName);
    void showUuidLogin(const Tavrin_DeviceInfo &device);
    void showQrCode(const QString &uuid);
    void showOtherLogin();
    QString buildTime(const QString &format) const;
    QString natState() const;

    char *m_record = nullptr;
    QrPicture m_qr;
    // Caption and value of the rows that each layout shows.
    QList<QWidget *> m_uuidRows;
    QList<QWidget *> m_otherRows;
    QToolButton *m_update = nullptr;
    QLabel *m_progress = nullptr;
};
