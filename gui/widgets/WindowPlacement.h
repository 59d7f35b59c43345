#pragma once

class QPoint;
class QWidget;

// Where a top-level window opens that a page brings up without a parent:
// a window shown unplaced opens at the screen's top-left corner, away from
// the page the operator works in.
namespace WindowPlacement {

// Centres window on anchor (the page that opens it) as far as the anchor's
// screen allows: the whole window stays on that screen. Without a shown
// anchor, centred on the primary screen.
void centreOver(QWidget *window, const QWidget *anchor);

// For a window that changes its size once it knows what it shows: the
// centre to keep, taken before the change (the centre it was placed on while
// nobody has moved it since, else where it is now), and the move that keeps
// it there as far as the screen allows.
QPoint centreToKeep(const QWidget *window);
void placeAroundCentre(QWidget *window, const QPoint &centre);

} // namespace WindowPlacement
