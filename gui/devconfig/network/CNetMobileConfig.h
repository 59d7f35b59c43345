#pragma once

#include "CConfigPageBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// The "Mobile" tab: the device's mobile-monitoring service on or off and its
// port (command 19, NET_MOBILE_CONFIG_INFO of 208 bytes).
class CNetMobileConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 19;
    static constexpr int kRecordSize = 208;

    explicit CNetMobileConfig(QWidget *parent);

    QCheckBox *checkBoxEnableMobile = nullptr;
    QLineEdit *lineEditHostPort = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onstateChanged(int state);

private:
    void createWidgets();

    QLabel *label_2 = nullptr;
    char *m_record = nullptr;
};
