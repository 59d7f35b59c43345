#pragma once

#include <QRect>

class QWidget;

// Places a widget of a form drawn with fixed coordinates: at the form's
// place, with the form's size unless the skin (its font, padding and
// borders) needs more room for the widget's texts. The place never moves.
void placeAtLeast(QWidget *widget, const QRect &formGeometry);
