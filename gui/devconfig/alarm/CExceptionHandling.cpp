#include "CExceptionHandling.h"

CExceptionHandling::CExceptionHandling(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CExceptionHandling"));
}
