#include "CGlobalLogic.h"
#include "GatewayEventData.h"

#include "AlarmSettingDefaults.h"
#include "AppPaths.h"
#include "CGlobalData.h"
#include "CIniFile.h"
#include "CLoadingWidget.h"
#include "CMainIni.h"
#include "CModelManager.h"
#include "CSqlLogManager.h"
#include "FancyMessageBox.h"
#include "GuiLogging.h"
#include "ISoundPlayer.h"
#include "SafeFileName.h"
#include "TextField.h"

#include <QFile>
#include <QMutexLocker>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstring>

CGlobalLogic *CGlobalLogic::s_instance = nullptr;

using namespace GatewayEventData;

namespace {
const int kRemoveConvertedDelayMs = 2000;
const int kSetAlarmOutCommand = 343;
const int kAlarmSnapshotGapMs = 100;
const int kMaxAlarmSnapshots = 100;
const int kLogInfoSize = 256;
const int kViewNameLogSize = 65;      // 64 bytes of text and the end

// The bytes of a fixed text field up to its end or its first zero.
template <size_t N>
QByteArray fieldBytes(const char (&field)[N])
{
    return TextField::readBytes(field, N);
}

// "yyyy-MM-dd hh:mm:ss-hh:mm:ss" of a download, in local time.
QByteArray downloadLogText(int64_t begin, int64_t end)
{
    const QString text = QDateTime::fromSecsSinceEpoch(begin).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                         + QLatin1Char('-') + QDateTime::fromSecsSinceEpoch(end).toString(QStringLiteral("hh:mm:ss"));
    return text.toLocal8Bit();
}

// "View Name : name", cut to size - 1 bytes.
QByteArray viewLogText(const QString &name, int size)
{
    const QString text = QStringLiteral("%1 : %2").arg(CGlobalLogic::tr("View Name"), name);
    QByteArray buffer(size, '\0');
    TextField::copy(buffer.data(), static_cast<size_t>(size), text.toLocal8Bit().constData());
    return QByteArray(buffer.constData());
}

bool alarmFilterOn(int type)
{
    switch (type) {
    case ALARM_TYPE_VIDEO_LOSS: return CMainIni::getVideoLoss();
    case ALARM_TYPE_EXTERNAL: return CMainIni::getIOAlarm();
    case ALARM_TYPE_MOTION: return CMainIni::getMotionDetect();
    case ALARM_TYPE_VIDEO_ANALYSE: return CMainIni::getVAalarm();
    case ALARM_TYPE_CAMERA_MASKING: return CMainIni::getBlindDetect();
    case ALARM_TYPE_DISK_FULL: return CMainIni::getDiskFull();
    case ALARM_TYPE_DISK_ERROR: return CMainIni::getDiskError();
    case ALARM_TYPE_HUMAN_DETECT: return CMainIni::getHumanDetect();
    case ALARM_TYPE_FACE_DETECT: return CMainIni::getFaceDetect();
    default: return false;
    }
}

struct AlarmSound
{
    bool (*enabled)();
    const char *file;
};

// Indexed by AlarmType; slot 7 has no sound.
const AlarmSound kAlarmSounds[] = {
    {&CMainIni::getSoundVL, "lost.wav"},        {&CMainIni::getSoundIOAlarm, "outAlarm.wav"},
    {&CMainIni::getSoundMD, "motion.wav"},      {&CMainIni::getSoundVA, "analyze.wav"},
    {&CMainIni::getSoundBD, "cover.wav"},       {&CMainIni::getSoundDF, "diskfull.wav"},
    {&CMainIni::getSoundDE, "diskerror.wav"},   {nullptr, nullptr},
    {&CMainIni::getSoundHumanDetect, "humanDetect.wav"}, {&CMainIni::getSoundFD, "facedetect.wav"}};

// An external alarm sounds while it is on (status other than 0); every other
// kind while its status is not 1.
bool alarmSoundGateOpen(const Tavrin_LogInfo &record)
{
    if (record.subLogType == ALARM_TYPE_EXTERNAL)
        return record.status != 0;
    return record.status != 1;
}

void fillNow(Tavrin_LogInfo &record)
{
    const QDateTime now = QDateTime::currentDateTime();
    record.year = now.date().year();
    record.month = now.date().month();
    record.day = now.date().day();
    record.hour = now.time().hour();
    record.minute = now.time().minute();
    record.second = now.time().second();
}
} // namespace

