#pragma once

#include "CConfigPageBase.h"

#include <QList>

class QCheckBox;
class QGridLayout;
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
    void createServiceRows(QGridLayout *grid);

    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QCheckBox *checkBoxIGMP = nullptr;
    QCheckBox *checkBoxSNMP = nullptr;
    QLabel *labelVelliqStatusText = nullptr;
    QLabel *labelVelliqStatus = nullptr;
    QList<QWidget *> m_serviceControls; // the ten controls the page keeps hidden
    char *m_record = nullptr;
};
