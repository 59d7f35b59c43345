#pragma once

#include <QWidget>

// The status strip below a main window's pages: "User:" and "Time:" with
// their values. The main window keeps it hidden.
class CBottomWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CBottomWidget(QWidget *parent);
};
