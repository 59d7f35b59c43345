#include "CChannelModeConfig.h"

CChannelModeConfig::CChannelModeConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CChannelModeConfig"));
}
