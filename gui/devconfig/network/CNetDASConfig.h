#pragma once

#include "CConfigPageBase.h"
#include "NetRecordFields.h"

class QCheckBox;
class QLineEdit;

// The "DAS" tab: the device access server the device registers with, its
// address and port, the user name and password, and the serial number the
// device registers under (command 3, NET_DAS_CONFIG_INFO of 264 bytes).
// Texts may fill their 64 bytes with no terminator.
class CNetDASConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 3;
    static constexpr int kRecordSize = 264;

    explicit CNetDASConfig(QWidget *parent);

    QCheckBox *checkBoxEnable = nullptr;
    QLineEdit *lineEditSerialNO = nullptr;
    QLineEdit *lineEditServerAddr = nullptr;
    QLineEdit *lineEditServerPort = nullptr;
    QLineEdit *lineEditUserName = nullptr;
    QLineEdit *lineEditPassword = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onCheckEnabledChanged(int state);

private:
    void createForm();
    QList<QLineEdit *> edits() const;
    QList<NetRecordFields::Field> fields() const;

    char *m_record = nullptr;
};
