#include "CLabelPlateArea.h"

#include "GuiLogging.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstring>

namespace {

// A pointer is on a corner or a line end within 2.5 pixels.
constexpr double kNearSquared = 6.25;
// What the drag leaves out at the label's edges, so a handle stays grabbable.
constexpr int kEditMargin = 2;
// Handles are 5-pixel circles around their point.
constexpr int kHandleOffset = 2;
constexpr int kHandleSize = 5;
const QColor kAreaColor(255, 0, 0);
const QColor kLineColor(255, 240, 0);
const QColor kBoxColor(0, 0, 255);

bool isNear(const QPoint &pointer, const QPoint &point)
{
    const double dx = pointer.x() - point.x();
    const double dy = pointer.y() - point.y();
    return dx * dx + dy * dy <= kNearSquared;
}

// The band from (x, y) that is w wide and h high, both edges included.
bool inBand(const QPoint &point, int x, int y, int w, int h)
{
    return x <= point.x() && point.x() <= x + w && y <= point.y() && point.y() <= y + h;
}

QPen pen(const QColor &color, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(color, 1, style, Qt::SquareCap, Qt::BevelJoin);
}

Qt::CursorShape cursorFor(CLabelPlateArea::PlateMoveDirection direction)
{
    switch (direction) {
    case CLabelPlateArea::PlateMoveDirection_Left:
    case CLabelPlateArea::PlateMoveDirection_Right: return Qt::SizeHorCursor;
    case CLabelPlateArea::PlateMoveDirection_Top:
    case CLabelPlateArea::PlateMoveDirection_Bottom: return Qt::SizeVerCursor;
    case CLabelPlateArea::PlateMoveDirection_TopLeft:
    case CLabelPlateArea::PlateMoveDirection_BottomRight: return Qt::SizeFDiagCursor;
    case CLabelPlateArea::PlateMoveDirection_BottomLeft:
    case CLabelPlateArea::PlateMoveDirection_TopRight: return Qt::SizeBDiagCursor;
    case CLabelPlateArea::PlateMoveDirection_InLine: return Qt::OpenHandCursor;
    case CLabelPlateArea::PlateMoveDirection_None: break;
    }
    return Qt::ArrowCursor;
}

bool movesLeft(CLabelPlateArea::PlateMoveDirection direction)
{
    return direction == CLabelPlateArea::PlateMoveDirection_Left
        || direction == CLabelPlateArea::PlateMoveDirection_TopLeft
        || direction == CLabelPlateArea::PlateMoveDirection_BottomLeft;
}

bool movesRight(CLabelPlateArea::PlateMoveDirection direction)
{
    return direction == CLabelPlateArea::PlateMoveDirection_Right
        || direction == CLabelPlateArea::PlateMoveDirection_TopRight
        || direction == CLabelPlateArea::PlateMoveDirection_BottomRight;
}

bool movesTop(CLabelPlateArea::PlateMoveDirection direction)
{
    return direction == CLabelPlateArea::PlateMoveDirection_Top
        || direction == CLabelPlateArea::PlateMoveDirection_TopLeft
        || direction == CLabelPlateArea::PlateMoveDirection_TopRight;
}

bool movesBottom(CLabelPlateArea::PlateMoveDirection direction)
{
    return direction == CLabelPlateArea::PlateMoveDirection_Bottom
        || direction == CLabelPlateArea::PlateMoveDirection_BottomLeft
        || direction == CLabelPlateArea::PlateMoveDirection_BottomRight;
}

} // namespace

CLabelPlateArea::CLabelPlateArea(QWidget *parent) : QLabel(parent)
{
    setMouseTracking(true);
}

int CLabelPlateArea::toPixels(int value, int extent)
{
    return int(double(extent) * value / kUnits);
}

// A label without extent has no pixel to measure from.
int CLabelPlateArea::toUnits(int pixel, int extent)
{
    return extent > 0 ? int(double(pixel) * kUnits / extent) : 0;
}

