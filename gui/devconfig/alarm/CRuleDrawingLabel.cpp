#include "CRuleDrawingLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kPenWidth = 2;
constexpr int kEndMarkRadius = 2;
constexpr int kSegmentGrab = 4; // pixels from the line that grab it
constexpr int kBothWays = 2;
constexpr double kSamePoint = 1e-12; // two ends closer than this make no edge

} // namespace

CRuleDrawingLabel::CRuleDrawingLabel(QWidget *parent) : QLabel(parent)
{
    setMouseTracking(true);
}

QPointF CRuleDrawingLabel::point(int index) const
{
    return index >= 0 && index < kMaxPoints ? m_points[index] : QPointF();
}

QRectF CRuleDrawingLabel::handleRect(int index) const
{
    return index >= 0 && index < kMaxPoints ? m_handles[index] : QRectF();
}

QPointF CRuleDrawingLabel::arrowPoint(int arrow, int part) const
{
    return arrow >= 0 && arrow < 2 && part >= 0 && part < kArrowParts ? m_arrows[arrow][part] : QPointF();
}

void CRuleDrawingLabel::setPointCount(int count)
{
    m_pointCount = std::clamp(count, 0, int(kMaxPoints));
}

void CRuleDrawingLabel::setArrow(int arrow, const QPointF &tip, const QPointF &left, const QPointF &right,
                                 const QPointF &tail)
{
    m_arrows[arrow][Tip] = tip;
    m_arrows[arrow][LeftBarb] = left;
    m_arrows[arrow][RightBarb] = right;
    m_arrows[arrow][Tail] = tail;
}

void CRuleDrawingLabel::setWholePixelPoints(const RulePoint *corners, int count)
{
    setPointCount(count);
    for (int i = 0; i < m_pointCount; ++i)
        setPoint(QPointF(RuleGeometry::toPixelWhole(corners[i].x, m_labelRect.width()),
                         RuleGeometry::toPixelWhole(corners[i].y, m_labelRect.height())),
                 i);
}

void CRuleDrawingLabel::storePoints(RulePoint *corners) const
{
    for (int i = 0; i < m_pointCount; ++i)
        corners[i] = RulePoint{int16_t(RuleGeometry::toRule(m_points[i].x(), m_labelRect.width())),
                               int16_t(RuleGeometry::toRule(m_points[i].y(), m_labelRect.height()))};
}

bool CRuleDrawingLabel::resetForLoad(const QString &picturePath, const QRect &labelRect)
{
    clearShape();
    return takePicture(picturePath, labelRect);
}

void CRuleDrawingLabel::clearShape()
{
    std::fill(std::begin(m_points), std::end(m_points), QPointF());
    std::fill(std::begin(m_handles), std::end(m_handles), QRectF());
    for (auto &arrow : m_arrows)
        std::fill(std::begin(arrow), std::end(arrow), QPointF());
}

bool CRuleDrawingLabel::takePicture(const QString &picturePath, const QRect &labelRect)
{
    m_picturePath = picturePath;
    if (picturePath.isEmpty()) {
        m_picture = QPixmap();
        return false;
    }
    if (!m_picture.load(picturePath))
        m_picture = QPixmap();
    m_labelRect = labelRect;
    return true;
}

void CRuleDrawingLabel::setPoint(const QPointF &point, int index)
{
    if (index < 0 || index >= kMaxPoints)
        return;
    m_points[index] = point;
    m_handles[index] = handleFor(point);
}

bool CRuleDrawingLabel::coincide(const QPointF &a, const QPointF &b)
{
    return std::fabs(a.x() - b.x()) <= kSamePoint && std::fabs(a.y() - b.y()) <= kSamePoint;
}

bool CRuleDrawingLabel::drawsClosingEdge() const
{
    return !coincide(m_points[m_pointCount - 1], m_points[0]);
}

bool CRuleDrawingLabel::isPointInside(const QPointF &point) const
{
    return RuleGeometry::isInside(point, m_labelRect);
}

bool CRuleDrawingLabel::hitShape(const QPointF &point) const
{
    if (m_mode == LineMode)
        return lineGrabbable() && RuleGeometry::distanceToSegment(point, m_points[0], m_points[1]) <= kSegmentGrab;
    if (m_mode == PolygonMode)
        return RuleGeometry::insidePolygon(point, m_points, std::clamp(shapeCorners(), 0, int(kMaxPoints)));
    return false;
}

