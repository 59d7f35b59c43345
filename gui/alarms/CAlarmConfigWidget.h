#pragma once

#include "CDropWidget.h"

// The global alarm settings page. The page itself is not built yet.
class CAlarmConfigWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CAlarmConfigWidget(QWidget *parent);
};
