#pragma once

#include "CConfigPageBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// The device's link to the TUTK P2P platform (command 35,
// NET_TUTK_CONFIG_INFO of 392 bytes): the switch, which stays hidden, and
// the device's platform UID, shown for reading. No tab offers the page.
class CNetTutkConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 35;
    static constexpr int kRecordSize = 392;

    explicit CNetTutkConfig(QWidget *parent);

    QCheckBox *checkBoxEnable = nullptr;
    QLineEdit *lineEditTUTKUUID = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onStateChanged(int state);

private:
    void createLayout();

    QLabel *labelEnable = nullptr;
    QLabel *labelTUTKUUID = nullptr;
    char *m_record = nullptr;
};
