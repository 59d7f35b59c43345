#pragma once

#include <QColor>
#include <QString>

class QPainter;

// The title band of the framed windows: a gradient ending at y = 65 whatever
// the band's height, a strip under it at 60 % opacity, the title centred in
// bold. Framed dialogs paint it, and so do framed page windows that are no
// dialogs.
struct BoxDialogBand
{
    int height;
    QColor begin, end, strip, text;
    int pointSize;

    // The band of the settings (GUI/BoxDialogTitle*) and the skin's colours.
    static BoxDialogBand standard();
    void paint(QPainter &painter, int width, const QString &title) const;
};
