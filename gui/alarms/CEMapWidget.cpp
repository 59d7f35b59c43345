#include "CEMapWidget.h"

CEMapWidget::CEMapWidget(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("CEMapWidget"));
}
