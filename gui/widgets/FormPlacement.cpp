#include "FormPlacement.h"

#include <QWidget>

void placeAtLeast(QWidget *widget, const QRect &formGeometry)
{
    // The style sheet sets fonts and padding when a widget is polished; the
    // room the texts need is known only after that.
    widget->ensurePolished();
    widget->setGeometry(QRect(formGeometry.topLeft(), formGeometry.size().expandedTo(widget->minimumSizeHint())));
}
