#include "CBackupWidget.h"

CBackupWidget::CBackupWidget(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("CBackupWidget"));
}
