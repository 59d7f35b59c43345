#pragma once

#include "CConfigPageBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// The "Cloud" tab: the device's cloud service on or off and its MTU in
// bytes (command 4, NET_CLOUD_CONFIG_INFO of 84 bytes).
class CNetOrvantaCloudConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 4;
    static constexpr int kRecordSize = 84;

    explicit CNetOrvantaCloudConfig(QWidget *parent);

    QCheckBox *checkBoxEnabe = nullptr;
    QLineEdit *lineEditMTU = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onCheckEnabledChanged(int state);

private:
    void createWidgets();

    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    char *m_record = nullptr;
};
