#pragma once

#include "CAlarmInputConfig.h"
#include "CAlarmOutputConfig.h"

#include <QPointer>
#include <QWidget>

class CConfigTabs;
class QTabWidget;
class QToolButton;

// The alarm input and alarm output pages as two tabs under one row of
// Apply, OK and Cancel; saving is the current tab's page's, only while it
// holds its read. It owns no
// record. The configuration container hosts the two pages on their own, so
// nothing in the program makes this container.
class CAlarmIOConfig : public QWidget
{
    Q_OBJECT
public:
    explicit CAlarmIOConfig(QWidget *parent);

    QTabWidget *tabWidget() const { return m_tabs; }
    CAlarmInputConfig *inputPage() const { return m_input; }
    CAlarmOutputConfig *outputPage() const { return m_output; }

    QToolButton *toolButtonApply = nullptr;
    QToolButton *toolButtonOK = nullptr;
    QToolButton *toolButtonCancel = nullptr;

    void setVisible(bool visible) override;

signals:
    void returnToMainPanel();

public slots:
    void onOk();
    void onApply();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void replacePages();

    QTabWidget *m_tabs;
    CConfigTabs *m_tabSet = nullptr;
    QPointer<CAlarmInputConfig> m_input;
    QPointer<CAlarmOutputConfig> m_output;
};
