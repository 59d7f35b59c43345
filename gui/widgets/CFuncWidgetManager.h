#pragma once

#include <QObject>
#include <QWidget>
#include <map>

// The page factory: one page per FuncWidget_Type id, created on the first
// request. So far it makes the live-view pages (ids 2-5).
class CFuncWidgetManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFirstLivePage = 2;
    static constexpr int kLastLivePage = 5;

    static CFuncWidgetManager *Instance();
    static void UnInstance();

    // The page of the id, or null for an id without a page.
    QWidget *getFuncWidget(int id);

private:
    CFuncWidgetManager() = default;
    ~CFuncWidgetManager() override;
    static CFuncWidgetManager *s_instance;

    std::map<int, QWidget *> m_pages;
};
