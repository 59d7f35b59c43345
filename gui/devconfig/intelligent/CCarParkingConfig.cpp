#include "CCarParkingConfig.h"

CCarParkingConfig::CCarParkingConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CCarParkingConfig"));
}

void CCarParkingConfig::onUpdateCapturePic(const QString &) {}
