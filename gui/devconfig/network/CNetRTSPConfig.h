#pragma once

#include "CConfigPageBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// The "RTSP" tab: the device's RTSP service on or off and its port, in a
// copy of the common network record of its own (command 12: the whole
// record is read; the device takes its RTSP block from a write). The port
// check of the TCP/IP page runs on this copy before a save.
class CNetRTSPConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 12;
    static constexpr int kRecordSize = 3024;

    explicit CNetRTSPConfig(QWidget *parent);

    QCheckBox *checkBoxEnable = nullptr;
    QLineEdit *lineEditPort = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onCheckEnabledChanged(int state);
    void onPortChanged(int oldPosition, int newPosition);

private:
    void createWidgets();
    void createLayout();

    QLabel *label = nullptr;
    char *m_record = nullptr;
};
