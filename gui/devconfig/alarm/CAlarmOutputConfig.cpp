#include "CAlarmOutputConfig.h"

CAlarmOutputConfig::CAlarmOutputConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CAlarmOutputConfig"));
}
