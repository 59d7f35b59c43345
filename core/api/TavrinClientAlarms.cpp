// Alarm exports of the core library: linkage and upload.
#include "CMonitorHandle.h"
#include "TavrinClient.h"

using namespace tavrin;

TAVRIN_API int Tavrin_Client_UploadAlarm(int window, int alarm)
{
    return CMonitorHandle::Instance()->UploadAlarm(window, alarm);
}
