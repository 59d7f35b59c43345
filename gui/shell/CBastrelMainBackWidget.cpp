#include "CBastrelMainBackWidget.h"

#include "CMainIni.h"

#include <QMouseEvent>

namespace {
enum Zone {
    None = 0,
    Left = 2,
    Right = 3,
    Top = 4,
    Bottom = 5,
    TopLeft = 6,
    BottomLeft = 7,
    TopRight = 8,
    BottomRight = 9
};

// Edges included: a point on the far side of a zone still belongs to it.
bool within(const QRect &zone, const QPoint &point)
{
    return point.x() >= zone.x() && point.x() <= zone.x() + zone.width() && point.y() >= zone.y()
           && point.y() <= zone.y() + zone.height();
}
} // namespace

CBastrelMainBackWidget::CBastrelMainBackWidget(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_minimumSize(CMainIni::getMinimizeSize())
{
    setMouseTracking(true);
}

CBastrelMainBackWidget::~CBastrelMainBackWidget()
{
    CMainIni::setWindowSize(size());
}

int CBastrelMainBackWidget::edgeZoneAt(const QPoint &point) const
{
    const int x = 0, y = 0, w = width(), h = height(), b = kBorder;
    // Corners first: where a corner touches an edge, the corner wins.
    const std::pair<int, QRect> zones[] = {
        {BottomRight, QRect(x + w - b, y + h - b, b, b)}, {TopRight, QRect(x + w - b, y, b, b)},
        {BottomLeft, QRect(x, y + h - b, b, b)},          {TopLeft, QRect(x, y, b, b)},
        {Bottom, QRect(x + b, y + h - b, w - 2 * b, b)},  {Top, QRect(x + b, y, w - 2 * b, b)},
        {Right, QRect(x + w - b, y + b, b, h - 2 * b)},   {Left, QRect(x, y + b, b, h - 2 * b)}};
    for (const auto &zone : zones) {
        if (within(zone.second, point))
            return zone.first;
    }
    return None;
}

void CBastrelMainBackWidget::showZoneCursor(int zone)
{
    switch (zone) {
    case Left:
    case Right: setCursor(Qt::SizeHorCursor); break;
    case Top:
    case Bottom: setCursor(Qt::SizeVerCursor); break;
    case TopLeft:
    case BottomRight: setCursor(Qt::SizeFDiagCursor); break;
    case BottomLeft:
    case TopRight: setCursor(Qt::SizeBDiagCursor); break;
    default: setCursor(Qt::ArrowCursor); break;
    }
}

void CBastrelMainBackWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_lastPos = event->globalPosition().toPoint();
    m_zone = edgeZoneAt(event->position().toPoint());
    if (m_zone != None) {
        m_dragging = true;
        m_currentPos = QPoint(0, 0);
        m_dragRect = geometry();
    }
}

void CBastrelMainBackWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && m_zone != None)
        dragTo(event->globalPosition().toPoint());
    else
        showZoneCursor(edgeZoneAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void CBastrelMainBackWidget::dragTo(const QPoint &globalPos)
{
    const int dx = globalPos.x() - m_lastPos.x();
    const int dy = globalPos.y() - m_lastPos.y();
    const bool leftMayMove = m_minimumSize.width() < m_dragRect.width() - dx;
    switch (m_zone) {
    case Left:
        // Narrower than the minimum: nothing moves, so the next move measures
        // from the same point.
        if (!leftMayMove)
            return;
        m_dragRect.setLeft(m_dragRect.left() + dx);
        break;
    case Right: m_dragRect.setWidth(m_dragRect.width() + dx); break;
    case Bottom: m_dragRect.setHeight(m_dragRect.height() + dy); break;
    case BottomLeft:
        if (leftMayMove)
            m_dragRect.setLeft(m_dragRect.left() + dx);
        m_dragRect.setHeight(m_dragRect.height() + dy);
        break;
    case BottomRight:
        m_dragRect.setWidth(m_dragRect.width() + dx);
        m_dragRect.setHeight(m_dragRect.height() + dy);
        break;
    default:
        // The top edge and corners show their cursors but do not resize.
        m_lastPos = globalPos;
        return;
    }
    setGeometry(m_dragRect);
    m_lastPos = globalPos;
}

void CBastrelMainBackWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging) {
        m_lastPos = QPoint(0, 0);
        m_currentPos = QPoint(0, 0);
        m_dragRect = QRect();
        m_dragging = false;
        m_zone = edgeZoneAt(event->position().toPoint());
        showZoneCursor(m_zone);
    }
    QWidget::mouseReleaseEvent(event);
}

void CBastrelMainBackWidget::startGeometryTimer()
{
    if (m_timerId == 0)
        m_timerId = startTimer(1000);
}

void CBastrelMainBackWidget::stopGeometryTimer()
{
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = 0;
}

void CBastrelMainBackWidget::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId)
        return QWidget::timerEvent(event);
    setGeometry(m_dragRect);
    update();
}
