#pragma once

#include "CDropWidget.h"

// The client and device log page. The page itself is not built yet.
class CLogInfoWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CLogInfoWidget(QWidget *parent);
};
