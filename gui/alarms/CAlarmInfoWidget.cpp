#include "CAlarmInfoWidget.h"

CAlarmInfoWidget::CAlarmInfoWidget(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("CAlarmInfoWidget"));
}