// ---------------------------------------------------------------------------
// Life cycle

CGlobalLogic *CGlobalLogic::Instance()
{
    if (!s_instance)
        s_instance = new CGlobalLogic();
    return s_instance;
}

bool CGlobalLogic::exists() { return s_instance != nullptr; }

void CGlobalLogic::UnInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

CGlobalLogic::CGlobalLogic() : m_configBuffer(kConfigBufferSize, '\0')
{
    connectSelf();
    CLoadingWidget::setDeviceAddressLookup([](long device) {
        Tavrin_DeviceInfo info;
        if (CGlobalLogic::Instance()->getDeviceInfo(static_cast<int>(device), &info) <= 0)
            return QString();
        return QString::fromLocal8Bit(TextField::readBytes(info.Address, sizeof(info.Address)));
    });
    startLibrary(TAVRIN_CLIENT_MAIN_PROGRAM);
}

// The shared slots are connected by the base.
void CGlobalLogic::connectSelf()
{
    connect(this, &CGlobalLogic::deviceSubDisconnect, this, &CGlobalLogic::onDevSubDisconnect);
    connect(this, &CGlobalLogic::notifyClearLogResult, this, &CGlobalLogic::onNotifyClearLogResult);
    connect(this, &CGlobalLogic::devAlarmOutResult, this, &CGlobalLogic::onDevAlarmOutResult);
    connect(this, &CGlobalLogic::emitRemoveConverFile, this, &CGlobalLogic::onRemoveConverFile,
            Qt::QueuedConnection);
    connect(this, &CGlobalLogic::openTalkFail, this, &CGlobalLogic::onOpenTalkFail);
    connect(this, &CGatewayBase::message, this, [](const QString &text) { FancyMessageBox::postMessage(text); });
}

CGlobalLogic::~CGlobalLogic()
{
    stopLibrary();
    CSqlLogManager::unInstance();
}

// ---------------------------------------------------------------------------
// Devices and groups

int CGlobalLogic::getGroupInfoByName(const QString &name, Tavrin_DeviceGroupInfo *info)
{
    if (!info)
        return -1;
    return Tavrin_Client_GetGroupInfoByName(name.toLocal8Bit().constData(), info);
}

void CGlobalLogic::setTourPage(QObject *page) { m_tourPage = page; }
QObject *CGlobalLogic::tourPage() const { return m_tourPage; }

int CGlobalLogic::playbackKind() const
{
    QMutexLocker lock(&m_playbackMutex);
    return m_playbackKind;
}

// ---------------------------------------------------------------------------
// Devices: lists, LAN search, login, device control

int CGlobalLogic::getOnlineChannelCount(int device)
{
    Tavrin_DeviceInfo info;
    if (getDeviceInfo(device, &info) <= 0)
        return 0;
    int online = 0;
    for (int channel = 0; channel < channelCount(info); ++channel) {
        if (CModelManager::Instance()->isChannelAvailable(device, channel))
            ++online;
    }
    return online;
}

int CGlobalLogic::deviceLogin(int device) { return Tavrin_Client_DeviceLoginOrLogout(device, 1) != 0 ? 1 : 0; }
int CGlobalLogic::deviceLogout(int device) { return Tavrin_Client_DeviceLoginOrLogout(device, 0) != 0 ? 1 : 0; }
int CGlobalLogic::clearDevLog(QString name) { return Tavrin_Client_ClearDevLog(name); }

int CGlobalLogic::sendPTZCtrl(int device, int channel, int command, int value, int speed)
{
    return Tavrin_Client_SendPTZCtrl(device, channel, command, value, speed);
}

