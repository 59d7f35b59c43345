#include "CSnapConfig.h"

CSnapConfig::CSnapConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CSnapConfig"));
}
