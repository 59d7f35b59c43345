#pragma once

#include "CConfigPageBase.h"

class CMyIpAddrEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The "NTP" tab: whether the device sets its clock from a time server, the
// server the operator gives or one the device picks, and the minutes between
// two updates (command 16, NET_NTP_CONFIG_INFO of 216 bytes). The record's
// time-zone index carries the server choice: 13 a given server, 14 automatic.
class CNetNTPConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 16;
    static constexpr int kRecordSize = 216;
    static constexpr int kCustomServer = 13;
    static constexpr int kAutoServer = 14;

    explicit CNetNTPConfig(QWidget *parent);

    QCheckBox *checkBoxEnableNtp = nullptr;
    QRadioButton *radioButtonCustom = nullptr;
    QRadioButton *radioButtonAuto = nullptr;
    CMyIpAddrEdit *lineEditHostIP = nullptr;
    QLineEdit *lineEditHostPort = nullptr;
    QComboBox *comboBoxTimeZone = nullptr;
    QLineEdit *lineEditUpdateInterval = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onstateChanged(int state);
    void on_radioButton_clicked(int id);

private:
    void createWidgets();
    void createLayout();
    void showServerRows(bool shown);
    void saveServer();

    QLabel *labelHostIP = nullptr;
    QLabel *labelHostPort = nullptr;
    QLabel *labelTimeZone = nullptr;
    QLabel *labelUpdateInterval = nullptr;
    QLabel *labelMinter = nullptr;
    QButtonGroup *m_serverChoice = nullptr;
    // The editor's text right after the last fill: a server the editor cannot
    // show (a host name) is kept unless the operator changed the editor.
    QString m_shownServer;
    char *m_record = nullptr;
};
