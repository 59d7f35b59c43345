#include "CRecordConfig.h"

CRecordConfig::CRecordConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CRecordConfig"));
}
