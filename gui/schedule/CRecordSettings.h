#pragma once

#include "CDropWidget.h"

// The local recording settings page. The page itself is not built yet.
class CRecordSettings : public CDropWidget
{
    Q_OBJECT
public:
    explicit CRecordSettings(QWidget *parent);
};
