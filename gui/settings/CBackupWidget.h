#pragma once

#include "CDropWidget.h"

// The backup and file conversion page. The page itself is not built yet.
class CBackupWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CBackupWidget(QWidget *parent);
};
