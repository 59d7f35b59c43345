#pragma once

#include "CTitleBar.h"
#include "FuncWidgetType.h"

#include <QList>
#include <QMap>

class CMainTab;
class QButtonGroup;
class QFrame;
class QHBoxLayout;

// The 80-pixel top band of a main window: logo, one tab per open function,
// a menu of the tabs that do not fit, update, skin, About and help buttons,
// and the window buttons. Tabs are created once per key and afterwards only
// shown, hidden or moved between the visible and the hidden list.
class CMainTabBar : public CTitleBar
{
    Q_OBJECT
public:
    explicit CMainTabBar(QWidget *window);

    void selectTab(int key);
    void removeTab(int key, bool release);
    bool hasTab(int key) const { return m_tabs.contains(key); }
    int tabCount() const { return m_tabs.size(); }
    bool hasAcceptedDrop() const { return m_acceptedDrop; }
    void setMaximized(bool on);
    // 2: the primary window closes after confirmation; 0: a secondary window.
    void closeAllTabs(int mode);

    // Stores in the global data which live views are open and their window
    // counts (for preview.xml and a restart).
    static void storeLiveViewState();
    // Saves the open live views into the logged-in user's folder when the
    // user resumes previews.
    static void saveLiveViewsForResume();

    QList<CMainTab *> visibleTabs() const { return m_visible; }
    QList<CMainTab *> hiddenTabs() const { return m_hidden; }
    CMainTab *tab(int key) const { return m_tabs.value(key); }
    QToolButton *hiddenTabButton() const { return m_hiddenTabButton; }
    QToolButton *updateButton() const { return m_updateButton; }
    QToolButton *skinButton() const { return m_skinButton; }
    QToolButton *aboutButton() const { return m_aboutButton; }
    int fixedWidth() const { return m_fixedWidth; }
    int usedTabWidth() const { return m_usedWidth; }

signals:
    void dropWidget(sTabInfo info, int mode);
    void selectedFunction(int key);
    void tabIsEmpty();
    void updateApp();
    void appUpdate(bool available);
    void closeBastrelMainWidget(int mode);

public slots:
    void onHelp();
    int addTab(const QString &title, const QIcon &icon = QIcon(), bool closable = false, QWidget *page = nullptr,
               int key = -1);
    void setCurrentIndex(int key);
    void onClosed(QToolButton *button);
    void onClose() override;
    void onMaxNormal(bool checked) override;
    void onMaxNormal();
    void onMinimal() override;
    void onShowHidenTab();
    void onSkin();
    void onSelectSkin(const QString &name);
    void onUpdate();
    void onAbout();

protected:
    void enterEvent(QEnterEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QToolButton *makeBarButton(const QString &objectName, const QString &picture, QSize size, QSize iconSize);
    void createButtons();
    void connectSignals();
    int tabWidth() const;
    int roomForTabs() const;
    void hideLastVisible();
    void showHiddenTabButton();
    static int layoutPosition(const CMainTab *tab);

    int m_autoKey = 0;
    QButtonGroup *m_group;
    QHBoxLayout *m_layout;
    QWidget *m_stretch;
    QFrame *m_logo = nullptr;
    QFrame *m_spacer = nullptr;
    QMap<int, CMainTab *> m_tabs;
    int m_usedWidth = 0;
    int m_fixedWidth = 0;
    QList<CMainTab *> m_visible;
    QList<CMainTab *> m_hidden;
    bool m_acceptedDrop = false;
    CMainTab *m_droppedTab = nullptr;
    QToolButton *m_hiddenTabButton = nullptr;
    QToolButton *m_updateButton = nullptr;
    QToolButton *m_skinButton = nullptr;
    QToolButton *m_aboutButton = nullptr;
    QToolButton *m_helpButton = nullptr;
};
