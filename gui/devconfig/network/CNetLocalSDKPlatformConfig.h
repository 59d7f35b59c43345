#pragma once

#include "CConfigPageBase.h"
#include "NetRecordFields.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The "LocalSDKPlatForm" tab: the device's link to a platform, with the
// carrier (ISP) it goes through, the platform's address and port, the ID,
// user name and password it logs in with, and the net service (command 31,
// NET_LOCAL_SDK_PLATFORM_CONFIG_INFO of 144 bytes). The device name, domain
// ID and media and playback modes of the form have no place in the record:
// they stay hidden.
class CNetLocalSDKPlatformConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 31;
    static constexpr int kRecordSize = 144;

    explicit CNetLocalSDKPlatformConfig(QWidget *parent);

    QCheckBox *checkBoxEnable = nullptr;
    QComboBox *comboBoxNetISP = nullptr;
    QLineEdit *lineEditHostPort = nullptr;
    QLineEdit *lineEditID = nullptr;
    QLineEdit *lineEditUserName = nullptr;
    QLineEdit *lineEditPassWord = nullptr;
    QLineEdit *lineEditIPAddress = nullptr;
    QLineEdit *lineEditNetService = nullptr;
    QLineEdit *lineEditDeviceName = nullptr;
    QLineEdit *lineEditDomionID = nullptr;
    QRadioButton *radioButtonMediaUDP = nullptr;
    QRadioButton *radioButtonMediaTCP = nullptr;
    QRadioButton *radioButtonPlaybackTCP = nullptr;
    QRadioButton *radioButtonPlaybackUDP = nullptr;
    QGroupBox *groupBoxMediaMode = nullptr;
    QGroupBox *groupBoxPlaybackMode = nullptr;

    // Where the skin draws a group box's title, in the box's coordinates.
    static QRect titleRect(const QGroupBox *box);

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onStateChanged(int state);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createWidgets();
    void createModeGroups();
    void createLayout();
    QList<NetRecordFields::Field> fields() const;
    QList<QWidget *> hiddenControls() const;

    QLabel *labelNetISP = nullptr;
    QLabel *labelHostPort = nullptr;
    QLabel *labelID = nullptr;
    QLabel *labelUserName = nullptr;
    QLabel *labelPassWord = nullptr;
    QLabel *labelIPAddress = nullptr;
    QLabel *labelNetService = nullptr;
    QLabel *labelDeviceName = nullptr;
    QLabel *labelDomionID = nullptr;
    char *m_record = nullptr;
};