QSize CLabelPlateArea::plateBoxSize(int plateWidth, int labelWidth)
{
    const double width = double(labelWidth) * plateWidth / kReferenceWidth;
    return QSize(int(width), int(width / 3));
}

void CLabelPlateArea::setAreaConfig(const char *record, const QString &picturePath)
{
    if (!record)
        return;
    std::memcpy(&m_record, record, sizeof m_record);
    m_picturePath = picturePath;
    const QPixmap picture(picturePath);
    // A picture that cannot be read leaves the label at its size.
    if (!picture.isNull() && picture.width() > 0) {
        const QSize room = m_pictureRoom.isValid() ? m_pictureRoom : QSize(width(), QWIDGETSIZE_MAX);
        setFixedSize(picture.size().scaled(room, Qt::KeepAspectRatio));
    }
    m_picture = picture;
    m_maxBoxSize = plateBoxSize(m_record.maxPlateWidth, width());
    m_minBoxSize = plateBoxSize(m_record.minPlateWidth, width());
    pointsFromRecord();
    updatePlateBoxes();
    update();
}

void CLabelPlateArea::getAreaConfig(char *record)
{
    m_record.areaLeft = toUnits(m_areaTopLeft.x(), width());
    m_record.areaTop = toUnits(m_areaTopLeft.y(), height());
    m_record.areaWidth = toUnits(m_areaBottomRight.x() - m_areaTopLeft.x(), width());
    m_record.areaHeight = toUnits(m_areaBottomRight.y() - m_areaTopLeft.y(), height());
    m_record.lineX1 = toUnits(m_lineFirst.x(), width());
    m_record.lineY1 = toUnits(m_lineFirst.y(), height());
    m_record.lineX2 = toUnits(m_lineSecond.x(), width());
    m_record.lineY2 = toUnits(m_lineSecond.y(), height());
    auto *caller = reinterpret_cast<PlateAreaConfig *>(record);
    caller->areaLeft = m_record.areaLeft;
    caller->areaTop = m_record.areaTop;
    caller->areaWidth = m_record.areaWidth;
    caller->areaHeight = m_record.areaHeight;
    caller->lineX1 = m_record.lineX1;
    caller->lineY1 = m_record.lineY1;
    caller->lineX2 = m_record.lineX2;
    caller->lineY2 = m_record.lineY2;
}

void CLabelPlateArea::onSetMaxOrMinPlateSize(int max, int min)
{
    m_maxBoxSize = plateBoxSize(max, width());
    m_minBoxSize = plateBoxSize(min, width());
    updatePlateBoxes();
    update();
}

void CLabelPlateArea::pointsFromRecord()
{
    const int w = width();
    const int h = height();
    m_areaTopLeft = QPoint(toPixels(m_record.areaLeft, w), toPixels(m_record.areaTop, h));
    m_areaBottomRight =
        m_areaTopLeft + QPoint(toPixels(m_record.areaWidth, w), toPixels(m_record.areaHeight, h));
    m_lineFirst = QPoint(toPixels(m_record.lineX1, w), toPixels(m_record.lineY1, h));
    m_lineSecond = QPoint(toPixels(m_record.lineX2, w), toPixels(m_record.lineY2, h));
}

// Both boxes stand on the line, centred on its middle.
void CLabelPlateArea::updatePlateBoxes()
{
    const int middle = m_lineFirst.x() + (m_lineSecond.x() - m_lineFirst.x()) / 2;
    const auto place = [&](const QSize &size, QPoint *topLeft, QPoint *bottomRight) {
        const int left = middle - size.width() / 2;
        *topLeft = QPoint(left, m_lineFirst.y() - size.height());
        *bottomRight = QPoint(left + size.width(), m_lineFirst.y());
    };
    place(m_maxBoxSize, &m_maxBoxTopLeft, &m_maxBoxBottomRight);
    place(m_minBoxSize, &m_minBoxTopLeft, &m_minBoxBottomRight);
}

