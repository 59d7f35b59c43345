#include "CDecoderItem.h"

#include "DecoderWindow.h"
#include "EResizeFocus.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

namespace {

const int HandleCount = 8;

} // namespace

CDecoderItem::CDecoderItem(QGraphicsItem *parent) : QGraphicsWidget(parent)
{
    setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable);
    setAcceptDrops(true);
    setAcceptHoverEvents(true);
    createResizeHandles();
}

CDecoderItem::CDecoderItem(const QString &name, QGraphicsItem *parent) : CDecoderItem(parent)
{
    m_name = name;
}

void CDecoderItem::createResizeHandles()
{
    for (int position = 0; position < HandleCount; ++position)
        m_handles.append(new EResizeFocus(position, m_margin, this));
}

void CDecoderItem::showResizeHandles(bool show)
{
    for (EResizeFocus *handle : std::as_const(m_handles)) {
        handle->updatePosition(m_width, m_height);
        handle->setVisible(show);
    }
}

void CDecoderItem::attachWindow(DecoderWindow *window)
{
    if (!window)
        return;
    prepareGeometryChange();
    m_window = window;
    m_name = window->name;
    m_statusColor = ConnectedColor;
    m_width = window->rect.width();
    m_height = window->rect.height();
    setPos(window->rect.topLeft());
    update();
}

void CDecoderItem::setEditable(bool editable)
{
    m_editable = editable;
    if (!editable)
        showResizeHandles(false);  // a selected item drops its handles at once
    update();
}

void CDecoderItem::setStatusColor(QRgb color)
{
    m_statusColor = color;
    update();
}

QRectF CDecoderItem::boundingRect() const
{
    return QRectF(0, 0, m_width, m_height);
}

QPainterPath CDecoderItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

QRectF CDecoderItem::faceRect() const
{
    return QRectF(m_margin, m_margin, m_width - 2 * m_margin, m_height - 2 * m_margin);
}

QStringList CDecoderItem::mimeTypes() const
{
    return {QStringLiteral("application/x-qabstractitemmodeldatalist")};
}

void CDecoderItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    painter->save();
    painter->setPen(QPen(Qt::white, 0, Qt::SolidLine));
    const QRect face(static_cast<int>(m_margin), static_cast<int>(m_margin), static_cast<int>(m_width - 2 * m_margin),
                     static_cast<int>(m_height - 2 * m_margin));
    painter->fillRect(face, QColor::fromRgb(m_statusColor));
    painter->drawRect(face);
    painter->drawText(option->rect, Qt::AlignCenter, m_name);
    painter->restore();
    showResizeHandles((option->state & QStyle::State_Selected) && m_editable);
}

void CDecoderItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(m_editable ? Qt::SizeAllCursor : Qt::ArrowCursor);
    QGraphicsWidget::hoverEnterEvent(event);
}

EResizeFocus *CDecoderItem::handleAt(const QPointF &scenePos) const
{
    if (!scene())
        return nullptr;
    for (QGraphicsItem *item : scene()->items(scenePos)) {
        if (item->type() == EResizeFocus::Type && item->parentItem() == this && item->isVisible())
            return static_cast<EResizeFocus *>(item);
    }
    return nullptr;
}

void CDecoderItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The press is taken even when nothing follows, so that the matching
    // release (the right click) reaches this item.
    event->accept();
    if (event->button() != Qt::LeftButton || !m_editable)
        return;
    m_pressedHandle = handleAt(event->scenePos());
    m_dragMode = m_pressedHandle ? ResizeDrag : MoveDrag;
    m_lastScenePos = event->scenePos();
    delete m_ghost;
    m_ghost = new QGraphicsRectItem(faceRect(), this);
    QPen pen = m_ghost->pen();
    pen.setColor(Qt::white);
    pen.setStyle(Qt::DotLine);
    m_ghost->setPen(pen);
    // A press on a handle leaves the selection as it is.
    if (m_dragMode == MoveDrag)
        QGraphicsWidget::mousePressEvent(event);
}

