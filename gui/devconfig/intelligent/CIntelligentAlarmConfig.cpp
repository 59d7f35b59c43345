#include "CIntelligentAlarmConfig.h"

CIntelligentAlarmConfig::CIntelligentAlarmConfig(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CIntelligentAlarmConfig"));
}