CLabelPlateArea::PlateMoveDirection CLabelPlateArea::hitTestLine(const QPoint &point) const
{
    if (isNear(point, m_lineFirst) || isNear(point, m_lineSecond)
        || inBand(point, m_lineFirst.x(), m_lineFirst.y() - 1, m_lineSecond.x() - m_lineFirst.x(), 3))
        return PlateMoveDirection_InLine;
    return PlateMoveDirection_None;
}

// Corners before edges, so a corner's neighbourhood resizes both ways.
CLabelPlateArea::PlateMoveDirection CLabelPlateArea::hitTestArea(const QPoint &point) const
{
    const int left = m_areaTopLeft.x();
    const int top = m_areaTopLeft.y();
    const int right = m_areaBottomRight.x();
    const int bottom = m_areaBottomRight.y();
    const int w = right - left;
    const int h = bottom - top;
    if (isNear(point, m_areaTopLeft))
        return PlateMoveDirection_TopLeft;
    if (isNear(point, m_areaBottomRight))
        return PlateMoveDirection_BottomRight;
    if (isNear(point, QPoint(left, bottom)))
        return PlateMoveDirection_BottomLeft;
    if (isNear(point, QPoint(right, top)))
        return PlateMoveDirection_TopRight;
    if (inBand(point, left - 1, top, 3, h))
        return PlateMoveDirection_Left;
    if (inBand(point, right - 1, top, 3, h))
        return PlateMoveDirection_Right;
    if (inBand(point, left, top - 1, w, 3))
        return PlateMoveDirection_Top;
    if (inBand(point, left, bottom - 1, w, 3))
        return PlateMoveDirection_Bottom;
    return PlateMoveDirection_None;
}

bool CLabelPlateArea::isInEditRect(const QPoint &point) const
{
    return kEditMargin <= point.x() && point.x() <= width() - kEditMargin && kEditMargin <= point.y()
        && point.y() <= height() - kEditMargin;
}

void CLabelPlateArea::updateCursor(PlateMoveDirection direction)
{
    const Qt::CursorShape shape = cursorFor(direction);
    if (cursor().shape() != shape)
        setCursor(shape);
}

void CLabelPlateArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_lastPoint = event->position().toPoint();
    qCDebug(lcPlate) << "mouseMoveEvent 1" << m_lastPoint.x() << m_lastPoint.y();
    if (m_direction != PlateMoveDirection_None) {
        m_pressed = true;
        m_dragPoint = QPoint(0, 0);
    }
}

void CLabelPlateArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    if (!m_pressed || m_direction == PlateMoveDirection_None) {
        m_direction = hitTestLine(position);
        if (m_direction == PlateMoveDirection_None)
            m_direction = hitTestArea(position);
        updateCursor(m_direction);
        QLabel::mouseMoveEvent(event);
        return;
    }
    // Outside the inner margin the drag waits until the pointer comes back.
    if (!isInEditRect(position))
        return;
    m_dragPoint = QPoint(std::clamp(position.x(), 0, width()), std::clamp(position.y(), 0, height()));
    dragTo(m_dragPoint, m_direction);
    update();
    QLabel::mouseMoveEvent(event);
}

void CLabelPlateArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressed && m_direction != PlateMoveDirection_None) {
        m_lastPoint = QPoint(0, 0);
        m_dragPoint = QPoint(0, 0);
        m_pressed = false;
    }
    QLabel::mouseReleaseEvent(event);
}

// A refused step keeps the last point, so the pointer's further travel
// counts from the last accepted position.
void CLabelPlateArea::dragTo(const QPoint &point, PlateMoveDirection direction)
{
    const int dx = point.x() - m_lastPoint.x();
    const int dy = point.y() - m_lastPoint.y();
    if (!stepAllowed(direction, dx, dy))
        return;
    applyStep(direction, dx, dy);
    m_lastPoint = point;
}

