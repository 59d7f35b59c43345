#include "CChronotabWidget.h"

CChronotabWidget::CChronotabWidget(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("CChronotabWidget"));
}
