#pragma once

#include "CConfigPageBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The "PMS" tab: the device's push-message service on or off (command 24,
// NET_PMS_CONFIG_INFO of 232 bytes). Only the switch is shown and saved; the
// server, box ID and subscriber count go back as the device sent them. The
// form's clear of the subscriber count (command 25) stays hidden and
// unconnected, so its answer, which names no device, never reaches a page
// that asked for nothing.
class CNetPMSConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 24;
    static constexpr int kRecordSize = 232;
    static constexpr int kClearCommand = 25;

    explicit CNetPMSConfig(QWidget *parent);

    QCheckBox *checkBoxEnable = nullptr;
    QLabel *labelServerName = nullptr;
    QLineEdit *lineEditServerName = nullptr;
    QLabel *labelHostPort = nullptr;
    QLineEdit *lineEditHostPort = nullptr;
    QLabel *labelBoxID = nullptr;
    QLabel *labelMaxSub = nullptr;
    QToolButton *toolButtonClear = nullptr;

signals:
    void emitclearPhoneInfoNum(int cmd, char *buffer, int length);

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onstateChanged(int state);
    void onbtnClear();
    void onUpdateNetPMSClearPhoneInfoNum(int result);

private:
    void createWidgets();
    void createLayout();

    // The clear request's value; the write reads it later, so it lives
    // with the page.
    qint32 m_clearValue = 0;
    char *m_record = nullptr;
};
