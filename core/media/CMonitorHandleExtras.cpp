// Operations of the live-view handle that nothing in the library calls at
// present: manual recording by channel and as a switch, the volume
// requests and an empty class 7 notice to the host.
#include "CMonitorHandle.h"

#include "CAppThread.h"
#include "CDataCenter.h"
#include "CPlayWindowManager.h"

namespace tavrin {

void CMonitorHandle::StopManualRecordByChannel(int deviceId, int channel)
{
    ClientMessage stop = makeMessage(CodeStopManualRecord, KindRequest);
    stop.setParam(7, deviceId);
    stop.setParam(1, channel);
    post(stop);
}

void CMonitorHandle::SwitchManualRecord(int windowNo)
{
    const CPlayWindow *window = CPlayWindowManager::Instance()->getWindow(windowNo);
    if (!window)
        return;
    const QString key = QStringLiteral("%1:%2").arg(window->getDeviceId()).arg(window->getChannel());
    // A start carries the context's record folder, as a start without a folder does.
    if (CDataCenter::Instance()->isChannelRecording(key))
        StopManualRecord(windowNo);
    else
        StartManualRecord(windowNo, QString());
}

void CMonitorHandle::SetVolume(int deviceId, int channel, int value)
{
    ClientMessage volume = makeMessage(CodeSetVolume, KindEvent);
    volume.setParam(7, deviceId);
    volume.setParam(1, channel);
    volume.setParam(2, value);
    post(volume);
}

void CMonitorHandle::RequestVolume(int deviceId, int channel)
{
    ClientMessage volume = makeMessage(CodeGetVolume, KindEvent);
    volume.setParam(7, deviceId);
    volume.setParam(1, channel);
    post(volume);
}

void CMonitorHandle::NotifyHostClassSeven()
{
    CPlayWindowManager::Instance()->notifyHost(7, 0, 0, 0, 0, 0, 0, 0);
}

} // namespace tavrin
