#include "CSystemVersion.h"

CSystemVersion::CSystemVersion(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CSystemVersion"));
}
