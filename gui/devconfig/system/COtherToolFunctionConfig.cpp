#include "COtherToolFunctionConfig.h"

COtherToolFunctionConfig::COtherToolFunctionConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_COtherToolFunctionConfig"));
}

void COtherToolFunctionConfig::onUpdateExportDeviceConfig(long, int, int, const QByteArray &, int) {}

void COtherToolFunctionConfig::onUpdateDeviceImportConfigResult(long, int, int, int) {}
