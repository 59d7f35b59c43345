#pragma once

#include "CConfigPageBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The "TransFunction" tab: serial transparent transmission (command 188,
// NET_SERIAL_TRANS_CONFIG_INFO of 84 bytes, which the core library
// exchanges with the device as its configuration item 188): on or off, the
// serial interface, the transport, the server name and the host port.
class CNetSerialTransConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 188;
    static constexpr int kRecordSize = 84;

    explicit CNetSerialTransConfig(QWidget *parent);

    QCheckBox *checkBoxEnable = nullptr;
    QComboBox *comboBoxFunc = nullptr;
    QComboBox *comboBoxType = nullptr;
    QLineEdit *lineEditName = nullptr;
    QLineEdit *lineEditPort = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onCheckEnabledChanged(int state);

private:
    void createWidgets();
    void createLayout();

    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *label_4 = nullptr;
    char *m_record = nullptr;
};
