#pragma once

#include "BallastRecords.h"

#include <QWidget>
#include <memory>

class CLightControlDialog;
class QLabel;
class QSlider;
class QToolButton;

// One of the controller's four lamp channels on the lighting page: power
// with four gears, an OFF button and a slider, switch times, control mode and
// value, and the channel's health. It never talks to the device: every
// change goes to the page as the channel record (ballastCfgChange), after it
// has asked the page to stop polling the status.
class CBallastChannelSetWidget : public QWidget
{
    Q_OBJECT
public:
    // number 1-4; the widget edits channel number - 1.
    CBallastChannelSetWidget(QWidget *parent, int number);
    ~CBallastChannelSetWidget() override;

    int index() const { return m_index; }
    QString title() const { return m_title; }
    CLightControlDialog *dialog() const { return m_dialog.get(); }
    void setClockOffset(int seconds) { m_clockOffset = seconds; }
    void setFahrenheit(bool on) { m_fahrenheit = on; }

signals:
    void ballastCfgChange(Tavrin_EBM_Cfg *record, int index, int clockOffset, int requestFlag);
    void refreshBtnClicked(int index);
    void ballastStatusThreadControl(bool on);
    void powerChange(int percent);

public slots:
    void btnAClicked();
    void btnBClicked();
    void btnCClicked();
    void btnDClicked();
    void btnOpenClicked();
    void btnReFreshClicked();
    void setDialog();
    void powerStatusChange(int percent);
    void powerSave();
    void decInfoChange(Tavrin_EBM_CfgAll *all);
    void updateDevInfo(Tavrin_EBM_Cfg record);
    void updateBallastStatus(Tavrin_EBMSensorInfo *status);
    void clearBallastCfg();
    void blinkStatus();
    void updateChannelStatus(uint mask);

private:
    void createWidgets();
    void createLayout();
    void restyle();
    void connectSignals();
    Tavrin_EBM_Cfg &channel() { return m_config.channels[m_index]; }
    void chooseGear(int gear);
    void sendChange(int requestFlag);
    void showPower(int32_t power);
    void showOff();
    void checkGearButton(QToolButton *checked);
    void showTimes(const QString &on, const QString &off);
    void showMode(int32_t mode, int32_t tempSetpoint, int32_t illumSetpoint, int32_t statusCode);
    void setControlsEnabled(bool enabled);
    void openDialog();
    bool atSwitchTime() const;

    std::unique_ptr<CLightControlDialog> m_dialog;
    int m_index;
    int m_gears[4] = {0, 0, 0, 0};
    QString m_runStatus;
    QString m_title;
    int m_clockOffset = 0;
    bool m_controlAlarm = false;
    bool m_channelAbnormal = false;
    bool m_timeRefresh = false;
    bool m_dialogRequested = false;
    bool m_controlFlashPhase = false;
    bool m_statusFlashPhase = true;
    bool m_fahrenheit = false;
    Tavrin_EBM_CfgAll m_config;

    QLabel *m_titleLabel;
    QLabel *m_channelStatus;
    QToolButton *m_refreshButton;
    QToolButton *m_gearButtons[4];
    QLabel *m_powerStatus;
    QToolButton *m_offButton;
    QToolButton *m_setButton;
    QSlider *m_slider;
    QLabel *m_sliderValue;
    QLabel *m_bootTime;
    QLabel *m_shutdownTime;
    QLabel *m_controlType;
    QLabel *m_controlValue;
    QLabel *m_controlUnit;
    QLabel *m_runStatusLabel;
};
