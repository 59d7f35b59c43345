#pragma once

#include "CDropWidget.h"

// The local user accounts page. The page itself is not built yet.
class CUserManageWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CUserManageWidget(QWidget *parent);
};
