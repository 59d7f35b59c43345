#pragma once

#include "CConfigPageBase.h"
#include "NetRecordFields.h"

class QCheckBox;
class QLineEdit;

// The "Domain Server" tab: the domain server the device links to, by name
// and port, with a user name and password (command 28,
// NET_DOMAIN_SERVER_CONFIG_INFO of 228 bytes). The "Heart" field has no
// place in the record: it is neither filled nor saved.
class CNetDomainServerSetConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 28;
    static constexpr int kRecordSize = 228;

    explicit CNetDomainServerSetConfig(QWidget *parent);

    QCheckBox *checkBoxEnable = nullptr;
    QLineEdit *lineEditServerName = nullptr;
    QLineEdit *lineEditHostPort = nullptr;
    QLineEdit *lineEdit_3 = nullptr;
    QLineEdit *lineEditUserName = nullptr;
    QLineEdit *lineEditPassword = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onStateChanged(int state);

private:
    void createForm();
    QList<NetRecordFields::Field> fields() const;

    char *m_record = nullptr;
};