// The area stays wider and taller than the largest plate, its top above that
// plate's box, and the line more than a plate's height inside the area.
bool CLabelPlateArea::stepAllowed(PlateMoveDirection direction, int dx, int dy) const
{
    const int left = m_areaTopLeft.x();
    const int top = m_areaTopLeft.y();
    const int right = m_areaBottomRight.x();
    const int bottom = m_areaBottomRight.y();
    const int maxW = m_maxBoxSize.width();
    const int maxH = m_maxBoxSize.height();
    if (direction == PlateMoveDirection_InLine) {
        const int lineY = m_lineFirst.y() + dy;
        return top < lineY - maxH && bottom > lineY;
    }
    if (direction == PlateMoveDirection_None)
        return false;
    if (movesLeft(direction) && !(right - (left + dx) > maxW))
        return false;
    if (movesRight(direction) && !((right + dx) - left > maxW))
        return false;
    if (movesTop(direction) && !(bottom - (top + dy) > maxH && top + dy < m_maxBoxTopLeft.y()))
        return false;
    if (movesBottom(direction) && !((bottom + dy) - top > maxH))
        return false;
    return true;
}

void CLabelPlateArea::applyStep(PlateMoveDirection direction, int dx, int dy)
{
    if (direction == PlateMoveDirection_InLine) {
        m_lineFirst.ry() += dy;
        m_lineSecond.setY(m_lineFirst.y());
        updatePlateBoxes();
        qCDebug(lcPlate) << "Mouse Move PlateMoveDirection_InLine" << m_lineFirst.x() << m_lineFirst.y()
                         << m_lineSecond.x() << m_lineSecond.y();
        return;
    }
    if (movesLeft(direction)) {
        m_areaTopLeft.rx() += dx;
        m_lineFirst.setX(m_areaTopLeft.x());
    }
    if (movesRight(direction)) {
        m_areaBottomRight.rx() += dx;
        m_lineSecond.setX(m_areaBottomRight.x());
    }
    if (movesTop(direction))
        m_areaTopLeft.ry() += dy;
    if (movesBottom(direction))
        m_areaBottomRight.ry() += dy;
    // Only a side edge moves the line's ends, and with them the boxes.
    if (movesLeft(direction) || movesRight(direction))
        updatePlateBoxes();
}

void CLabelPlateArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawPixmap(rect(), m_picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    painter.setPen(pen(kAreaColor));
    painter.drawRect(QRect(m_areaTopLeft, QSize(m_areaBottomRight.x() - m_areaTopLeft.x(),
                                                m_areaBottomRight.y() - m_areaTopLeft.y())));
    painter.setPen(pen(kLineColor, Qt::DashLine));
    painter.drawLine(m_lineFirst, m_lineSecond);
    qCDebug(lcPlate) << "Painter Line " << m_lineFirst.x() << m_lineFirst.y() << m_lineSecond.x() << m_lineSecond.y();
    painter.setPen(pen(kBoxColor));
    for (const auto &[topLeft, bottomRight] : {maxBox(), minBox()})
        painter.drawRect(QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())));
    paintHandles(painter);
}

void CLabelPlateArea::paintHandles(QPainter &painter) const
{
    const auto handle = [&](const QPoint &point, const QColor &color) {
        painter.setPen(pen(color));
        painter.setBrush(color);
        painter.drawEllipse(QRect(point.x() - kHandleOffset, point.y() - kHandleOffset, kHandleSize, kHandleSize));
    };
    handle(m_areaTopLeft, kAreaColor);
    handle(QPoint(m_areaTopLeft.x(), m_areaBottomRight.y()), kAreaColor);
    handle(QPoint(m_areaBottomRight.x(), m_areaTopLeft.y()), kAreaColor);
    handle(m_areaBottomRight, kAreaColor);
    handle(m_lineFirst, kLineColor);
    handle(m_lineSecond, kLineColor);
}

// The drawing follows the label's size; the boxes keep theirs until the
// widths or the record come again.
void CLabelPlateArea::resizeEvent(QResizeEvent *event)
{
    pointsFromRecord();
    update();
    QLabel::resizeEvent(event);
}
