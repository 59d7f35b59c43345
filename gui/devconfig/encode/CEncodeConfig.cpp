#include "CEncodeConfig.h"

CEncodeConfig::CEncodeConfig(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CEncodeConfig"));
}
