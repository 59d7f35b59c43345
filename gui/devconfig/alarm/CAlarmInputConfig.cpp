#include "CAlarmInputConfig.h"

CAlarmInputConfig::CAlarmInputConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CAlarmInputConfig"));
}
