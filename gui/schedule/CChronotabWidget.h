#pragma once

#include "CDropWidget.h"

// The recording-schedule page. The page itself is not built yet.
class CChronotabWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CChronotabWidget(QWidget *parent);
};
