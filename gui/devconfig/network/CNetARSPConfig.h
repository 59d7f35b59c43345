#pragma once

#include "CConfigPageBase.h"
#include "NetRecordFields.h"

class CMyIpAddrEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The "ARSP" tab: the servers the device registers itself with, one entry
// per server type the device offers (command 17, five entries of 344 bytes
// in NET_ARSP_CONFIG_INFO). For the type chosen in the list: registration on
// or off, the server's address and port, the update interval, the user name
// and the password. Each type keeps what was typed for it while the
// operator moves between them; a save sends them all.
class CNetARSPConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 17;
    static constexpr int kRecordSize = 1720;
    static constexpr int kEntryCount = 5;
    static constexpr int kEntrySize = 344;

    explicit CNetARSPConfig(QWidget *parent);

    QComboBox *comboBoxDDNSType = nullptr;
    QCheckBox *checkBoxEnableDDNS = nullptr;
    CMyIpAddrEdit *lineEditHostIP = nullptr;
    QLineEdit *lineEditHostPort = nullptr;
    QLineEdit *lineEditUpdateInterval = nullptr;
    QLineEdit *lineEditFtpUser = nullptr;
    QLineEdit *lineEditPassWord = nullptr;
    QLabel *labelDomainName = nullptr;
    QLineEdit *lineEditDomainName = nullptr;
    QLabel *labelArspTip = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onchangedDDNSType(int index);
    void onstateChanged(int state);

private:
    void createWidgets();
    void createLayout();
    void showEntry(int entry);
    void storeEntry(int entry);
    void setServerFieldsEnabled(bool enabled);
    QList<NetRecordFields::Field> fields() const;

    QLabel *labelDDNSType = nullptr;
    QLabel *labelHostIP = nullptr;
    QLabel *labelHostPort = nullptr;
    QLabel *labelUpdateInterval = nullptr;
    QLabel *labelFtpUser = nullptr;
    QLabel *labelPassWord = nullptr;
    // The list position whose entry the controls show.
    int m_shownPosition = 0;
    // The address as the shown entry's fill left it: a server the editor
    // cannot show (a host name) is kept until the operator types an address.
    QString m_shownAddress;
    char *m_record = nullptr;
};
