#include "CDiskConfig.h"

CDiskConfig::CDiskConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CDiskConfig"));
}

void CDiskConfig::onUpdateSaveOpertionStorageInfoResult(long, int, int, int) {}
