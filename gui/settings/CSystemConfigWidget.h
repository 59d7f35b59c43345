#pragma once

#include "CDropWidget.h"

// The local settings page. The page itself is not built yet.
class CSystemConfigWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CSystemConfigWidget(QWidget *parent);
};
