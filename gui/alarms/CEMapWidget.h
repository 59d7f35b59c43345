#pragma once

#include "CDropWidget.h"

// The electronic map page. The page itself is not built yet.
class CEMapWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CEMapWidget(QWidget *parent);
};
