// Exports of the local recording of live streams: manual, alarm and
// device-alarm recordings, stopping all, and the recording state of a window.
#include "CAppThread.h"
#include "CDataCenter.h"
#include "CLogicMdl.h"
#include "CMonitorHandle.h"
#include "CMonitorMdl.h"
#include "CPlayWindowManager.h"
#include "TavrinClient.h"

#include <QFile>

using namespace tavrin;

namespace {

bool isPlaying(const CPlayWindow *window)
{
    return window && window->getPlayState() == 1;
}

QString folderText(const char *folder)
{
    return folder ? QFile::decodeName(folder) : QString();
}

// The live windows that play, for the exports that act on all of them.
QList<int> playingWindows()
{
    QList<int> out;
    CPlayWindowManager *windows = CPlayWindowManager::Instance();
    for (int windowNo = 0; windowNo < CPlayWindowManager::LiveWindowCount; ++windowNo)
        if (isPlaying(windows->getWindow(windowNo)))
            out << windowNo;
    return out;
}

CMonitorMdl *liveViewModule()
{
    CAppThread *app = CAppThread::instance();
    return app ? dynamic_cast<CMonitorMdl *>(app->logic()->module(ModuleLiveView)) : nullptr;
}

} // namespace

TAVRIN_API int Tavrin_Client_StartManualRecord(int window, const char *folder)
{
    CPlayWindowManager *windows = CPlayWindowManager::Instance();
    const QList<int> targets = window < 0 ? playingWindows() : QList<int>{window};
    for (int windowNo : targets) {
        const CPlayWindow *w = windows->getWindow(windowNo);
        if (w && w->isManualRecording())
            return -1;
    }
    for (int windowNo : targets)
        CMonitorHandle::Instance()->StartManualRecord(windowNo, folderText(folder));
    return 1;
}

TAVRIN_API int Tavrin_Client_StopManualRecord(int window)
{
    CPlayWindowManager *windows = CPlayWindowManager::Instance();
    const QList<int> targets = window < 0 ? playingWindows() : QList<int>{window};
    for (int windowNo : targets) {
        const CPlayWindow *w = windows->getWindow(windowNo);
        if (w && (window >= 0 || w->isManualRecording()))
            CMonitorHandle::Instance()->StopManualRecord(windowNo);
    }
    return 1;
}

TAVRIN_API int Tavrin_Client_StartAlarmRecord(long deviceId, int channel, int alarmType, time_t start, time_t end)
{
    CMonitorHandle::Instance()->StartAlarmRecord(int(deviceId), channel, alarmType, start, end);
    return 1;
}

TAVRIN_API int Tavrin_Client_StopAlarmRecord(long deviceId, int channel, int alarmType, time_t start, time_t end)
{
    CMonitorHandle::Instance()->StopAlarmRecord(int(deviceId), channel, alarmType, start, end);
    return 1;
}

TAVRIN_API int Tavrin_Client_StartDevAlarmRecord(long deviceId, int channel, int alarmType, time_t start, time_t end,
                                                 int window)
{
    CMonitorHandle::Instance()->StartDevAlarmRecord(int(deviceId), channel, alarmType, start, end, window);
    return 1;
}

TAVRIN_API int Tavrin_Client_StopDevAlarmRecord(long deviceId, int channel, int alarmType, int window)
{
    CMonitorHandle::Instance()->StopDevAlarmRecord(int(deviceId), channel, alarmType, window);
    return 1;
}

TAVRIN_API int Tavrin_Client_StopAllRecord()
{
    CMonitorHandle::Instance()->StopAllRecord();
    return 1;
}

TAVRIN_API int Tavrin_Client_isRecording(int window)
{
    const CPlayWindow *w = CPlayWindowManager::Instance()->getWindow(window);
    if (!isPlaying(w))
        return 0;
    const int deviceId = w->getDeviceId();
    const int channel = w->getChannel();
    if (CDataCenter::Instance()->isChannelRecording(QStringLiteral("%1:%2").arg(deviceId).arg(channel)))
        return 1;
    CMonitorMdl *module = liveViewModule();
    return module && module->isPlanRecording(deviceId, channel) ? 1 : 0;
}
