#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace {
// Where centreOver put the window, and on which centre: near a screen's edge
// the window's own centre is not the one asked for.
const char *const kPlacedAt = "windowPlacementTopLeft";
const char *const kPlacedOn = "windowPlacementCentre";

// The start of a span of length size whose centre (as QRect::center counts
// it) lies at centre, kept inside [first, last]; a span longer than that
// starts at first.
int keptInside(int centre, int size, int first, int last)
{
    return std::max(first, std::min(centre - (size - 1) / 2, last + 1 - size));
}

void placeAroundCentreOn(QWidget *window, const QPoint &centre, const QRect &area)
{
    // The frame counts once the window has one (a window manager's title).
    const QSize size = window->frameGeometry().size();
    window->move(keptInside(centre.x(), size.width(), area.left(), area.right()),
                 keptInside(centre.y(), size.height(), area.top(), area.bottom()));
}
} // namespace

namespace WindowPlacement {

void centreOver(QWidget *window, const QWidget *anchor)
{
    const bool anchored = anchor && anchor->isVisible();
    const QScreen *screen = anchored ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect over = anchored ? QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()) : area;
    placeAroundCentreOn(window, over.center(), area);
    window->setProperty(kPlacedAt, window->pos());
    window->setProperty(kPlacedOn, over.center());
}

QPoint centreToKeep(const QWidget *window)
{
    const QVariant placedAt = window->property(kPlacedAt);
    if (placedAt.isValid() && placedAt.toPoint() == window->pos())
        return window->property(kPlacedOn).toPoint();
    return window->frameGeometry().center();
}

void placeAroundCentre(QWidget *window, const QPoint &centre)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const bool placed = window->property(kPlacedAt).isValid() && window->property(kPlacedAt).toPoint() == window->pos();
    placeAroundCentreOn(window, centre, screen->availableGeometry());
    // Still where centreOver would have put it at this size.
    if (placed)
        window->setProperty(kPlacedAt, window->pos());
}

} // namespace WindowPlacement