int CGlobalLogic::writeLocalLogInfo(int device)
{
    if (device <= 0)
        return 0;
    Tavrin_DeviceInfo info;
    const int result = Tavrin_Client_GetDeviceInfo(device, &info);
    if (result <= 0)
        return result;
    Tavrin_LogInfo record = operationRecord(OPERATE_LOG_DEVICE_ADDRESS_CHANGED, -1, -1, QByteArray());
    // The record names the device whose address changed.
    copyField(record.deviceName, info.Name);
    Tavrin_Client_WriteLocalLogInfo(record); // the library's copy comes first; its answer is not used
    queueLogRecord(record);
    return result;
}

// ---------------------------------------------------------------------------
// Tours

int CGlobalLogic::getTourGroupCount() { return Tavrin_Client_GetTourGroupCount(); }

int CGlobalLogic::getFirstTourGroup(Tavrin_TourGroupInfo *group)
{
    return Tavrin_Client_GetFirstTourGroup(group) > 0 ? 1 : 0;
}

int CGlobalLogic::getNextTourGroup(Tavrin_TourGroupInfo *group)
{
    return Tavrin_Client_GetNextTourGroup(group) > 0 ? 1 : 0;
}

int CGlobalLogic::getTourGroup(int id, Tavrin_TourGroupInfo *group) { return Tavrin_Client_GetTourGroup(id, group); }
int CGlobalLogic::editTourGroup(int id, Tavrin_TourGroupInfo *group) { return Tavrin_Client_EditTourGroup(id, group); }

int CGlobalLogic::getTourProjectsCountByGroupID(int group)
{
    return Tavrin_Client_GetTourProjectsCountByGroupID(group);
}

int CGlobalLogic::loadTourGroups()
{
    Tavrin_TourGroupInfo group;
    for (int result = Tavrin_Client_GetFirstTourGroup(&group); result > 0;
         result = Tavrin_Client_GetNextTourGroup(&group)) {
        emit tourGroupAdd(group);
    }
    return 1;
}

int CGlobalLogic::isTourGroupNameExist(const QString &name)
{
    Tavrin_TourGroupInfo group;
    for (int result = Tavrin_Client_GetFirstTourGroup(&group); result > 0;
         result = Tavrin_Client_GetNextTourGroup(&group)) {
        if (QString::fromLocal8Bit(fieldBytes(group.Name)) == name)
            return 1;
    }
    return 0;
}

int CGlobalLogic::appendTourGroup(Tavrin_TourGroupInfo *group)
{
    const int result = Tavrin_Client_AppendTourGroup(group);
    if (result > 0)
        emit tourGroupAdd(*group);
    return result;
}

int CGlobalLogic::removeTourGroup(int id)
{
    const int result = Tavrin_Client_RemoveTourGroup(id);
    if (result > 0)
        emit tourGroupRemoved(id);
    return result;
}

int CGlobalLogic::loadTourProjects(int group)
{
    Tavrin_ProjectInfo project;
    for (int result = Tavrin_Client_GetFirstTourProject(&project); result > 0;
         result = Tavrin_Client_GetNextTourProject(&project)) {
        if (project.GroupID == group)
            emit projectAdded(project);
    }
    return 1;
}

