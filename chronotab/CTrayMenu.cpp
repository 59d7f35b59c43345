#include "CTrayMenu.h"

CTrayMenu::CTrayMenu(QWidget *parent) : QMenu(parent)
{
    QAction *set = addAction(QIcon(QStringLiteral(":/button/tray_home.png")), tr("Set"));
    addSeparator();
    QAction *exit = addAction(QIcon(QStringLiteral(":/button/tray_close.png")), tr("Exit"));
    connect(set, &QAction::triggered, this, &CTrayMenu::appShow);
    connect(exit, &QAction::triggered, this, &CTrayMenu::appQuit);
}
