#pragma once

#include "TavrinTypes.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// The configuration container's one way to the core library: the calls it
// makes and the answers it listens to. The default forwards to the gateway
// and the shared models; page tests put a transport of their own in its
// place, so they run the container's real reply rules without a device.
class CDeviceConfigTransport : public QObject
{
    Q_OBJECT
public:
    // The transport in use: one set by setInstance, else the gateway's (made
    // on first use, which starts the gateway).
    static CDeviceConfigTransport *instance();
    // Null brings the gateway's transport back; the caller keeps ownership.
    static void setInstance(CDeviceConfigTransport *transport);

    explicit CDeviceConfigTransport(QObject *parent = nullptr);

    virtual int getDeviceInfo(long device, Tavrin_DeviceInfo *info);
    virtual int getDeviceConfig(long device, int channel, int command, char *buffer, int length, int extra);
    virtual int setDeviceConfig(long device, int channel, int command, const char *data, int length);
    virtual int rebootDevice(long device);
    // A snapshot of the channel into folder (empty: the library's choice),
    // announced by the gateway's capturePictureByDeviceConfig.
    virtual int captureByChannel(long device, int channel, const QString &folder);
    // A PTZ command to a device's channel, whatever the live windows show.
    virtual int sendPTZCtrl(long device, int channel, int command, int value, int speed);
    // A snapshot for the plate pages, announced by the gateway's
    // capturePictureByPlateFunction rather than the configuration's.
    virtual int capturePlatePicture(long device, int channel);
    // The device and channel a play window shows.
    virtual int getWndChannelInfo(int window, long *device, int *channel);
    virtual int searchWifiDevices(long device, int channel, char *buffer);
    // mode 0: data is a firmware path of length bytes; mode 1: the 144-byte online version block.
    virtual int startDeviceUpgrade(long device, const char *data, int length, int mode);
    virtual int getBitRateValue(long device, int channel, char *record, int recordChannel, int stream, int *block);
    virtual int getBitRateValueByFrameChanged(long device, int channel, char *record, int recordChannel,
                                              char *reference, int stream, int *block);
    // Device functions of a plate-recognition camera: record is the page's
    // own, text (function 7 only) a path of at most 515 bytes or null.
    virtual int getDeviceConfigByFunction(long device, int channel, int function, void *record, int subCommand,
                                          int count, const char *text);
    virtual int setDeviceConfigByFunction(long device, int channel, int function, void *record, int subCommand,
                                          int count, const char *text);
    virtual bool isChannelAvailable(long device, int channel);
    virtual void requestDecoderStatus(long device);

signals:
    void deviceConfigUpdated(long device, int channel, int command, QByteArray data, int length, int result);
    void deviceConfigSaved(long device, int channel, int command, int result);
    void deviceConfigGetEncodeBitRateValue(long device, int channel, int stream, QByteArray block, int value);
    void getQualifiedRate(long device, int channel, int stream, QByteArray block);
    void updateDeviceDisconnectStatus(long device, int status);
    void capturePictureByDeviceConfig(long device, int channel, int window, QString file);
    void updateDeviceUpgradeProgress(long device, long handle, int kind, int state, int progress, int result);

private:
    void relayGateway();
};
