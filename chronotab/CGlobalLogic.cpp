#include "CGlobalLogic.h"

#include "CMainIni.h"
#include "FancyMessageBox.h"
#include "GatewayEventData.h"

#include <QDateTime>
#include <QDebug>
#include <atomic>

using namespace GatewayEventData;

namespace {

// Alarm-linked recording asks for this much after the alarm; the library
// keeps the file open while the alarm lasts.
constexpr int kAlarmRecordSeconds = 15;
constexpr int kAlarmBegins = 1;

// The gateway the callback may still reach: none before the library is
// initialised and none once its teardown has begun.
std::atomic<CGlobalLogic *> s_liveGateway{nullptr};

} // namespace

CGlobalLogic *CGlobalLogic::s_instance = nullptr;

CGlobalLogic *CGlobalLogic::Instance()
{
    if (!s_instance)
        s_instance = new CGlobalLogic();
    return s_instance;
}

void CGlobalLogic::UnInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

CGlobalLogic::CGlobalLogic() : QObject(nullptr)
{
    qRegisterMetaType<Tavrin_LanDeviceInfo>("Tavrin_LanDeviceInfo");
    qRegisterMetaType<Tavrin_DeviceInfo>("Tavrin_DeviceInfo");
    qRegisterMetaType<Tavrin_LogInfo>("Tavrin_LogInfo");
    qRegisterMetaType<Tavrin_RecordInfo>("Tavrin_RecordInfo");
    connect(this, &CGlobalLogic::updateDeviceStatus, this, &CGlobalLogic::onUpdateDeviceStatus);
    connect(this, &CGlobalLogic::updateRealPlayStatus, this, &CGlobalLogic::onUpdateRealPlayStatus);
    connect(this, &CGlobalLogic::alarmInfo, this, &CGlobalLogic::onAlarmInfo);
    s_liveGateway = this;
    Tavrin_Client_Init(0, &CGlobalLogic::clientCallback, this, TAVRIN_CLIENT_CHRONOTAB);
}

CGlobalLogic::~CGlobalLogic()
{
    s_liveGateway = nullptr;
    Tavrin_Client_UnInit();
}

int CGlobalLogic::createPlayWindow(int window, uintptr_t windowHandle, int kind)
{
    return Tavrin_Client_CreatePlayWindow(window, windowHandle, kind);
}

int CGlobalLogic::userLogin(const QString &user, const QString &password, int loginType, const QString &server)
{
    return Tavrin_Client_UserLogin(user.toLocal8Bit().constData(), password.toLocal8Bit().constData(),
                                   loginType, server.toLocal8Bit().constData());
}

int CGlobalLogic::getLoginedUser(Tavrin_UserInfo *user) { return Tavrin_Client_GetLoginedUser(user); }
int CGlobalLogic::getUserPower(int right) { return Tavrin_Client_GetUserPower(right); }
int CGlobalLogic::getDeviceInfo(long device, Tavrin_DeviceInfo *info) { return Tavrin_Client_GetDeviceInfo(device, info); }
int CGlobalLogic::stopAllRecord() { return Tavrin_Client_StopAllRecord(); }

int CGlobalLogic::startAlarmRecord(long device, int channel, int alarmType)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    return Tavrin_Client_StartAlarmRecord(device, channel, alarmType, now - CMainIni::getPreRecordTime(),
                                          now + kAlarmRecordSeconds);
}

int CGlobalLogic::stopAlarmRecord(long device, int channel, int alarmType)
{
    return Tavrin_Client_StopAlarmRecord(device, channel, alarmType, 0, 0);
}

// ---------------------------------------------------------------------------
// Notifications, on a library thread: everything a signal carries is copied
// here, and the gateway's own slots run queued in the GUI thread.

void CGlobalLogic::clientCallback(int msgClass, int subtype, int value1, int value2, int value3, intptr_t value4,
                                  intptr_t value5, intptr_t value6, void *userData)
{
    CGlobalLogic *gateway = static_cast<CGlobalLogic *>(userData);
    if (!gateway || gateway != s_liveGateway.load())
        return;
    gateway->handleEvent(msgClass, subtype, value1, value2, value3, value4, value5, value6);
}

void CGlobalLogic::handleEvent(int msgClass, int subtype, int value1, int value2, int value3, intptr_t value4,
                               intptr_t, intptr_t value6)
{
    switch (msgClass) {
    case 1: handleDeviceEvent(subtype, value1, value2, value3, value4); break;
    case 2: handleWindowVideoEvent(subtype, value1, value2, value3, value6); break;
    case 3: handleWindowResult(subtype, value1, value2, value3, value4, value6); break;
    case 7:
        if (subtype == 1)
            FancyMessageBox::postMessage(QString::fromUtf8(textAt(value4)));
        break;
    case 8: handleDeviceAlarm(subtype, value1, value2, value3, value4); break;
    default: break;
    }
}

