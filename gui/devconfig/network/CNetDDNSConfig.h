#pragma once

#include "CConfigPageBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The "DDNS" tab: the device's dynamic-DNS providers (up to five, by name),
// each switched on or off with its domain, user name and password (command
// 8, NET_DDNS_CONFIG_INFO of 2048 bytes). Beside them, the registration of
// a domain with the maker's Brovane DDNS service: sent at once (command 10),
// answered with the service's code, then the connection status asked for
// (command 9). The service's widgets show only while no provider is
// selected, that is on a device that names no provider.
class CNetDDNSConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 8;
    static constexpr int kRegisterCommand = 10;
    static constexpr int kStatusCommand = 9;
    static constexpr int kRecordSize = 2048;
    static constexpr int kProviderCount = 5;
    static constexpr int kEntryOffset = 324;
    static constexpr int kEntrySize = 336;
    static constexpr int kStatusOffset = 2004;

    explicit CNetDDNSConfig(QWidget *parent);

    // The message shown for a registration answer.
    static QString registrationMessage(int result);
    // True for a domain the service accepts: 3 to 16 bytes of a-z and 0-9.
    static bool isValidDomain(const QString &domain);

    QComboBox *comboBoxDDNSType = nullptr;
    QCheckBox *checkBoxEnable = nullptr;
    QLineEdit *lineEditDomain = nullptr;
    QLabel *labelDomainText = nullptr;
    QToolButton *toolButtonApply = nullptr;
    QLineEdit *lineEditUserName = nullptr;
    QLineEdit *lineEditPassword = nullptr;
    QLabel *labelMac = nullptr;
    QLabel *labelMacText = nullptr;
    QLabel *labelDDNSStatus = nullptr;
    QLabel *labelDDNSStatusText = nullptr;
    QLabel *labelDDNSNotes = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onSelectDDNS(int index);
    void onCheckEnabledChanged(int state);
    void onBtnApply();
    void onUpdateConfigByType(long device, int channel, int cmd, const QByteArray &data, int result);

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    void fillProviders();
    // The switch and the three fields from the entry at that byte offset.
    void showEntry(int entry);
    QList<QWidget *> serviceWidgets() const;
    // The byte offset of the entry of the current provider; -1 with none.
    int currentEntry() const;
    void takeRegistrationAnswer(int result);
    void takeStatusAnswer(const QByteArray &data, int result);

    QLabel *label_2 = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *label_4 = nullptr;
    QLabel *label_5 = nullptr;
    // Where the last accepted fill came from: the registration and the status
    // go there, and only their answers from there count.
    long m_device = 0;
    int m_channel = 0;
    // The domain field as it stood after the last registration answer.
    QString m_rememberedDomain;
    char *m_record = nullptr;
};
