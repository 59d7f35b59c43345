#pragma once

#include "PlateTestSupport.h"

#include <QMap>
#include <cstring>
#include <utility>

// The plate transport, with play windows that show cameras, the cameras'
// names and the snapshots asked for.
class PanelTransport : public PlateTransport
{
public:
    QMap<int, std::pair<long, int>> windows;
    QMap<long, QByteArray> names;
    QList<std::pair<long, int>> snapshots;

    int getWndChannelInfo(int window, long *device, int *channel) override
    {
        if (!windows.contains(window))
            return -1;
        *device = windows.value(window).first;
        *channel = windows.value(window).second;
        return 0;
    }
    int getDeviceInfo(long device, Tavrin_DeviceInfo *info) override
    {
        if (!names.contains(device))
            return 0;
        std::memset(info->Name, 0, sizeof info->Name);
        std::memcpy(info->Name, names.value(device).constData(), size_t(names.value(device).size()));
        return 1;
    }
    int capturePlatePicture(long device, int channel) override
    {
        snapshots.append({device, channel});
        return 1;
    }
};
