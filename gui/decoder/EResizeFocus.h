#pragma once

#include <QGraphicsRectItem>

// One of the eight resize handles of a wall rectangle: a small black square
// just inside the rectangle's face, at a corner or an edge midpoint.
class EResizeFocus : public QGraphicsRectItem
{
public:
    enum { Type = QGraphicsItem::UserType + 1 };
    enum Position { TopMiddle, TopRight, RightMiddle, BottomRight, BottomMiddle, BottomLeft, LeftMiddle, TopLeft };

    EResizeFocus(int position, double side, QGraphicsItem *parent);
    EResizeFocus(int position, QGraphicsItem *parent);

    int type() const override { return Type; }
    int position() const { return m_position; }
    // Places the handle for a parent of the given full size.
    void updatePosition(double parentWidth, double parentHeight);
    Qt::CursorShape cursorShape() const;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;

private:
    int m_position;
    double m_side;
};
