#include "CFaceMotionDetectConfig.h"

CFaceMotionDetectConfig::CFaceMotionDetectConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CFaceMotionDetectConfig"));
}
