#include "CSystemConfig.h"

CSystemConfig::CSystemConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CSystemConfig"));
}
