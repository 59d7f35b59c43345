#include "CBatchUpgradeWidget.h"

CBatchUpgradeWidget::CBatchUpgradeWidget(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("CBatchUpgradeWidget"));
}
