#include "CVideoDetectConfig.h"

CVideoDetectConfig::CVideoDetectConfig(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CVideoDetectConfig"));
}