int CGlobalLogic::isTourProjectNameExist(const QString &name, int group)
{
    Tavrin_ProjectInfo project;
    for (int result = Tavrin_Client_GetFirstTourProject(&project); result > 0;
         result = Tavrin_Client_GetNextTourProject(&project)) {
        if (project.GroupID == group && QString::fromLocal8Bit(fieldBytes(project.Name)) == name)
            return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Saved views

int CGlobalLogic::createViewProject(const QString &name, int firstWindow, int windowCount)
{
    const QByteArray name8 = name.toLocal8Bit();
    const int result = Tavrin_Client_CreateViewProject(name8.constData(), firstWindow, windowCount);
    if (result <= 0)
        return result;
    emit viewProjectAdded(result, name);
    queueLogRecord(operationRecord(OPERATE_LOG_SAVE_VIEW, -1, -1, viewLogText(name, kLogInfoSize)));
    return result;
}

int CGlobalLogic::getViewProject(int id, Tavrin_ViewProjectInfo *view)
{
    const int result = Tavrin_Client_GetViewProject(id, view);
    if (result > 0)
        queueLogRecord(operationRecord(OPERATE_LOG_CALL_VIEW, -1, -1,
                                       viewLogText(fieldText(view->Name), kViewNameLogSize)));
    return result;
}

// ---------------------------------------------------------------------------
// Device configuration and network settings

int CGlobalLogic::getDeviceAlarmSettingConfig(int device, int channel, Tavrin_ChannelAlarmSettings *settings)
{
    return Tavrin_Client_GetDeviceAlarmSettingConfig(device, channel, settings);
}

int CGlobalLogic::setDeviceAlarmSettingConfig(int device, int channel, Tavrin_ChannelAlarmSettings *settings)
{
    return Tavrin_Client_SetDeviceAlarmSettingConfig(device, channel, settings);
}

int CGlobalLogic::setDeviceAlarmOut(int device, int value)
{
    // The request carries the value itself (fourth 32-bit word), never an
    // address: the library copies the request and reads it later.
    m_configBuffer.fill('\0');
    const int32_t word = value;
    std::memcpy(m_configBuffer.data() + 3 * sizeof(int32_t), &word, sizeof(word));
    return Tavrin_Client_SetDeviceConfig(device, -1, kSetAlarmOutCommand, m_configBuffer.constData(),
                                         kConfigBufferSize);
}

// ---------------------------------------------------------------------------
// Folders

int CGlobalLogic::setAlarmRecordPath(const QString &folder)
{
    // The library reads the folder from a buffer of its own fixed size.
    char buffer[TAVRIN_ALARM_RECORD_PATH_SIZE] = {};
    TextField::copy(buffer, sizeof(buffer), folder.toLocal8Bit().constData());
    return Tavrin_Client_AlarmRecordPath(buffer, 1);
}

QString CGlobalLogic::getAlarmRecordPath()
{
    char buffer[TAVRIN_ALARM_RECORD_PATH_SIZE] = {};
    Tavrin_Client_AlarmRecordPath(buffer, 0);
    return QString::fromLocal8Bit(fieldBytes(buffer));
}

// ---------------------------------------------------------------------------
// Live view

int CGlobalLogic::openTalk(int port, bool open) { return Tavrin_Client_OpenTalk(port, open ? 1 : 0); }

int CGlobalLogic::openAudioRecord(AudioDataCallback callback, int bitsPerSample, int sampleRate, int bytesPerDelivery,
                                  int reserved, void *user, int decoderKind)
{
    return Tavrin_CLient_OpenAudioRecord(callback, bitsPerSample, sampleRate, bytesPerDelivery, reserved, user,
                                         decoderKind);
}

int CGlobalLogic::closeAudioRecord(int decoderKind) { return Tavrin_CLient_CloseAudioRecord(decoderKind); }

int CGlobalLogic::inputAudioData(int port, const char *data, int length)
{
    return Tavrin_CLient_InputAudioData(port, data, length);
}

int CGlobalLogic::startTour(int group, int startIndex) { return Tavrin_Client_StartTour(group, startIndex); }

int CGlobalLogic::startDevicePreview(int device, int firstWindow, int pageFirstWindow, int maxCount, int stream,
                                     int pageWindowCount)
{
    Tavrin_DeviceInfo info;
    const int read = getDeviceInfo(device, &info);
    if (read <= 0)
        return read;
    const int channels = channelCount(info);
    const int end = pageFirstWindow + pageWindowCount;
    for (int j = 0; j < channels; ++j) {
        stopPreview(device, j);
        if (firstWindow + j >= end)
            break;
        stopPreviewByWnd(firstWindow + j);
    }
    int opened = 0;
    CGlobalData *data = CGlobalData::Instance();
    for (int k = 0; k < channels && opened < maxCount; ++k) {
        if (firstWindow + k >= end)
            break;
        if (!CModelManager::Instance()->isChannelAvailable(device, k))
            continue;
        const int window = firstWindow + opened;
        data->removeWindowBindingByWnd(window);
        data->addWindowBinding(device, k, window, stream, false, false);
        // 1: the windows were closed above.
        Tavrin_Client_StartPreview(device, window, k, stream, 1);
        ++opened;
    }
    return opened;
}

void CGlobalLogic::reopenDeviceWindows(int device)
{
    Tavrin_DeviceInfo info;
    getDeviceInfo(device, &info);
    CGlobalData *data = CGlobalData::Instance();
    for (int channel = 0; channel < channelCount(info); ++channel) {
        if (!CModelManager::Instance()->isChannelAvailable(device, channel))
            continue;
        int window = -1;
        int stream = 0;
        if (data->isResumePreview() && data->takeResumeWindow(device, channel, window, stream)) {
            if (!isWindowPlaying(window))
                startPreview(device, channel, window, stream);
            continue;
        }
        reopenClosedWindow(device, channel);
    }
}

void CGlobalLogic::reopenResumedWindowsOfOnlineDevices()
{
    QList<int> online;
    Tavrin_DeviceInfo info;
    for (int more = getFirstDevice(&info, 0); more > 0; more = getNextDevice(&info, 0))
        if (info.LoginHandle > 0)
            online << info.ID;
    for (int device : online)
        reopenDeviceWindows(device);
}

CWindowBindings &CGlobalLogic::windowBindings() { return *CGlobalData::Instance(); }

// ---------------------------------------------------------------------------
// Record search on devices, playback, downloads

int CGlobalLogic::stopAllPlayback() { return Tavrin_Client_StopAllPlayback(); }

int CGlobalLogic::startDownloadRecordFile(Tavrin_RecordInfo *record)
{
    if (!record)
        return -1;
    const int result = Tavrin_Client_StartDownloadRecordFile(record, &CGlobalLogic::playbackCallback, this);
    if (result > 0)
        queueLogRecord(operationRecord(OPERATE_LOG_DOWNLOAD_RECORD, record->DeviceID, record->Channel,
                                       downloadLogText(record->Begin, record->End)));
    return result;
}

int CGlobalLogic::downloadByTime(Tavrin_DownloadByTimeInfo *request)
{
    if (!request)
        return -1;
    const int result = Tavrin_Client_DownloadByTime(request, &CGlobalLogic::playbackCallback, this);
    if (result > 0)
        queueLogRecord(operationRecord(OPERATE_LOG_DOWNLOAD_RECORD, request->DeviceID, request->Channel,
                                       downloadLogText(request->Begin, request->End)));
    return result;
}

int CGlobalLogic::stopDownloadRecordByTime(int key) { return Tavrin_Client_StopDownloadRecordByTime(key); }

// ---------------------------------------------------------------------------
// Configuration by function, bit rates, status reads, upgrades, addresses

int CGlobalLogic::getDeviceStatusBlock(int device, Tavrin_DeviceStatusInfo *block)
{
    return Tavrin_Client_GetDeviceStatusBlock(device, block);
}

// ---------------------------------------------------------------------------
// Recording state and alarm recordings

int CGlobalLogic::startDevAlarmRecord(int device, int channel, int alarmType, int holdSeconds, int window)
{
    const time_t now = QDateTime::currentSecsSinceEpoch();
    return Tavrin_Client_StartDevAlarmRecord(device, channel, alarmType, now - CMainIni::getPreRecordTime(),
                                             now + holdSeconds, window);
}

int CGlobalLogic::stopDevAlarmRecord(int device, int channel, int alarmType, int window)
{
    return Tavrin_Client_StopDevAlarmRecord(device, channel, alarmType, window);
}

void CGlobalLogic::closeAllVideo(int value) { emit closeAllVideoByClose(value); }

// ---------------------------------------------------------------------------
// Notifications only the GUI program maps; the rest goes to the common
// mapping of the base.

bool CGlobalLogic::mapProgramEvent(const ClientEvent &event)
{
    switch (event.msgClass) {
    case 1: return mapDeviceEvent(event);
    case 2:
        if (event.subtype != 4)
            return false;
        emit deviceSubDisconnect(event.value1, event.value2);
        return true;
    case 3: return mapWindowResult(event);
    case 4:
        // The manual alarm output answers in a signal of its own.
        if (event.subtype != 1 || event.value3 != kSetAlarmOutCommand)
            return false;
        emit devAlarmOutResult(static_cast<int>(event.value4));
        return true;
    default: return false;
    }
}

bool CGlobalLogic::mapDeviceEvent(const ClientEvent &e)
{
    switch (e.subtype) {
    case 5:
        if (e.value2 >= 0)
            onUpdateTalkStatus(e.value1, 1);
        else
            emit openTalkFail(e.value1);
        return true;
    case 6:
        if (e.value2 >= 0)
            onUpdateTalkStatus(e.value1, 0);
        return true;
    case 13: writeRecordLogInfo(e.value1, e.value2, true); return true;
    case 14: writeRecordLogInfo(e.value1, e.value2, false); return true;
    case 17: emit notifyClearLogResult(e.value1, e.value3); return true;
    default: return false;
    }
}

bool CGlobalLogic::mapWindowResult(const ClientEvent &e)
{
    switch (e.subtype) {
    case 14: updatePlaybackKind(e.value6); return true;
    case 15:
        mapCommonEvent(e);
        writePlaybackLogInfo(e.value1, e.value2, e.value3, static_cast<int>(e.value6));
        updatePlaybackKind(e.value6);
        return true;
    case 17:
        if (m_tourPage)
            emit tourChangeWindowMode(e.value3);
        if (m_alarmLinkPage)
            emit alarmLinkChangeWindowMode(e.value3);
        return true;
    case 18: writePtzLogInfo(e.value1, e.value2); return true;
    case 19: writeSoundLogInfo(e.value1, e.value2, e.value3); return true;
    case 20: writeColorLogInfo(e.value1, e.value2); return true;
    case 21: writeLoginLogInfo(); return true;
    case 22:
        if (e.value4)
            writeViewLogInfo(recordAt<Tavrin_ViewProjectInfo>(e.value4));
        return true;
    case 26: {
        const QString path = QString::fromUtf8(textAt(e.value4));
        if (!path.isEmpty())
            emit emitRemoveConverFile(path);
        emit emitConverSuccess();
        return true;
    }
    case 27:
        emit changeVideoProportion(e.value3, e.value2 != 0);
        emit resolutionChanged(e.value1, e.value2, e.value3);
        return true;
    default: return false;
    }
}

bool CGlobalLogic::acceptsAlarm(int type) const { return alarmFilterOn(type); }

void CGlobalLogic::updatePlaybackKind(intptr_t source)
{
    QMutexLocker lock(&m_playbackMutex);
    if (m_playbackKind == 0)
        m_playbackKind = 1;
    if (source == 0)
        m_playbackKind = 2;
}

void CGlobalLogic::handlePlaybackProgress(int window, int value, int64_t seconds)
{
    notifyPlaybackTimePos(window, value, static_cast<long>(seconds));
    if (value != -1)
        return;
    int device = 0;
    int channel = 0;
    int source = -1;
    {
        QMutexLocker lock(&m_playbackMutex);
        device = m_lastPlaybackDevice;
        channel = m_lastPlaybackChannel;
        if (m_playbackKind == 2) {
            source = 0;
        } else if (m_playbackKind == 1) {
            source = 1;
            m_playbackKind = 0;
        }
    }
    if (source >= 0)
        writePlaybackLogInfo(device, channel, 1, source);
}

// ---------------------------------------------------------------------------
// Operation-log records

Tavrin_LogInfo CGlobalLogic::operationRecord(int subtype, int device, int channel, const QByteArray &info)
{
    Tavrin_LogInfo record;
    record.logType = 0;
    record.subLogType = subtype;
    fillNow(record);
    record.id = -1;
    record.deviceID = device;
    record.channel = channel;
    setField(record.info, info);
    return record;
}

void CGlobalLogic::queueLogRecord(const Tavrin_LogInfo &record)
{
    CSqlLogManager::instance()->addLogInfo(record);
}

void CGlobalLogic::writeRecordLogInfo(int device, int channel, bool start)
{
    queueLogRecord(operationRecord(start ? OPERATE_LOG_START_RECORD : OPERATE_LOG_STOP_RECORD, device,
                                   channel, QByteArray()));
}

void CGlobalLogic::writePlaybackLogInfo(int device, int channel, int state, int source)
{
    if (device <= 0)
        return;
    {
        QMutexLocker lock(&m_playbackMutex);
        m_lastPlaybackDevice = device;
        m_lastPlaybackChannel = channel;
    }
    static const char *const kSources[] = {"Local Playback", "Device Playback", "Unknow"};
    const int subtype = state == 0 ? OPERATE_LOG_START_PLAYBACK
                        : state == 1 ? OPERATE_LOG_STOP_PLAYBACK : 0;
    const QByteArray info = (source >= 0 && source <= 2) ? QByteArray(kSources[source]) : QByteArray(kSources[2]);
    queueLogRecord(operationRecord(subtype, device, channel, info));
}

void CGlobalLogic::writePtzLogInfo(int device, int channel)
{
    queueLogRecord(operationRecord(OPERATE_LOG_PTZ_CONTROL, device, channel, QByteArray()));
}

void CGlobalLogic::writeSoundLogInfo(int device, int channel, int state)
{
    const int subtype = state == 0 ? OPERATE_LOG_CLOSE_SOUND : state == 1 ? OPERATE_LOG_OPEN_SOUND : 0;
    queueLogRecord(operationRecord(subtype, device, channel, QByteArray()));
}

void CGlobalLogic::writeColorLogInfo(int device, int channel)
{
    queueLogRecord(operationRecord(OPERATE_LOG_CHANGE_VIDEO_COLOR, device, channel, QByteArray()));
}

void CGlobalLogic::writeLoginLogInfo()
{
    queueLogRecord(operationRecord(OPERATE_LOG_LOGIN, -1, -1, QByteArray()));
    Tavrin_UserInfo user;
    getLoginedUser(&user);
    const QString folder = SafeFileName::make(fieldText(user.Name));
    const CIniFile userIni(AppPaths::usersDir() + QLatin1Char('/') + folder + QStringLiteral("/config.ini"));
    const int days = userIni.intValue(QStringLiteral("System/LogSavingdays"), 0);
    CSqlLogManager::instance()->setLogSavingDays(std::max(days, 30));
}

void CGlobalLogic::writeViewLogInfo(const Tavrin_ViewProjectInfo &view)
{
    const QString text = QStringLiteral("%1 : %2").arg(tr("View Name"), fieldText(view.Name));
    char info[65] = {};
    TextField::copy(info, sizeof(info), text);
    queueLogRecord(operationRecord(OPERATE_LOG_REMOVE_VIEW, -1, -1, QByteArray(info)));
}

// ---------------------------------------------------------------------------
// Slots

void CGlobalLogic::onDevSubDisconnect(long device, long channel)
{
    WindowBinding binding;
    if (!CGlobalData::Instance()->findWindowBinding(static_cast<int>(device), static_cast<int>(channel), binding))
        return;
    // The stream is reopened in the same window.
    startPreview(static_cast<int>(device), static_cast<int>(channel), binding.window, binding.stream);
    qCDebug(lcGateway) << "start real play window no = " << binding.window;
}

void CGlobalLogic::onUpdateRealPlayStatus(long device, int channel, int status, int result)
{
    if (status == -1) {
        // The notice names the channel only; the binding made by the open
        // names the window it was meant for.
        WindowBinding binding;
        if (CGlobalData::Instance()->findWindowBinding(static_cast<int>(device), channel, binding))
            emit openVideoFailed(binding.window, result);
    } else if (status == 0 || status == 1) {
        emit realPlayStarted(device, channel, status);
        const QByteArray info = QByteArray("Stream Type:") + (status == 0 ? "Main Stream" : "Sub Stream");
        queueLogRecord(operationRecord(OPERATE_LOG_START_PREVIEW, device, channel, info));
    } else if (status == 2) {
        emit realPlayStoped(device, channel);
        queueLogRecord(operationRecord(OPERATE_LOG_STOP_PREVIEW, device, channel, QByteArray()));
    }
}

void CGlobalLogic::onAlarmInfo(Tavrin_LogInfo record)
{
    if (record.subLogType != ALARM_TYPE_MOTION)
        queueLogRecord(record);
    playAlarmSound(record);
}

void CGlobalLogic::playAlarmSound(const Tavrin_LogInfo &record)
{
    if (!alarmSoundGateOpen(record))
        return;
    const int type = record.subLogType;
    if (type < 0 || type > ALARM_TYPE_FACE_DETECT || !kAlarmSounds[type].enabled)
        return;
    if (!kAlarmSounds[type].enabled())
        return;
    if (type == ALARM_TYPE_MOTION)
        qCDebug(lcGateway) << "****************************Alarm Sound Play************************";
    // The player lets a sound still playing finish rather than start it again.
    ISoundPlayer::instance()->play(CGlobalData::Instance()->getSoundPath() + QLatin1String(kAlarmSounds[type].file));
}

void CGlobalLogic::onAlarmCapture(Tavrin_LogInfo record)
{
    if (!alarmSoundGateOpen(record))
        return;
    Tavrin_ChannelAlarmSettings settings = AlarmSettingDefaults::channel();
    getDeviceAlarmSettingConfig(record.deviceID, record.channel, &settings);
    if (record.subLogType < 0 || record.subLogType >= TAVRIN_ALARM_SETTING_COUNT)
        return;
    const Tavrin_AlarmSetting &entry = settings.Settings[record.subLogType];
    if (!entry.CatchPicEnable)
        return;
    // Spaced in time without blocking the GUI thread.
    for (int i = 0; i < entry.CatchPicNum && i < kMaxAlarmSnapshots; ++i) {
        QTimer::singleShot(i * kAlarmSnapshotGapMs, this, [this, record] {
            captureByChannel(record.deviceID, record.channel, 0, 0);
        });
    }
}

void CGlobalLogic::onNotifyClearLogResult(long device, int result)
{
    Q_UNUSED(device);
    FancyMessageBox::showMessage(result >= 1 ? tr("Clear device log success")
                                             : tr("Clear device log error") + QLatin1Char(',') + getErrorString(result));
}

void CGlobalLogic::onDevAlarmOutResult(int result)
{
    FancyMessageBox::showMessage(result >= 1 ? tr("Manual alarm success")
                                             : tr("Manual alarm failed") + QLatin1Char(',') + getErrorString(result));
}

void CGlobalLogic::onUpdateTalkStatus(long device, int status)
{
    if (status == 1)
        queueLogRecord(operationRecord(OPERATE_LOG_START_TALK, static_cast<int>(device), 0, QByteArray()));
    else if (status == 0)
        queueLogRecord(operationRecord(OPERATE_LOG_STOP_TALK, static_cast<int>(device), 0, QByteArray()));
}

void CGlobalLogic::onOpenTalkFail(long device)
{
    DeviceItemInfo *item = CGlobalData::Instance()->getDeviceItem(static_cast<int>(device));
    if (!item)
        return;
    item->talking = 0;
    CGlobalData::Instance()->setCurrentTalkDevice(-1);
    FancyMessageBox::showMessage(tr("Open Talk Failed"));
}

void CGlobalLogic::onRemoveConverFile(QString path)
{
    // The converter may still hold the file for a moment; wait without
    // blocking the GUI thread.
    QTimer::singleShot(kRemoveConvertedDelayMs, this, [path] { QFile::remove(path); });
}
