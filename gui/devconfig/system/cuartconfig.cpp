#include "cuartconfig.h"

cuartconfig::cuartconfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_cuartconfig"));
}
