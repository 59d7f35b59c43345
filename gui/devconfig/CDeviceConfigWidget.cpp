#include "CDeviceConfigWidget.h"

CDeviceConfigWidget::CDeviceConfigWidget(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("CDeviceConfigWidget"));
}

void CDeviceConfigWidget::selectDevice(long deviceId)
{
    m_selectedDevice = deviceId;
}
