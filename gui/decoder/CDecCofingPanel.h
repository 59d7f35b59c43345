#pragma once

#include "CDropWidget.h"

// The decoder and TV-wall page. The page itself is not built yet.
class CDecCofingPanel : public CDropWidget
{
    Q_OBJECT
public:
    explicit CDecCofingPanel(QWidget *parent);
};
