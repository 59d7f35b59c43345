#pragma once

#include <QString>

class CDialogTitle;
class QWidget;

// What the small floating panels of a grid (PTZ, colour) share.

// Their 20-pixel title bar: black title, no minimise or maximise, closing hides.
CDialogTitle *makePanelTitle(QWidget *panel, const QString &title);
// Centres a panel in the primary screen's available area (they do so on
// every resize; the operator may drag them elsewhere afterwards).
void centreOnPrimaryScreen(QWidget *panel);
