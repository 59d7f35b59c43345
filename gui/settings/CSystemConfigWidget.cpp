#include "CSystemConfigWidget.h"

CSystemConfigWidget::CSystemConfigWidget(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("CSystemConfigWidget"));
}
