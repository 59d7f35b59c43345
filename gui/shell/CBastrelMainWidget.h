#pragma once

#include "CBastrelMainBackWidget.h"
#include "FuncWidgetType.h"

#include <QMap>
#include <QSystemTrayIcon>

class CBottomWidget;
class CHomeWidget;
class CMainTabBar;
class QStackedLayout;

// A main window: the main tab bar on top, the page of the current tab below.
// The primary window (kind 0) lives for the whole run and asks before it
// closes; a secondary window (kind 1) is made when a tab is dragged out and
// closes without asking. Functions the user has no right to are refused.
class CBastrelMainWidget : public CBastrelMainBackWidget
{
    Q_OBJECT
public:
    static constexpr int kPrimaryWindow = 0;
    static constexpr int kSecondaryWindow = 1;

    explicit CBastrelMainWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = {},
                                int kind = kPrimaryWindow);

    int addFunction(int key, const QString &name, const QIcon &icon, bool addTab, bool closable);
    int addFunctionPage(QWidget *page, const QString &name, const QIcon &icon, bool addTab, bool closable,
                        int key);
    // 1, 2 or 4 (minimised, maximised, full screen) maximise through the tab
    // bar; anything else shows the window normal.
    void restoreWindowState(int state);
    // 2 when the window may close, 1 when it stays.
    int askClose();
    // Where a tab dragged out opens its window: the saved size at the cursor,
    // kept on the desktop.
    static QRect secondaryWindowPlace(const QPoint &cursor, const QSize &saved, const QRect &desktop);

    int windowKind() const { return m_kind; }
    CMainTabBar *tabBar() const { return m_tabBar; }
    CHomeWidget *homePage() const { return m_home; }
    QWidget *currentPage() const;
    bool hasFunction(int key) const { return m_functions.contains(key); }
    sTabInfo function(int key) const { return m_functions.value(key); }

signals:
    // The operator answered Yes to closing the primary window: the program
    // ends, whatever other windows are open.
    void quitConfirmed();

public slots:
    void onSelectedFuction(int key);
    void onCommand(int command);
    void onDropWidget(sTabInfo info, int mode);
    void onWidgetRemoved(int index);
    void OnSystemTrayClicked(QSystemTrayIcon::ActivationReason reason);
    void onConfig(long deviceId);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createLayout();
    void registerFunctions();
    void connectSignals();
    void writeLogoutRecord();
    void openSecondaryWindow(const sTabInfo &record);

    int m_kind;
    CMainTabBar *m_tabBar = nullptr;
    QStackedLayout *m_stack = nullptr;
    QMap<int, sTabInfo> m_functions;
    CBottomWidget *m_bottom = nullptr;
    CHomeWidget *m_home = nullptr;
    QMap<int, int> m_stackKeys;
};
