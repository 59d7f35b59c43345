#include "CNetMultiCast.h"

CNetMultiCast::CNetMultiCast(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetMultiCast"));
    setWindowTitle(tr("CNetMultiCast"));
    resize(400, 300);
}
