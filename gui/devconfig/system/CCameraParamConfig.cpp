#include "CCameraParamConfig.h"

CCameraParamConfig::CCameraParamConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CCameraParamConfig"));
}
