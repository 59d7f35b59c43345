#pragma once

#include <QTabWidget>

// The tab widget of the playback search panels and the alarm settings page;
// its owners reach the tab bar to switch off the scroll buttons.
class CTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit CTabWidget(QWidget *parent);

    QTabBar *tabBar() const { return QTabWidget::tabBar(); }
};