QRectF CDecoderItem::resizedFace(int handle, const QRectF &face, const QPointF &offset)
{
    double x = face.x(), y = face.y(), w = face.width(), h = face.height();
    const double dx = offset.x(), dy = offset.y();
    switch (handle) {
    case EResizeFocus::TopMiddle: y += dy; h -= dy; break;
    case EResizeFocus::TopRight: y += dy; w += dx; h -= dy; break;
    case EResizeFocus::RightMiddle: w += dx; break;
    case EResizeFocus::BottomRight: w += dx; h += dy; break;
    case EResizeFocus::BottomMiddle: h += dy; break;
    case EResizeFocus::BottomLeft: x += dx; w -= dx; h += dy; break;
    case EResizeFocus::LeftMiddle: x += dx; w -= dx; break;
    default: x += dx; y += dy; w -= dx; h -= dy; break;
    }
    if (w < MinimumFace || h < MinimumFace)
        return QRectF();
    return QRectF(x, y, w, h);
}

bool CDecoderItem::isOutsideWall(const QRectF &r)
{
    const QPoint topLeft = r.topLeft().toPoint();
    const QPoint topRight = r.topRight().toPoint();
    const QPoint bottomLeft = r.bottomLeft().toPoint();
    const QPoint bottomRight = r.bottomRight().toPoint();
    return topLeft.x() < 0 || topLeft.y() < 0 || topRight.y() < 0 || topRight.x() > WallWidth || bottomLeft.x() < 0
        || bottomLeft.y() > WallHeight || bottomRight.x() > WallWidth || bottomRight.y() > WallHeight;
}

bool CDecoderItem::ghostOutsideWall() const
{
    return isOutsideWall(m_ghost->sceneBoundingRect());
}

void CDecoderItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_editable || !m_ghost || !(event->buttons() & Qt::LeftButton))
        return;
    const QRectF previous = m_ghost->rect();
    if (m_dragMode == ResizeDrag) {
        // Measured from the press: the item itself has not changed yet.
        const QRectF face = resizedFace(m_pressedHandle->position(), faceRect(), event->scenePos() - m_lastScenePos);
        if (face.isNull())
            return;
        m_ghost->setRect(face);
    } else {
        const QPointF step = event->scenePos() - m_lastScenePos;
        m_lastScenePos = event->scenePos();
        m_ghost->setRect(previous.translated(step));
    }
    if (ghostOutsideWall())
        m_ghost->setRect(previous);
}

void CDecoderItem::applyGhost()
{
    const QRectF ghost = m_ghost->rect();
    const QRect oldArea = sceneBoundingRect().toAlignedRect();
    prepareGeometryChange();
    m_width = ghost.width() + 2 * m_margin;
    m_height = ghost.height() + 2 * m_margin;
    setPos(mapToScene(QPointF(ghost.left() - m_margin, ghost.top() - m_margin)));
    delete m_ghost;
    m_ghost = nullptr;
    if (m_dragMode == ResizeDrag && scene())
        scene()->update(oldArea);
    showResizeHandles(isSelected() && m_editable);
    if (m_window)
        m_window->rect.setRect(int(pos().x()), int(pos().y()), int(m_width), int(m_height));
}

void CDecoderItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_editable && m_ghost) {
        applyGhost();
        return;
    }
    if (event->button() == Qt::RightButton && m_window)
        emit rightClicked(m_window->deviceId);
}

void CDecoderItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsWidget::mouseDoubleClickEvent(event);
    if (m_window)
        emit doubleClicked(m_window->deviceId);
}

void CDecoderItem::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    event->setAccepted(m_editable);
}

void CDecoderItem::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    event->accept();
}

QVariant CDecoderItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // The handles follow the selection at once, not only at the next paint.
    if (change == ItemSelectedHasChanged)
        showResizeHandles(value.toBool() && m_editable);
    return QGraphicsWidget::itemChange(change, value);
}
