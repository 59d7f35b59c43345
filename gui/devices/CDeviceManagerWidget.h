#pragma once

#include "CDropWidget.h"

// The device manager page: LAN search, devices and groups. The page itself is not built yet.
class CDeviceManagerWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CDeviceManagerWidget(QWidget *parent);
};
