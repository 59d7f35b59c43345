#include "CUserManagerConfig.h"

CUserManagerConfig::CUserManagerConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CUserManagerConfig"));
}

void CUserManagerConfig::onUpdateUserManagerResult(long, int, int, int) {}

void CUserManagerConfig::onUpdateUserManagerInfo(long, int, int, const QByteArray &, int) {}
