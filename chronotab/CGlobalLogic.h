#pragma once

#include "GatewayMetaTypes.h"
#include "TavrinClient.h"

#include <QObject>
#include <QString>
#include <cstdint>

// Chronotab's gateway to the core library: one instance, created at start-up
// in the GUI thread, which initialises the library as the scheduled-recording
// client and turns its notifications into signals carrying their own copies
// of the data; releasing it ends the library.
class CGlobalLogic : public QObject
{
    Q_OBJECT

public:
    static CGlobalLogic *Instance();
    static void UnInstance();

    static void clientCallback(int msgClass, int subtype, int value1, int value2, int value3, intptr_t value4,
                               intptr_t value5, intptr_t value6, void *userData);

    int createPlayWindow(int window, uintptr_t windowHandle, int kind);
    int userLogin(const QString &user, const QString &password, int loginType, const QString &server);
    int getLoginedUser(Tavrin_UserInfo *user);
    int getUserPower(int right);
    int getDeviceInfo(long device, Tavrin_DeviceInfo *info);
    int stopAllRecord();
    int startAlarmRecord(long device, int channel, int alarmType);
    int stopAlarmRecord(long device, int channel, int alarmType);

signals:
    void updateDeviceInfo(Tavrin_DeviceInfo device);
    void updateDeviceStatus(long device, int state);
    void deviceConnected(long device);
    void deviceDisconected(long device);
    void updateDeviceDisconnectStatus(long device, int state);
    void notifyRebootResult(long device, int result);
    void deviceLogInfoSearch(Tavrin_LogInfo record, int result);
    void emitLoginfoDeviceBtnState(long device, int channel, int state);
    void recordSearched(long device, long channel, Tavrin_RecordInfo record, int result);
    void updateGetAutoGetAddressInfo(long device, int result);
    void updateModifyDeviceIPResult(long device, int result);
    void updateModifyDeviceIPResultOnTableView(long device, int result);
    void updateRealPlayStatus(long device, int channel, int state);
    void closeVideoByDeviceDisConnect(long device, int channel, int window, int stream);
    void showVideoRsp(int window, long deviceChannel);
    void closeVideoRsp(int window);
    void showFishEyeEnable(int window, long device, int channel);
    void capturePicture(long device, int channel, int window, QString path);
    void capturePictureByDeviceConfig(long device, int channel, int window, QString path);
    void capturePictureByPlateFunction(long device, int channel, int window, QString path);
    void updateRecordStatus(long device, int channel, int window, bool recording);
    void resolutionChanged(int device, int channel, int window);
    void openPlaybackRsp(int window, long deviceChannel);
    void closePlayBackRsp(int window);
    void alarmInfo(Tavrin_LogInfo record);

public slots:
    void onUpdateDeviceStatus(long device, int state);
    void onUpdateRealPlayStatus(long device, int channel, int state);
    void onAlarmInfo(Tavrin_LogInfo record);

private:
    CGlobalLogic();
    ~CGlobalLogic() override;

    void handleEvent(int msgClass, int subtype, int value1, int value2, int value3, intptr_t value4,
                     intptr_t value5, intptr_t value6);
    void handleDeviceEvent(int subtype, int value1, int value2, int value3, intptr_t value4);
    void handleWindowVideoEvent(int subtype, int value1, int value2, int value3, intptr_t value6);
    void handleWindowResult(int subtype, int value1, int value2, int value3, intptr_t value4, intptr_t value6);
    void handleDeviceAlarm(int type, int value1, int value2, int value3, intptr_t value4);
    void emitDeviceInfo(int device);

    static CGlobalLogic *s_instance;
};
