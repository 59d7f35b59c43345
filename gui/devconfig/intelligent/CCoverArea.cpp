#include "CCoverArea.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kInitialSide = 100;

// Right and bottom as pixel columns and rows: the last one inside.
int rightOf(const QRect &r) { return r.x() + r.width() - 1; }
int bottomOf(const QRect &r) { return r.y() + r.height() - 1; }

} // namespace

CCoverArea::CCoverArea(const QRect &bound, QWidget *parent, const QString &caption)
    : QWidget(parent), m_bound(bound), m_caption(new QLabel(caption, this))
{
    setMouseTracking(true);
    setObjectName(QStringLiteral("CCoverArea"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_caption->setStyleSheet(QStringLiteral("QLabel{background:transparent;}"));
    m_caption->adjustSize();
    setAttribute(Qt::WA_TranslucentBackground);
    setGeometry(bound.x(), bound.y(), kInitialSide, kInitialSide);
}

void CCoverArea::onClose()
{
    close();
}

// The first rule that matches: an edge, a corner, else the inside moves.
void CCoverArea::chooseGrip(const QPoint &p)
{
    const int w = width();
    const int h = height();
    const bool left = p.x() <= kEdgeGrip;
    const bool right = p.x() >= w - kEdgeGrip;
    const bool top = p.y() <= kEdgeGrip;
    const bool bottom = p.y() >= h - kEdgeGrip;
    const bool middleY = p.y() >= kEdgeGrip && p.y() <= h - kEdgeGrip;
    const bool middleX = p.x() >= kEdgeGrip && p.x() <= w - kEdgeGrip;
    Qt::CursorShape shape = Qt::SizeAllCursor;
    m_grip = Grip::Move;
    if ((left || right) && middleY) {
        shape = Qt::SizeHorCursor;
        m_grip = left ? Grip::Left : Grip::Right;
    } else if ((top || bottom) && middleX) {
        shape = Qt::SizeVerCursor;
        m_grip = top ? Grip::Top : Grip::Bottom;
    } else if (right && bottom) {
        shape = Qt::SizeFDiagCursor;
        m_grip = Grip::BottomRight;
    } else if (left && bottom) {
        shape = Qt::SizeBDiagCursor;
        m_grip = Grip::BottomLeft;
    } else if (right && top) {
        shape = Qt::SizeBDiagCursor;
        m_grip = Grip::TopRight;
    }
    setCursor(shape);
}

void CCoverArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_pressGlobal = event->globalPosition().toPoint();
    m_pressPosition = pos();
    m_pressGeometry = geometry();
}

void CCoverArea::mouseReleaseEvent(QMouseEvent *)
{
    m_pressed = false;
    setCursor(Qt::ArrowCursor);
    m_grip = Grip::None;
    m_pressGeometry = geometry();
}

void CCoverArea::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        chooseGrip(event->position().toPoint());
        return;
    }
    const QPoint delta = event->globalPosition().toPoint() - m_pressGlobal;
    setGeometry(m_grip == Grip::Move ? moved(delta) : resized(delta));
}

void CCoverArea::leaveEvent(QEvent *)
{
    setCursor(Qt::ArrowCursor);
}

// Pushed back inside the bound: its rightmost column at most the bound's
// second-to-last, as the devices' own clients place it.
QRect CCoverArea::moved(const QPoint &delta) const
{
    int x = std::max(m_pressPosition.x() + delta.x(), m_bound.x());
    int y = std::max(m_pressPosition.y() + delta.y(), m_bound.y());
    if (x + width() > rightOf(m_bound))
        x = rightOf(m_bound) - width();
    if (y + height() > bottomOf(m_bound))
        y = bottomOf(m_bound) - height();
    return QRect(x, y, width(), height());
}

QRect CCoverArea::resized(const QPoint &delta) const
{
    QRect r = m_pressGeometry;
    switch (m_grip) {
    case Grip::Left: resizeLeft(r, delta.x()); break;
    case Grip::Right: resizeRight(r, delta.x()); break;
    case Grip::Top: resizeTop(r, delta.y()); break;
    case Grip::Bottom: resizeBottom(r, delta.y()); break;
    case Grip::BottomLeft:
        resizeLeft(r, delta.x());
        resizeBottom(r, delta.y());
        break;
    case Grip::BottomRight:
        resizeRight(r, delta.x());
        resizeBottom(r, delta.y());
        break;
    case Grip::TopRight:
        resizeTop(r, delta.y());
        resizeRight(r, delta.x());
        break;
    default: break;
    }
    return r;
}

void CCoverArea::resizeLeft(QRect &r, int dx) const
{
    const QRect &g = m_pressGeometry;
    int x = g.x() + dx;
    int w = g.width() - dx;
    if (x < m_bound.x()) {
        x = m_bound.x();
        w = rightOf(g) - m_bound.x();
    }
    r.setX(std::min(x, rightOf(g) - kMinimumSide));
    r.setWidth(std::max(w, kMinimumSide));
}

void CCoverArea::resizeRight(QRect &r, int dx) const
{
    const QRect &g = m_pressGeometry;
    r.setWidth(std::max(std::min(g.width() + dx, rightOf(m_bound) - g.x()), kMinimumSide));
}

void CCoverArea::resizeTop(QRect &r, int dy) const
{
    const QRect &g = m_pressGeometry;
    int y = g.y() + dy;
    int h = g.height() - dy;
    if (y < m_bound.y()) {
        y = m_bound.y();
        h = bottomOf(g) - m_bound.y();
    }
    r.setY(std::min(y, bottomOf(g) - kMinimumSide));
    r.setHeight(std::max(h, kMinimumSide));
}

void CCoverArea::resizeBottom(QRect &r, int dy) const
{
    const QRect &g = m_pressGeometry;
    r.setHeight(std::max(std::min(g.height() + dy, bottomOf(m_bound) - g.y()), kMinimumSide));
}

void CCoverArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(0, 240, 0, 255));
    const int w = width();
    const int h = height();
    painter.drawLine(0, 0, w - 1, 0);
    painter.drawLine(0, 0, 0, h - 1);
    painter.drawLine(w - 1, 0, w - 1, h - 1);
    painter.drawLine(0, h - 1, w - 1, h - 1);
}

void CCoverArea::resizeEvent(QResizeEvent *event)
{
    m_caption->move(2, 2);
    QWidget::resizeEvent(event);
}