void CGlobalLogic::handleDeviceEvent(int subtype, int value1, int value2, int value3, intptr_t value4)
{
    switch (subtype) {
    case 1: emitDeviceInfo(value1); break;
    case 3:
        emit updateDeviceStatus(value1, value3 > 0 ? 1 : value3);
        emitDeviceInfo(value1);
        break;
    case 4: emit updateDeviceStatus(value1, 0); break;
    case 7: emit notifyRebootResult(value1, value3); break;
    case 10:
        if (value4)
            emit deviceLogInfoSearch(recordAt<Tavrin_LogInfo>(value4), value3);
        break;
    case 11: emit emitLoginfoDeviceBtnState(value1, value2, value3); break;
    case 12: emit recordSearched(value1, value2, recordAt<Tavrin_RecordInfo>(value4), value3); break;
    case 15: emit updateGetAutoGetAddressInfo(value1, value3); break;
    case 16:
        emit updateModifyDeviceIPResult(value1, value3);
        emit updateModifyDeviceIPResultOnTableView(value1, value3);
        break;
    default: break;
    }
}

void CGlobalLogic::emitDeviceInfo(int device)
{
    Tavrin_DeviceInfo info;
    if (getDeviceInfo(device, &info) > 0)
        emit updateDeviceInfo(info);
}

void CGlobalLogic::handleWindowVideoEvent(int subtype, int value1, int value2, int value3, intptr_t value6)
{
    switch (subtype) {
    case 0: emit updateRealPlayStatus(value1, value2, static_cast<int>(value6) < 0 ? -1 : value3); break;
    case 1: emit updateRealPlayStatus(value1, value2, 2); break;
    case 3: emit closeVideoByDeviceDisConnect(value1, value2, value3, static_cast<int>(value6)); break;
    default: break;
    }
}

void CGlobalLogic::handleWindowResult(int subtype, int value1, int value2, int value3, intptr_t value4,
                                      intptr_t value6)
{
    switch (subtype) {
    case 0:
        emit showVideoRsp(value3, packDeviceChannel(value1, value2));
        emit showFishEyeEnable(value3, value1, value2);
        break;
    case 1:
        emit closeVideoRsp(value3);
        emit showFishEyeEnable(value3, value1, value2);
        break;
    case 2: {
        if (!value4) {
            FancyMessageBox::postMessage(tr("Capture Failed!"));
            break;
        }
        const QString path = QString::fromLocal8Bit(textAt(value4));
        if (value3 >= 0)
            emit capturePicture(value1, value2, value3, path);
        else if (value6 == 0)
            emit capturePictureByDeviceConfig(value1, value2, value3, path);
        else
            emit capturePictureByPlateFunction(value1, value2, value3, path);
        break;
    }
    case 3: emit updateRecordStatus(value1, value2, value3, value4 != 0); break;
    case 4: emit updateRecordStatus(value1, value2, value3, value4 == 0); break;
    case 7: emit resolutionChanged(value1, value2, value3); break;
    case 8: emit openPlaybackRsp(value3, packDeviceChannel(value1, value2)); break;
    case 9: emit closePlayBackRsp(value3); break;
    default: break;
    }
}

// Every alarm kind is passed on: the library decides what it records.
void CGlobalLogic::handleDeviceAlarm(int type, int value1, int value2, int value3, intptr_t value4)
{
    emit alarmInfo(alarmRecord(type, value1, value2, value3, value4));
}

void CGlobalLogic::onUpdateDeviceStatus(long device, int state)
{
    if (state == 1)
        emit deviceConnected(device);
    else
        emit deviceDisconected(device);
    emit updateDeviceDisconnectStatus(device, state);
}

void CGlobalLogic::onUpdateRealPlayStatus(long, int, int) {}

// The library reports an alarm's beginning with status 1 (the device's own
// alarm state); recording on 0 instead would start at the alarm's end and stop
// at its beginning.
void CGlobalLogic::onAlarmInfo(Tavrin_LogInfo record)
{
    Tavrin_DeviceInfo device;
    getDeviceInfo(record.deviceID, &device);
    qDebug().noquote() << "Chronotab CGlobalLogic::onAlarmInfo " << record.deviceID << device.Address << record.channel
                       << record.subLogType << record.status;
    if (record.status == kAlarmBegins)
        startAlarmRecord(record.deviceID, record.channel, record.subLogType);
    else
        stopAlarmRecord(record.deviceID, record.channel, record.subLogType);
}
