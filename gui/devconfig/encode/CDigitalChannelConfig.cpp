#include "CDigitalChannelConfig.h"

CDigitalChannelConfig::CDigitalChannelConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CDigitalChannelConfig"));
}
