#include "RoundedMask.h"

#include <QPainter>
#include <QPainterPath>

QBitmap makeRoundedMask(const QSize &size, int radius)
{
    QBitmap mask(size);
    mask.fill(Qt::color0);
    const int w = size.width();
    const int h = size.height();
    const int d = 2 * radius;
    QPainterPath path;
    path.moveTo(radius, 0);
    path.arcTo(0, 0, d, d, 90, 90);
    path.lineTo(0, h - radius);
    path.arcTo(0, h - d, d, d, 180, 90);
    path.lineTo(w, h);
    path.arcTo(w - d, h - d, d, d, 270, 90);
    path.lineTo(w, radius);
    path.arcTo(w - d, 0, d, d, 0, 90);
    path.lineTo(radius, 0);

    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::color1);
    painter.setBrush(Qt::color1);
    painter.drawPath(path);
    return mask;
}
