#include "CSnapScheduleConfig.h"

CSnapScheduleConfig::CSnapScheduleConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CSnapScheduleConfig"));
}
