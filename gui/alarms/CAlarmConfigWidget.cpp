#include "CAlarmConfigWidget.h"

CAlarmConfigWidget::CAlarmConfigWidget(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("CAlarmConfigWidget"));
}
