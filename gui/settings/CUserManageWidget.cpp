#include "CUserManageWidget.h"

CUserManageWidget::CUserManageWidget(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("CUserManageWidget"));
}
