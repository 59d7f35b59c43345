#include "COutputModeConfig.h"

COutputModeConfig::COutputModeConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_COutputModeConfig"));
}

void COutputModeConfig::onUpdateCapturePic(const QString &) {}
