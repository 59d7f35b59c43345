// Exports of the per-channel alarm settings.
#include "CAlarmSettingManager.h"
#include "CPlayWindowManager.h"
#include "TavrinClient.h"

using namespace tavrin;

TAVRIN_API int Tavrin_Client_GetDeviceAlarmSettingConfig(long deviceId, int channel, Tavrin_ChannelAlarmSettings *out)
{
    if (!out)
        return TAVRIN_ERR_NOT_FOUND;
    return CAlarmSettingManager::Instance()->get(int(deviceId), channel, out) ? TAVRIN_OK : 0;
}

TAVRIN_API int Tavrin_Client_SetDeviceAlarmSettingConfig(long deviceId, int channel, Tavrin_ChannelAlarmSettings *in)
{
    if (!in)
        return 0;
    return CAlarmSettingManager::Instance()->set(int(deviceId), channel, *in) ? TAVRIN_OK : 0;
}

TAVRIN_API int Tavrin_Client_SetAlarmSettings(int window, Tavrin_ChannelAlarmSettings *out)
{
    const CPlayWindow *w = CPlayWindowManager::Instance()->getWindow(window);
    if (!w || !out)
        return TAVRIN_ERR_BAD_ARGUMENT;
    CAlarmSettingManager::Instance()->get(w->getDeviceId(), w->getChannel(), out);
    return TAVRIN_OK;
}

TAVRIN_API int Tavrin_Client_GetAlarmArmConfig(int, int, int, int)
{
    return 0;
}

TAVRIN_API int Tavrin_Client_SetAlarmArmConfig(int, int, int, int)
{
    return 0;
}

// The host keeps its operation log itself (logs.db); the library writes none.
TAVRIN_API int Tavrin_Client_WriteLocalLogInfo(Tavrin_LogInfo)
{
    return 0;
}
