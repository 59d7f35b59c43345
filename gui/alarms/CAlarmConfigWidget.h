#pragma once

#include "CDropWidget.h"

class CAlarmGlobalConfigWidget;
class QTabWidget;

// The "Alarm Config" page: a tab container whose one tab, "Global Config",
// holds the client-wide alarm switches.
class CAlarmConfigWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CAlarmConfigWidget(QWidget *parent);

    CAlarmGlobalConfigWidget *globalConfig() const { return m_global; }

private:
    QTabWidget *m_tabs = nullptr;
    CAlarmGlobalConfigWidget *m_global = nullptr;
};
