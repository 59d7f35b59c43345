#include "CDeviceConfigTransport.h"

#include "CGlobalLogic.h"
#include "CModelManager.h"

#include <QPointer>

namespace {

QPointer<CDeviceConfigTransport> s_override;

} // namespace

CDeviceConfigTransport *CDeviceConfigTransport::instance()
{
    if (s_override)
        return s_override;
    static QPointer<CDeviceConfigTransport> gateway;
    if (!gateway) {
        gateway = new CDeviceConfigTransport(CGlobalLogic::Instance());
        gateway->relayGateway();
    }
    return gateway;
}

void CDeviceConfigTransport::setInstance(CDeviceConfigTransport *transport)
{
    s_override = transport;
}

CDeviceConfigTransport::CDeviceConfigTransport(QObject *parent) : QObject(parent) {}

void CDeviceConfigTransport::relayGateway()
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    connect(gateway, &CGlobalLogic::deviceConfigUpdated, this, &CDeviceConfigTransport::deviceConfigUpdated);
    connect(gateway, &CGlobalLogic::deviceConfigSaved, this, &CDeviceConfigTransport::deviceConfigSaved);
    connect(gateway, &CGlobalLogic::deviceConfigGetEncodeBitRateValue, this,
            &CDeviceConfigTransport::deviceConfigGetEncodeBitRateValue);
    connect(gateway, &CGlobalLogic::getQualifiedRate, this, &CDeviceConfigTransport::getQualifiedRate);
    connect(gateway, &CGlobalLogic::updateDeviceDisconnectStatus, this,
            &CDeviceConfigTransport::updateDeviceDisconnectStatus);
    connect(gateway, &CGlobalLogic::capturePictureByDeviceConfig, this,
            &CDeviceConfigTransport::capturePictureByDeviceConfig);
    connect(gateway, &CGlobalLogic::updateDeviceUpgradeProgress, this,
            &CDeviceConfigTransport::updateDeviceUpgradeProgress);
}

int CDeviceConfigTransport::getDeviceInfo(long device, Tavrin_DeviceInfo *info)
{
    return CGlobalLogic::Instance()->getDeviceInfo(int(device), info);
}

int CDeviceConfigTransport::getDeviceConfig(long device, int channel, int command, char *buffer, int length,
                                            int extra)
{
    return CGlobalLogic::Instance()->getDeviceConfig(int(device), channel, command, buffer, length, extra);
}

int CDeviceConfigTransport::setDeviceConfig(long device, int channel, int command, const char *data, int length)
{
    return CGlobalLogic::Instance()->setDeviceConfig(int(device), channel, command, data, length);
}

int CDeviceConfigTransport::rebootDevice(long device)
{
    return CGlobalLogic::Instance()->rebootDevice(int(device));
}

int CDeviceConfigTransport::captureByChannel(long device, int channel, const QString &folder)
{
    return CGlobalLogic::Instance()->captureByChannel(int(device), channel, 0, 0, folder);
}

int CDeviceConfigTransport::capturePlatePicture(long device, int channel)
{
    return CGlobalLogic::Instance()->captureByChannel(int(device), channel, 0, 1);
}

int CDeviceConfigTransport::getWndChannelInfo(int window, long *device, int *channel)
{
    return CGlobalLogic::Instance()->getWndChannelInfo(window, device, channel);
}

int CDeviceConfigTransport::sendPTZCtrl(long device, int channel, int command, int value, int speed)
{
    return CGlobalLogic::Instance()->sendPTZCtrl(int(device), channel, command, value, speed);
}

int CDeviceConfigTransport::searchWifiDevices(long device, int channel, char *buffer)
{
    return CGlobalLogic::Instance()->searchWifiDevices(int(device), channel, buffer);
}

int CDeviceConfigTransport::startDeviceUpgrade(long device, const char *data, int length, int mode)
{
    return CGlobalLogic::Instance()->startDeviceUpgrade(int(device), data, length, mode);
}

int CDeviceConfigTransport::getBitRateValue(long device, int channel, char *record, int recordChannel, int stream,
                                            int *block)
{
    return CGlobalLogic::Instance()->getDeviceEncodeConfigBitRateValue(int(device), channel, record, recordChannel,
                                                                       stream, block);
}

int CDeviceConfigTransport::getBitRateValueByFrameChanged(long device, int channel, char *record, int recordChannel,
                                                          char *reference, int stream, int *block)
{
    return CGlobalLogic::Instance()->getDeviceEncodeConfigBitRateValueByFrameChanged(
        int(device), channel, record, recordChannel, reference, stream, block);
}

int CDeviceConfigTransport::getDeviceConfigByFunction(long device, int channel, int function, void *record,
                                                      int subCommand, int count, const char *text)
{
    return CGlobalLogic::Instance()->getDeviceConfigByFunction(int(device), channel, function, record, subCommand,
                                                               count, text);
}

int CDeviceConfigTransport::setDeviceConfigByFunction(long device, int channel, int function, void *record,
                                                      int subCommand, int count, const char *text)
{
    return CGlobalLogic::Instance()->setDeviceConfigByFunction(int(device), channel, function, record, subCommand,
                                                               count, text);
}

bool CDeviceConfigTransport::isChannelAvailable(long device, int channel)
{
    return CModelManager::Instance()->isChannelAvailable(device, channel) != 0;
}

void CDeviceConfigTransport::requestDecoderStatus(long device)
{
    CModelManager::Instance()->requestDecoderStatus(device);
}
