#pragma once

#include <QBitmap>
#include <QSize>

// The window mask of framed dialogs and message boxes: the full rectangle of
// size with its four corners rounded to radius (0 gives square corners).
QBitmap makeRoundedMask(const QSize &size, int radius);
