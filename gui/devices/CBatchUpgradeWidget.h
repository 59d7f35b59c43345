#pragma once

#include "CDropWidget.h"

// The batch firmware upgrade page. The page itself is not built yet.
class CBatchUpgradeWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CBatchUpgradeWidget(QWidget *parent);
};
