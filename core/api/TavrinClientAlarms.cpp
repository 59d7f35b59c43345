// Alarm exports of the core library: linkage and upload.
#include "CMonitorHandle.h"
#include "CPlayWindowManager.h"
#include "TavrinClient.h"

using namespace tavrin;

TAVRIN_API int Tavrin_Client_UploadAlarm(int window, int alarm)
{
    return CMonitorHandle::Instance()->UploadAlarm(window, alarm);
}

TAVRIN_API int Tavrin_Client_StartAlarmLink(int firstWindow)
{
    return CMonitorHandle::Instance()->StartAlarmLink(firstWindow);
}

TAVRIN_API int Tavrin_Client_StopAlarmLink()
{
    return CMonitorHandle::Instance()->StopAlarmLink();
}

TAVRIN_API bool Tavrin_Client_IsAlarmLinking()
{
    return CMonitorHandle::Instance()->GetPlayMode() == CPlayWindowManager::PlayModeAlarmLinking;
}
