#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class CConfigPageBase;
class QTabWidget;
class QToolButton;
class QWidget;

// The tabs of a configuration tab container and its shared Apply and OK.
// The buttons are usable only while the current tab holds a read of the
// bound device and channel (CConfigPageBase::holdsRead), and follow the tab
// as it changes or its read ends; Apply saves nothing else. Each tab names
// itself in its toasts by its label. Emptying the tabs shows no page on the
// way: a page shown reads its record.
class CConfigTabs : public QObject
{
    Q_OBJECT
public:
    CConfigTabs(QTabWidget *tabs, QToolButton *apply, QToolButton *ok);

    void addTab(QWidget *page, const QString &label);
    void clear();
    CConfigPageBase *currentPage() const;

public slots:
    // Saves the current tab when it holds its read; its own checks may
    // still refuse (and say why).
    void apply();
    void updateButtons();

private:
    QTabWidget *m_tabs;
    QPointer<QToolButton> m_apply;
    QPointer<QToolButton> m_ok;
};
