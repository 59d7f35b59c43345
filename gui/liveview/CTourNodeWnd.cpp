#include "CTourNodeWnd.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

CTourNodeWnd::CTourNodeWnd(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TourNodeWnd"));
}

void CTourNodeWnd::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void CTourNodeWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), QColor(160, 169, 185));
    painter.setPen(QColor(196, 203, 213));
    switch (m_count) {
    case 4:
    case 9:
    case 16:
    case 25:
    case 36:
    case 64: {
        const int n = int(std::lround(std::sqrt(double(m_count))));
        for (int i = 0; i < n; ++i) {
            painter.drawLine(0, (i + 1) * h / n, w, (i + 1) * h / n);
            painter.drawLine((i + 1) * w / n, 0, (i + 1) * w / n, h);
        }
        break;
    }
    case 6:
        painter.drawLine(2 * w / 3, h / 3, w, h / 3);
        painter.drawLine(0, 2 * h / 3, w, 2 * h / 3);
        painter.drawLine(w / 3, 2 * h / 3, w / 3, h);
        painter.drawLine(2 * w / 3, 0, 2 * w / 3, h);
        break;
    case 8:
        painter.drawLine(3 * w / 4, h / 4, w, h / 4);
        painter.drawLine(3 * w / 4, 2 * h / 4, w, 2 * h / 4);
        painter.drawLine(0, 3 * h / 4, w, 3 * h / 4);
        painter.drawLine(w / 4, 3 * h / 4, w / 4, h);
        painter.drawLine(2 * w / 4, 3 * h / 4, 2 * w / 4, h);
        painter.drawLine(3 * w / 4, 0, 3 * w / 4, h);
        break;
    default:
        break;
    }
}
