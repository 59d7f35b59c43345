#pragma once

#include "CDropWidget.h"

class CSysBaseConfig;

// The local settings page: one tab, "Basic Config", holding the form.
class CSystemConfigWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CSystemConfigWidget(QWidget *parent);

    CSysBaseConfig *baseConfig() const { return m_baseConfig; }

private:
    CSysBaseConfig *m_baseConfig;
};
