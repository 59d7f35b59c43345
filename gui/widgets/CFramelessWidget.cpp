#include "CFramelessWidget.h"

#include "SkinColor.h"

#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>

CFramelessWidget::CFramelessWidget(QRect bounds, QWidget *parent, bool withCloseButton)
    : QWidget(parent), m_bounds(bounds)
{
    setMouseTracking(true);
    setGeometry(bounds.left(), bounds.top(), 100, 100);
    m_geometryAtPress = geometry();
    if (withCloseButton) {
        m_closeButton = new QToolButton(this);
        m_closeButton->setFixedSize(20, 20);
        m_closeButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_closeButton->setStyleSheet(
            QString("QToolButton{border:0px;border-image:url(%1/buttons/sys_cls.png)}").arg(getSkinPath()));
        connect(m_closeButton, &QToolButton::clicked, this, &CFramelessWidget::onClose);
    }
}

void CFramelessWidget::onClose()
{
    close();
}

Qt::CursorShape CFramelessWidget::hitTest(QPoint pos)
{
    const int x = pos.x();
    const int y = pos.y();
    const int w = width();
    const int h = height();
    const bool inMiddleY = y >= kEdge && y <= h - kEdge;
    const bool inMiddleX = x >= kEdge && x <= w - kEdge;
    struct Row {
        bool hit;
        Zone zone;
        Qt::CursorShape cursor;
    };
    const Row rows[] = {
        {x <= kEdge && inMiddleY, LeftEdge, Qt::SizeHorCursor},
        {x >= w - kEdge && inMiddleY, RightEdge, Qt::SizeHorCursor},
        {y <= kEdge && inMiddleX, TopEdge, Qt::SizeVerCursor},
        {y >= h - kEdge && inMiddleX, BottomEdge, Qt::SizeVerCursor},
        {x >= w - kEdge && y >= h - kEdge, BottomRightCorner, Qt::SizeFDiagCursor},
        {x <= kEdge && y >= h - kEdge, BottomLeftCorner, Qt::SizeBDiagCursor},
        {x >= w - kEdge && y <= kEdge, TopRightCorner, Qt::SizeBDiagCursor},
    };
    for (const Row &row : rows) {
        if (row.hit) {
            m_zone = row.zone;
            return row.cursor;
        }
    }
    m_zone = MoveZone;
    return Qt::SizeAllCursor;
}

void CFramelessWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        m_pressed = true;
        m_mouseAtPress = event->globalPosition().toPoint();
        m_posAtPress = pos();
        m_geometryAtPress = geometry();
    }
    QWidget::mousePressEvent(event);
}

void CFramelessWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        m_cursorShape = hitTest(event->position().toPoint());
        setCursor(m_cursorShape);
        return;
    }
    if (m_cursorShape == Qt::SizeAllCursor)
        moveByDrag(event);
    else
        resizeByDrag(event);
    QWidget::mouseMoveEvent(event);
}

void CFramelessWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    setCursor(Qt::ArrowCursor);
    m_cursorShape = Qt::ArrowCursor;
    m_geometryAtPress = geometry();
    QWidget::mouseReleaseEvent(event);
}

void CFramelessWidget::leaveEvent(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::leaveEvent(event);
}

void CFramelessWidget::resizeEvent(QResizeEvent *event)
{
    if (m_closeButton)
        m_closeButton->move(0, 0);
    QWidget::resizeEvent(event);
}

void CFramelessWidget::moveByDrag(QMouseEvent *event)
{
    const QPoint d = event->globalPosition().toPoint() - m_mouseAtPress;
    QPoint target = m_posAtPress + d;
    target.setX(std::max(target.x(), m_bounds.left()));
    target.setY(std::max(target.y(), m_bounds.top()));
    if (target.x() + width() > m_bounds.right())
        target.setX(m_bounds.right() - width());
    if (target.y() + height() > m_bounds.bottom())
        target.setY(m_bounds.bottom() - height());
    move(target);
}

void CFramelessWidget::resizeByDrag(QMouseEvent *event)
{
    const QPoint d = event->globalPosition().toPoint() - m_mouseAtPress;
    const QRect g = m_geometryAtPress;
    const QRect &b = m_bounds;
    int x = g.x();
    int y = g.y();
    int width = g.width();
    int height = g.height();

    auto leftRule = [&] {
        x = g.x() + d.x();
        width = g.width() - d.x();
        if (x < b.left()) {
            x = b.left();
            width = g.right() - b.left();
        }
        x = std::min(x, g.right() - kMinimumSide);
    };
    auto rightRule = [&] {
        width = g.width() + d.x();
        if (g.x() + width > b.right())
            width = b.right() - g.x();
    };
    auto topRule = [&] {
        y = g.y() + d.y();
        height = g.height() - d.y();
        if (y < b.top()) {
            y = b.top();
            height = g.bottom() - b.top();
        }
        y = std::min(y, g.bottom() - kMinimumSide);
    };
    auto bottomRule = [&] {
        height = g.height() + d.y();
        if (g.y() + height > b.bottom())
            height = b.bottom() - g.y();
    };

    switch (m_zone) {
    case LeftEdge: leftRule(); break;
    case RightEdge: rightRule(); break;
    case TopEdge: topRule(); break;
    case BottomEdge: bottomRule(); break;
    case BottomLeftCorner: leftRule(); bottomRule(); break;
    case BottomRightCorner: rightRule(); bottomRule(); break;
    case TopRightCorner: topRule(); rightRule(); break;
    default: return;
    }
    setGeometry(x, y, std::max(width, int(kMinimumSide)), std::max(height, int(kMinimumSide)));
}
