#include "CNetworkConfig.h"

CNetworkConfig::CNetworkConfig(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetworkConfig"));
}
