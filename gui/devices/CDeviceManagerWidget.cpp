#include "CDeviceManagerWidget.h"

CDeviceManagerWidget::CDeviceManagerWidget(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("CDeviceManagerWidget"));
}
