#pragma once

#include "CTitleBar.h"

#include <QPoint>

class CMainTab;
class CMainTabBar;
class QButtonGroup;
class QHBoxLayout;

// A main-window title variant: skin button, optional About button, and an
// embedded tab that hands its work to a hidden main tab bar. No window of
// the program uses it; the main window has CMainTabBar.
class CNewTitle : public CTitleBar
{
    Q_OBJECT
public:
    explicit CNewTitle(QWidget *window);

public slots:
    void onMinimal() override;
    void onMaxNormal(bool checked) override;
    void onClose() override;
    void onAbout();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint m_pressPos;
    QHBoxLayout *m_layout;
    QButtonGroup *m_group;
    QToolButton *m_skinButton;
    QToolButton *m_aboutButton = nullptr;
    CMainTab *m_tab;
    CMainTabBar *m_hiddenBar;
};
