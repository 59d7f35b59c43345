#pragma once

#include "CConfigPageBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The "Key Board" tab: the device's network keyboard link (command 30,
// NET_KEYBOARD_CONFIG_INFO of 2104 bytes): on or off, the transfer and
// keyboard protocols, each chosen from a list the device puts in the
// record, the port and an address number.
class CNetKeyBoardConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 30;
    static constexpr int kRecordSize = 2104;
    static constexpr int kMaxProtocols = 32;

    explicit CNetKeyBoardConfig(QWidget *parent);

    QCheckBox *checkBox = nullptr;
    QComboBox *comboBoxTransferPro = nullptr;
    QLineEdit *lineEditHostPort = nullptr;
    QComboBox *comboBoxProtocol = nullptr;
    QLineEdit *lineEditAddress = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onStateChanged(int state);

private:
    void createWidgets();
    void createLayout();
    void fillOffered(QComboBox *list, int countOffset, int namesOffset, int chosenOffset, int chosenWidth);

    QLabel *labelTransferPro = nullptr;
    QLabel *labelHostPort = nullptr;
    QLabel *labelProtocol = nullptr;
    QLabel *labelAddress = nullptr;
    char *m_record = nullptr;
};