void CRuleDrawingLabel::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    for (int i = 0; i < m_pointCount; ++i)
        if (m_handles[i].contains(at)) {
            m_selected = i;
            m_pointDrag = true;
        }
    if (hitShape(at)) {
        m_shapeDrag = true;
        m_anchor = at;
    }
    QLabel::mousePressEvent(event);
}

void CRuleDrawingLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pointDrag = false;
        m_shapeDrag = false;
    }
    m_selected = -1;
    QLabel::mouseReleaseEvent(event);
}

void CRuleDrawingLabel::mouseMoveEvent(QMouseEvent *event)
{
    m_cursor = RuleGeometry::clampCursor(event->position());
    if (m_selected >= 0 && m_pointDrag) {
        if (!dragPoint(m_cursor))
            return;
    } else if (m_shapeDrag) {
        if (!dragShape(m_cursor))
            return;
    }
    QLabel::mouseMoveEvent(event);
}

// A point dragged out of the label may still be drawn at the cursor, but
// its square and the record copy keep its last place inside.
bool CRuleDrawingLabel::dragPoint(const QPointF &cursor)
{
    if (drawsPointOutside())
        m_points[m_selected] = cursor;
    if (!isPointInside(cursor)) {
        m_shapeDrag = false;
        return false;
    }
    setPoint(cursor, m_selected);
    update();
    return true;
}

// Points move in index order; the first one that would leave the label
// stops the drag, and those before it keep their new places.
bool CRuleDrawingLabel::dragShape(const QPointF &cursor)
{
    const QPointF shift = cursor - m_anchor;
    for (int i = 0; i < m_pointCount; ++i) {
        const QPointF moved = m_points[i] + shift;
        if (!isPointInside(moved)) {
            m_shapeDrag = false;
            return false;
        }
        m_points[i] = moved;
        setPoint(moved, i);
    }
    m_anchor = cursor;
    update();
    return true;
}

void CRuleDrawingLabel::paintEvent(QPaintEvent *event)
{
    if (!m_picturePath.isEmpty()) {
        QPainter painter(this);
        if (!m_picture.isNull())
            painter.drawPixmap(rect(), m_picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
        paintShape(painter);
        if (movesAnchorOnPaint())
            m_anchor = m_cursor;
    }
    QLabel::paintEvent(event);
}

void CRuleDrawingLabel::paintShape(QPainter &painter) const
{
    painter.setPen(QPen(Qt::blue, kPenWidth));
    if (m_mode == LineMode) {
        painter.drawLine(m_points[0], m_points[1]);
    } else if (m_mode == PolygonMode) {
        paintOutline(painter);
    } else {
        return;
    }
    if (!drawsArrows())
        return;
    painter.setPen(QPen(Qt::yellow, kPenWidth));
    paintArrow(painter, 0);
    if (direction() == kBothWays)
        paintArrow(painter, 1);
    if (m_mode == LineMode && drawsEndMarks()) {
        painter.setPen(QPen(Qt::green, kPenWidth));
        painter.drawEllipse(m_points[0], kEndMarkRadius, kEndMarkRadius);
        painter.setPen(QPen(Qt::red, kPenWidth));
        painter.drawEllipse(m_points[1], kEndMarkRadius, kEndMarkRadius);
    }
}

// The edges run up to the first one without length, which ends the
// outline; the closing edge follows only when every edge before it was drawn.
void CRuleDrawingLabel::paintOutline(QPainter &painter) const
{
    for (int i = 0; i + 1 < m_pointCount; ++i) {
        if (coincide(m_points[i], m_points[i + 1]))
            return;
        painter.drawLine(m_points[i], m_points[i + 1]);
    }
    if (m_pointCount > 0 && drawsClosingEdge())
        painter.drawLine(m_points[m_pointCount - 1], m_points[0]);
}

void CRuleDrawingLabel::paintArrow(QPainter &painter, int arrow) const
{
    const QPointF *parts = m_arrows[arrow];
    painter.drawLine(parts[Tail], parts[Tip]);
    painter.drawLine(parts[Tip], parts[LeftBarb]);
    painter.drawLine(parts[Tip], parts[RightBarb]);
}
