#pragma once

#include "CDropWidget.h"

// The tour configuration page. The page itself is not built yet.
class CTourInfoList : public CDropWidget
{
    Q_OBJECT
public:
    explicit CTourInfoList(QWidget *parent);
};
