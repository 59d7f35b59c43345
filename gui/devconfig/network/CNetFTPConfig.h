#pragma once

#include "CConfigPageBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// The "FTP" tab: the FTP server the device sends files to, its port,
// anonymous or named login, the largest file in megabytes and the remote
// folder (command 7, NET_FTP_CONFIG_INFO of 472 bytes). Its texts may fill
// their fields with no terminator.
class CNetFTPConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 7;
    static constexpr int kRecordSize = 472;

    explicit CNetFTPConfig(QWidget *parent);

    QCheckBox *checkBoxEnable = nullptr;
    QLineEdit *lineEditServerAddr = nullptr;
    QLineEdit *lineEditServerPort = nullptr;
    QCheckBox *checkBoxAnonymous = nullptr;
    QLineEdit *lineEditUserName = nullptr;
    QLineEdit *lineEditPassword = nullptr;
    QLineEdit *lineEditMaxFileLen = nullptr;
    QLineEdit *lineEditRemotePath = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onCheckEnabledChanged(int state);
    void onServerPortChanged(int oldPosition, int newPosition);
    void oncheckBoxAnonymousChanged(int state);

private:
    void createWidgets();
    void createLayout();
    void setServerFieldsEnabled(bool enabled);
    void showMaxFileLength();

    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *label_4 = nullptr;
    QLabel *label_5 = nullptr;
    QLabel *label_6 = nullptr;
    QLabel *label_7 = nullptr;
    char *m_record = nullptr;
    // The file length as the last read showed it.
    QString m_shownMaxFileLength;
};
