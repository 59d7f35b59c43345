#include "CLogInfoWidget.h"

CLogInfoWidget::CLogInfoWidget(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("CLogInfoWidget"));
}
