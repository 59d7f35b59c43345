#include "CNetDHCPConfig.h"

CNetDHCPConfig::CNetDHCPConfig(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetDHCPConfig"));
    setWindowTitle(tr("CNetDHCPConfig"));
    resize(400, 300);
}
