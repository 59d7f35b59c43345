#pragma once

#include "BallastRecords.h"
#include "CStopFlag.h"

#include <QByteArray>
#include <QMutex>
#include <QWidget>
#include <atomic>
#include <cstdint>

class CBallastChannelSetWidget;
class CDeviceConfigTransport;
class CMyThread;
class QLabel;
class QTimer;
class QToolButton;

// The lighting controller's panel: sensor readings, the controller's clock
// and version, and its four channel widgets. It reads and writes the whole
// configuration of the bound device (command 308) and polls its status
// (command 309) on a worker thread. Requests go through the configuration
// transport; answers come from the gateway and are copied into the page's
// own records on the GUI thread, only when they are of the bound device.
class CBallastSetWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CBallastSetWidget(QWidget *parent);
    ~CBallastSetWidget() override;

    const Tavrin_EBM_CfgAll &configuration() const { return m_config; }
    const Tavrin_EBMSensorInfo &status() const { return m_status; }
    long device() const { return m_device.load(); }
    int clockOffset() const { return m_clockOffset; }
    CBallastChannelSetWidget *channelWidget(int index) const { return m_channels[index]; }
    QWidget *loadingOverlay() const { return m_loading; }
    // True from a start of the polling until the poller has seen a stop.
    bool isPolling() const;

    void startStatusThread();
    void stopStatusThread();
    static void pollStatus(intptr_t page);

signals:
    void deviceChange(Tavrin_EBM_CfgAll *all);
    void showLoading();
    void hideLoading();

public slots:
    void deviceChanged(long device, int channel);
    void refreshChannel(int index);
    void ballastSetUpdate(Tavrin_EBM_Cfg *record, int index, int clockOffset, int requestFlag);
    void save();
    void onDeviceConfigUpdate(long device, int channel, int command, QByteArray data, int length, int result);
    void onDeviceConfigSaved(long device, int channel, int command, int result);
    void updateBallastStatus();
    void updateBallastStatusThread(bool on);
    void timerUpdate();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void createForm();
    QLayout *createSensorGrid();
    QLayout *createChannelGrid();
    void restyle();
    void createLoadingOverlay();
    void createChannelWidgets();
    void connectSignals();
    void readConfiguration();
    void takeConfiguration(const QByteArray &data);
    void takeStatus(const QByteArray &data);
    void setClockOffset(int seconds);
    void clearSensors();
    void showSensor(QLabel *value, QLabel *unit, int32_t reading, bool temperature);
    bool pollOnce();

    CBallastChannelSetWidget *m_channels[kBallastChannelCount] = {};
    Tavrin_EBM_CfgAll m_config;
    Tavrin_EBMSensorInfo m_status;
    int m_clockOffset = 0;
    std::atomic<long> m_device{0};
    int m_channel = -1;
    CDeviceConfigTransport *m_transport;
    CMyThread *m_poller;
    CStopFlag m_stop;
    // Whether the poller's loop goes on, decided under the lock so that a
    // start never falls between the loop's last look at the flag and its end.
    mutable QMutex m_pollLock;
    bool m_polling = false;
    int m_pendingChannel = -1;
    bool m_fahrenheit = false;
    QWidget *m_loading = nullptr;
    QTimer *m_clockTimer;

    QLabel *m_title;
    QLabel *m_version;
    QLabel *m_temp1;
    QLabel *m_temp1Unit;
    QLabel *m_temp2;
    QLabel *m_temp2Unit;
    QLabel *m_humidity;
    QLabel *m_humidityUnit;
    QLabel *m_illum1;
    QLabel *m_illum1Unit;
    QLabel *m_illum2;
    QLabel *m_illum2Unit;
    QLabel *m_rs485Status;
    QLabel *m_clock;
    QToolButton *m_applyButton;
};
