#pragma once

#include "CDropWidget.h"

// The alarm list page. The page itself is not built yet.
class CAlarmInfoWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CAlarmInfoWidget(QWidget *parent);
};
