#include "CVideoAnalyseConfig.h"

CVideoAnalyseConfig::CVideoAnalyseConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CVideoAnalyseConfig"));
}
