#include "CPTZConfig.h"

CPTZConfig::CPTZConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CPTZConfig"));
}
