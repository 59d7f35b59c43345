#include "CLoginDeviceMdl.h"

#include "CDataCenter.h"
#include "CDeviceManager.h"
#include "CErrorLog.h"
#include "CDahuaSocket.h"
#include "CHexalonSocket.h"
#include "CHikSocket.h"
#include "CMonitorMdl.h"
#include "COnvifSocket.h"
#include "Clock.h"

#include <QScopeGuard>
#include <algorithm>
#include <chrono>
#include <utility>

namespace tavrin {

namespace {

bool isRefusedAccount(int code)
{
    // Retrying these would only lock the device account.
    return code == TAVRIN_ERR_WRONG_PASSWORD || code == TAVRIN_ERR_NO_SUCH_USER || code == TAVRIN_ERR_USER_LOCKED
        || code == TAVRIN_ERR_BLACKLISTED;
}

int64_t nowMs()
{
    return Clock::instance().monotonicMs();
}

} // namespace

CLoginDeviceMdl::CLoginDeviceMdl(IMessageRouter *router) : CProcessBase(ModuleLogin, router)
{
    m_alarmThread = std::thread([this] { alarmWorker(); });
}

CLoginDeviceMdl::~CLoginDeviceMdl()
{
    CHexalonSocket::Instance()->detachSink(this);
    CHikSocket::Instance()->detachSink(this);
    CDahuaSocket::Instance()->detachSink(this);
    COnvifSocket::Instance()->detachSink(this);
    stop();
    {
        std::lock_guard<std::mutex> lock(m_alarmMutex);
        m_alarmStop = true;
        m_alarmQueued.notify_all();
    }
    if (m_alarmThread.joinable())
        m_alarmThread.join();
    logoutAll();
}

void CLoginDeviceMdl::onDisconnect(ISocketInterFace *connector, long login)
{
    // SDK thread: the loss is handled in order on the module thread.
    ModuleMessage lost;
    lost.message = makeMessage(CodeConnectorLost, KindEvent);
    lost.message.setParam(8, login);
    lost.message.setParam(9, int64_t(reinterpret_cast<intptr_t>(connector)));
    lost.source = ModuleLogin;
    lost.target = ModuleLogin;
    receive(lost);
}

void CLoginDeviceMdl::onAlarm(ISocketInterFace *connector, long login, int alarmType, const int record[3],
                              const QDateTime &when)
{
    Alarm alarm;
    alarm.connector = connector;
    alarm.login = login;
    alarm.type = alarmType;
    for (int i = 0; i < 3; ++i)
        alarm.record[i] = record[i];
    alarm.when = when;
    std::lock_guard<std::mutex> lock(m_alarmMutex);
    if (m_alarms.size() >= MaxQueuedAlarms) {
        ++m_droppedAlarms;
        ++m_droppedSinceLogged;
        return;
    }
    m_alarms.enqueue(alarm);
    m_alarmQueued.notify_one();
}

// SDK thread: the window belongs to the live view, which matches the stream
// to its session; the device's login is not touched.
void CLoginDeviceMdl::onStreamRefused(ISocketInterFace *connector, long login, long stream, int resultCode)
{
    ClientMessage refused = makeMessage(CMonitorMdl::CodeStreamRefused, KindEvent);
    refused.setParam(7, deviceOfLogin(connector, login));
    refused.setParam(1, resultCode);
    refused.setParam(8, stream);
    refused.setParam(9, int64_t(reinterpret_cast<intptr_t>(connector)));
    post(refused, ModuleLiveView);
}

int CLoginDeviceMdl::queuedAlarms() const
{
    std::lock_guard<std::mutex> lock(m_alarmMutex);
    return int(m_alarms.size());
}

int CLoginDeviceMdl::droppedAlarms() const
{
    std::lock_guard<std::mutex> lock(m_alarmMutex);
    return m_droppedAlarms;
}

int CLoginDeviceMdl::onRequest(const ModuleMessage &message)
{
    const int deviceId = message.message.paramInt(7);
    switch (message.message.code) {
    case CodeLogin:
        return login(deviceId, false);
    case CodeLogout:
        return logout(deviceId);
    default:
        CErrorLog::Instance()->write(QStringLiteral("device-login module: unknown request %1").arg(message.message.code));
        return TAVRIN_ERR_FUNCTION_NOT_SUPPORTED;
    }
}

void CLoginDeviceMdl::onEvent(const ModuleMessage &message)
{
    const ClientMessage &m = message.message;
    switch (m.code) {
    case CodeConnectorLost:
        handleLoss(reinterpret_cast<ISocketInterFace *>(intptr_t(m.param(9))), long(m.param(8)));
        break;
    case CodeCloseAndLogout:
        // A reason above 0 follows a loss the module already handles; -1
        // (windows closed, then log out) and 0 ask for the logout.
        if (m.paramInt(8) <= 0)
            logout(m.paramInt(7));
        break;
    case CodeBlockingLogin:
        login(m.paramInt(7), false);
        break;
    default:
        CErrorLog::Instance()->write(QStringLiteral("device-login module: unknown event %1").arg(m.code));
    }
}

// Relogin passes run while a lost device waits for its retry; the retry times
// follow the process clock, which tests may move on at any moment, so the
// module looks at them often then, and sleeps until a message otherwise.
int CLoginDeviceMdl::idleWaitMs() const
{
    return m_retries.isEmpty() ? -1 : IdleSleepMs;
}

void CLoginDeviceMdl::onIdle()
{
    const int64_t now = nowMs();
    if (now - m_lastPassMs < ReloginPassMs)
        return;
    m_lastPassMs = now;
    reloginPass();
}

int CLoginDeviceMdl::login(int deviceId, bool relogin)
{
    CDataCenter *context = CDataCenter::Instance();
    Tavrin_DeviceInfo record;
    if (!context->copyDevice(deviceId, &record))
        return TAVRIN_ERR_NOT_FOUND;
    if (context->getDeviceLoginState(deviceId) == DEVICE_LOGIN_STATE_ONLINE && record.LoginHandle > 0)
        return TAVRIN_OK;
    ISocketInterFace *socket = connectorOf(record);
    if (!socket)
        return TAVRIN_ERR_NOT_SUPPORTED;
    // The alarm worker holds back this device's alarms until the login's
    // outcome is stored and posted.
    std::lock_guard<std::mutex> loginHeld(m_loginMutex);
    m_loggingIn = deviceId;
    const auto settled = qScopeGuard([this] { m_loggingIn = 0; });
    setState(deviceId, DEVICE_LOGIN_STATE_LOGGING_IN, 0);
    Tavrin_DeviceInfo result = record;
    const long handle = socket->ConnectDevice(record, &result);
    if (handle >= 1) {
        updateRecord(deviceId, [&](Tavrin_DeviceInfo &device) {
            device.LoginHandle = int(handle);
            device.AnalogChannels = result.AnalogChannels;
            device.DigitalChannels = result.DigitalChannels;
            device.AlarmIn = result.AlarmIn;
            device.AlarmOut = result.AlarmOut;
            device.DeviceType = result.DeviceType;
            // An ONVIF camera's serial, from its device information, where
            // the record had none. A maker device's serial field is its
            // cloud serial, which the operator enters for a cloud login: a
            // device added by its address keeps it as it was added.
            if (record.Vendor == DEVICE_VENDOR_ONVIF && !device.CloudID[0] && result.CloudID[0])
                std::copy(std::begin(result.CloudID), std::end(result.CloudID), std::begin(device.CloudID));
        });
        storeCapabilities(deviceId, record, result);
        m_retries.remove(deviceId);
        setState(deviceId, DEVICE_LOGIN_STATE_ONLINE, 0, relogin ? ReasonRelogin : 0);
        return TAVRIN_OK;
    }
    const int code = handle == 0 ? TAVRIN_ERR_OFFLINE : int(handle);
    CErrorLog::Instance()->write(QStringLiteral("device %1: login to %2:%3 failed with %4")
                                     .arg(deviceId).arg(fieldText(record.Address)).arg(record.Port).arg(code));
    if (isRefusedAccount(code)) {
        m_retries.remove(deviceId);
        // A relogin has no request whose reply would tell the host why the
        // device stays away; the state change carries the refusal instead.
        setState(deviceId, DEVICE_LOGIN_STATE_LOGGED_OUT, 0, relogin ? code : 0);
    } else {
        setState(deviceId, DEVICE_LOGIN_STATE_LOST, 0);
        scheduleRetry(deviceId);
    }
    return code;
}

// What the device told at login goes into the stored record too, so the
// channel counts are known before the next login.
void CLoginDeviceMdl::storeCapabilities(int deviceId, const Tavrin_DeviceInfo &before, const Tavrin_DeviceInfo &learnt)
{
    if (before.AnalogChannels == learnt.AnalogChannels && before.DigitalChannels == learnt.DigitalChannels
        && before.AlarmIn == learnt.AlarmIn && before.AlarmOut == learnt.AlarmOut
        && before.DeviceType == learnt.DeviceType)
        return;
    CDeviceManager::Instance()->storeCapabilities(deviceId, learnt.AnalogChannels, learnt.DigitalChannels,
                                                  learnt.AlarmIn, learnt.AlarmOut, learnt.DeviceType);
}

int CLoginDeviceMdl::logout(int deviceId)
{
    CDataCenter *context = CDataCenter::Instance();
    Tavrin_DeviceInfo record;
    if (!context->copyDevice(deviceId, &record))
        return TAVRIN_ERR_NOT_FOUND;
    m_retries.remove(deviceId);
    if (record.LoginHandle > 0) {
        if (ISocketInterFace *socket = connectorOf(record))
            socket->DisconnectDevice(record.LoginHandle);
        updateRecord(deviceId, [](Tavrin_DeviceInfo &device) { device.LoginHandle = 0; });
    }
    setState(deviceId, DEVICE_LOGIN_STATE_LOGGED_OUT, 0);
    return TAVRIN_OK;
}

void CLoginDeviceMdl::logoutAll()
{
    CDataCenter *context = CDataCenter::Instance();
    for (int deviceId : context->deviceIds()) {
        Tavrin_DeviceInfo record;
        if (!context->copyDevice(deviceId, &record) || record.LoginHandle <= 0)
            continue;
        if (ISocketInterFace *socket = connectorOf(record))
            socket->DisconnectDevice(record.LoginHandle);
        updateRecord(deviceId, [](Tavrin_DeviceInfo &device) { device.LoginHandle = 0; });
        context->setDeviceLoginState(deviceId, DEVICE_LOGIN_STATE_LOGGED_OUT);
    }
}

void CLoginDeviceMdl::handleLoss(ISocketInterFace *connector, long login)
{
    const int deviceId = deviceOfLogin(connector, login);
    if (deviceId == 0) {
        ClientMessage unknown = makeMessage(EventUnknownLoginLost, KindEvent);
        unknown.setParam(8, login);
        postToHost(unknown);
        return;
    }
    CDataCenter *context = CDataCenter::Instance();
    Tavrin_DeviceInfo record;
    context->copyDevice(deviceId, &record);
    // The SDK keeps the dead login until it is logged out.
    if (ISocketInterFace *socket = connectorOf(record))
        socket->DisconnectDevice(login);
    if (login != record.LoginHandle) {
        // A further login of the live view: the device itself stays logged in.
        updateRecord(deviceId, [login](Tavrin_DeviceInfo &device) {
            if (device.LoginHandle2 == login)
                device.LoginHandle2 = 0;
            if (device.LoginHandle3 == login)
                device.LoginHandle3 = 0;
        });
        return;
    }
    updateRecord(deviceId, [](Tavrin_DeviceInfo &device) { device.LoginHandle = 0; });
    CErrorLog::Instance()->write(QStringLiteral("device %1: connection lost").arg(deviceId));
    setState(deviceId, DEVICE_LOGIN_STATE_LOST, 1);
    scheduleRetry(deviceId);
}

void CLoginDeviceMdl::updateRecord(int deviceId, const std::function<void(Tavrin_DeviceInfo &)> &change)
{
    // Records keep their address for the context's lifetime; the list lock guards their fields.
    CDataCenter *context = CDataCenter::Instance();
    Tavrin_DeviceInfo *device = context->getDeviceById(deviceId);
    if (!device)
        return;
    QMutexLocker lock(&context->deviceListMutex());
    change(*device);
}

void CLoginDeviceMdl::setState(int deviceId, int state, int reason, int extra)
{
    CDataCenter::Instance()->setDeviceLoginState(deviceId, state);
    ClientMessage changed = makeMessage(EventStateChanged, KindEvent);
    changed.setParam(7, deviceId);
    changed.setParam(8, reason);
    changed.setParam(9, extra);
    postToHost(changed);
}

void CLoginDeviceMdl::scheduleRetry(int deviceId)
{
    const bool again = m_retries.contains(deviceId);
    Retry &retry = m_retries[deviceId];
    if (again)
        retry.delayMs = std::min(retry.delayMs * 2, LongestRetryMs);
    retry.dueMs = nowMs() + retry.delayMs;
}

void CLoginDeviceMdl::reloginPass()
{
    const int64_t now = nowMs();
    QList<int> due;
    for (auto it = m_retries.cbegin(); it != m_retries.cend(); ++it)
        if (it.value().dueMs <= now)
            due.append(it.key());
    CDataCenter *context = CDataCenter::Instance();
    for (int deviceId : due) {
        if (context->getDeviceLoginState(deviceId) != DEVICE_LOGIN_STATE_LOST || !context->getDeviceById(deviceId)) {
            m_retries.remove(deviceId);
            continue;
        }
        login(deviceId, true);
    }
}

int CLoginDeviceMdl::deviceOfLogin(ISocketInterFace *connector, long login) const
{
    if (login <= 0)
        return 0;
    Tavrin_DeviceInfo found;
    const bool known = CDataCenter::Instance()->findDevice(
        [connector, login](const Tavrin_DeviceInfo &d) {
            return (d.LoginHandle == login || d.LoginHandle2 == login || d.LoginHandle3 == login)
                   && connectorOf(d) == connector;
        },
        &found);
    return known ? found.ID : 0;
}

bool CLoginDeviceMdl::isCopyFromAnotherLogin(int deviceId, const Alarm &alarm)
{
    CAlarmCopyFilter::Alarm seen;
    seen.deviceId = deviceId;
    seen.login = alarm.login;
    seen.type = alarm.type;
    std::copy(alarm.record, alarm.record + 3, seen.record);
    seen.when = alarm.when;
    return m_copyFilter.isCopy(seen, std::chrono::steady_clock::now());
}

void CLoginDeviceMdl::alarmWorker()
{
    for (;;) {
        Alarm alarm;
        {
            std::unique_lock<std::mutex> lock(m_alarmMutex);
            m_alarmQueued.wait(lock, [this] { return !m_alarms.isEmpty() || m_alarmStop.load(); });
            if (m_alarmStop.load())
                return;
            alarm = m_alarms.dequeue();
        }
        logDroppedAlarms();
        postAlarm(alarm);
    }
}

void CLoginDeviceMdl::logDroppedAlarms()
{
    int dropped;
    {
        std::lock_guard<std::mutex> lock(m_alarmMutex);
        dropped = std::exchange(m_droppedSinceLogged, 0);
    }
    if (dropped > 0)
        CErrorLog::Instance()->write(QStringLiteral("device-login module: alarm queue full (%1 waiting), %2 alarms dropped")
                                         .arg(MaxQueuedAlarms).arg(dropped));
}

int CLoginDeviceMdl::deviceOfSettledLogin(const Alarm &alarm)
{
    const int deviceId = deviceOfLogin(alarm.connector, alarm.login);
    if (deviceId != 0 && deviceId != m_loggingIn.load())
        return deviceId;
    // Unknown, or its device is being logged in: after that login the
    // handle is stored (or refused) and the device's online state is on its
    // way to the host side ahead of this alarm.
    std::lock_guard<std::mutex> loginDone(m_loginMutex);
    return deviceOfLogin(alarm.connector, alarm.login);
}

void CLoginDeviceMdl::postAlarm(const Alarm &alarm)
{
    const int deviceId = deviceOfSettledLogin(alarm);
    if (deviceId == 0 || isCopyFromAnotherLogin(deviceId, alarm))
        return;
    ClientMessage event = makeMessage(EventAlarm, KindEvent);
    event.setParam(7, deviceId);
    event.setParam(2, alarm.type);
    event.setParam(1, alarm.record[0]);
    event.setParam(3, alarm.record[2]);
    event.setParam(8, alarm.when.isValid() ? alarm.when.toSecsSinceEpoch() : 0);
    postToHost(event);
}

void CLoginDeviceMdl::postToHost(const ClientMessage &event)
{
    post(event, ModuleHost);
}

} // namespace tavrin
