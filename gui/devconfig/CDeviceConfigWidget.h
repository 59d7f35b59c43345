#pragma once

#include "CDropWidget.h"

// The remote device configuration container. The page itself is not built yet.
class CDeviceConfigWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CDeviceConfigWidget(QWidget *parent);

    // Selects the device in the container's device tree and shows its configuration.
    void selectDevice(long deviceId);
    long selectedDevice() const { return m_selectedDevice; }

private:
    long m_selectedDevice = -1;
};
