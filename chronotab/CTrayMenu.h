#pragma once

#include <QMenu>

// The tray icon's menu: "Set" shows the login window, "Exit" ends Chronotab.
class CTrayMenu : public QMenu
{
    Q_OBJECT

public:
    explicit CTrayMenu(QWidget *parent);

signals:
    void appShow();
    void appQuit();
};
