#include "CModelManager.h"

#include "TavrinClient.h"

CModelManager *CModelManager::s_instance = nullptr;

CModelManager *CModelManager::Instance()
{
    if (!s_instance)
        s_instance = new CModelManager();
    return s_instance;
}

void CModelManager::UnInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

bool CModelManager::isChannelAvailable(long device, int channel) const
{
    Tavrin_DeviceInfo info;
    if (channel < 0 || Tavrin_Client_GetDeviceInfo(device, &info) <= 0)
        return false;
    if (info.DeviceType == DEVICE_KIND_IPC || channel < info.AnalogChannels)
        return true;
    return channel < info.AnalogChannels + info.DigitalChannels;
}
