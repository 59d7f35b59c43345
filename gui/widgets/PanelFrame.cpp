#include "PanelFrame.h"

#include "CDialogTitle.h"
#include "SkinColor.h"

#include <QGuiApplication>
#include <QScreen>

CDialogTitle *makePanelTitle(QWidget *panel, const QString &title)
{
    auto *bar = new CDialogTitle(panel);
    bar->setMinButtonHidden(true);
    bar->hideMaxButton();
    // The skin's title text colour: black was meant for a light title band.
    bar->setTitleColor(getTitleTextColor());
    bar->setSkinPath(getSkinPath());
    bar->setFixedHeight(20);
    bar->setTitle(title);
    return bar;
}

void centreOnPrimaryScreen(QWidget *panel)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    panel->move(qMax(area.left(), (area.width() - panel->width()) / 2),
                qMax(area.top(), (area.height() - panel->height()) / 2));
}
