#pragma once

#include "CConfigPageBase.h"
#include "NetRecordFields.h"

class QCheckBox;
class QLineEdit;

// The "God Eye" tab: the device's link to the God Eye platform, with a main
// and an extra server, each by address and port (command 29,
// NET_GOD_EYE_CONFIG_INFO of 140 bytes).
class CNetGodEyeConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 29;
    static constexpr int kRecordSize = 140;

    explicit CNetGodEyeConfig(QWidget *parent);

    QCheckBox *checkBoxEnable = nullptr;
    QLineEdit *lineEditMainAddress = nullptr;
    QLineEdit *lineEditMainPort = nullptr;
    QLineEdit *lineEditExtraAddress = nullptr;
    QLineEdit *lineEditExtraPort = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onStateChanged(int state);

private:
    void createForm();
    QList<QLineEdit *> edits() const;
    QList<NetRecordFields::Field> fields() const;

    char *m_record = nullptr;
};
