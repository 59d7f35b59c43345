#include "CDigitalChannelStatusConfig.h"

CDigitalChannelStatusConfig::CDigitalChannelStatusConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CDigitalChannelStatusConfig"));
}
