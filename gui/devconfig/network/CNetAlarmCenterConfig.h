#pragma once

#include "CConfigPageBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The "Alarm Center" tab: the device's links to alarm-center servers, one
// entry per protocol the device offers (command 23, five entries of 276
// bytes in NET_ALARM_CENTER_CONFIG_INFO). For the protocol chosen under
// "Type": the link on or off, the server's address and port, and whether
// alarms and logs are reported. Each protocol keeps what was typed for it
// while the operator moves between them; a save sends them all.
class CNetAlarmCenterConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 23;
    static constexpr int kRecordSize = 1380;
    static constexpr int kEntryCount = 5;
    static constexpr int kEntrySize = 276;

    explicit CNetAlarmCenterConfig(QWidget *parent);

    QComboBox *comboBoxProtoType = nullptr;
    QCheckBox *checkBoxEnableAlarmCenter = nullptr;
    QLineEdit *lineEditServerName = nullptr;
    QLineEdit *lineEditFtpHostPort = nullptr;
    QCheckBox *checkBoxEnableAlarmReport = nullptr;
    QCheckBox *checkBoxEnableLogReport = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void updateChangedType(int index);
    void onstateChanged(int state);

private:
    void createWidgets();
    void createLayout();
    void showEntry(int entry);
    void storeEntry(int entry);
    QList<QWidget *> governedControls() const;

    QLabel *labelProtoType = nullptr;
    QLabel *labelServerName = nullptr;
    QLabel *labelFtpHostPort = nullptr;
    // The list position whose entry the controls show.
    int m_shownPosition = 0;
    // The address as the shown entry's fill left it: a stored text the mask
    // cannot show (a host name) is kept until the operator types another.
    QString m_shownAddress;
    char *m_record = nullptr;
};
