#pragma once

#include "HumanDetectRules.h"
#include "RuleGeometry.h"

#include <QLabel>
#include <QPixmap>
#include <QPointF>
#include <QRectF>

// The drawing surface of the rule dialogs: the captured picture stretched
// over the label, a line (mode 0) or a closed polygon (mode 1) of up to
// eight points with a grab square each, and direction arrows. The operator
// drags one point by its square or the whole shape from a press on it;
// mouse tracking is on, so a shape grabbed with another button than the
// left keeps following the cursor until a left release (the devices' own
// tool behaves so). A rule record's adapter derives from it: it loads the
// points from its record, computes the arrows of its direction encoding and
// writes the points back in rule coordinates.
class CRuleDrawingLabel : public QLabel
{
public:
    enum Mode { NoMode = -1, LineMode = 0, PolygonMode = 1 };
    static constexpr int kMaxPoints = 8;
    static constexpr int kArrowParts = 4; // tip, left barb end, right barb end, tail
    enum ArrowPart { Tip, LeftBarb, RightBarb, Tail };

    explicit CRuleDrawingLabel(QWidget *parent);

    // Places one point; the adapter brings its arrows and record copy along.
    virtual void setPoint(const QPointF &point, int index);

    int mode() const { return m_mode; }
    int pointCount() const { return m_pointCount; }
    QPointF point(int index) const;
    QRectF handleRect(int index) const;
    QPointF arrowPoint(int arrow, int part) const;
    QRect labelRect() const { return m_labelRect; }
    bool hasPicture() const { return !m_picture.isNull(); }
    int selectedHandle() const { return m_selected; }
    bool isPointDragging() const { return m_pointDrag; }
    bool isShapeDragging() const { return m_shapeDrag; }

    bool isPointInside(const QPointF &point) const;
    bool hitShape(const QPointF &point) const;

protected:
    // Clears points, arrows and squares; loads the picture (kept, and
    // reloaded on every call); false when the path is empty.
    bool resetForLoad(const QString &picturePath, const QRect &labelRect);
    void clearShape();
    // Takes the path and the label rectangle and loads the picture; an
    // empty path drops the picture (false).
    bool takePicture(const QString &picturePath, const QRect &labelRect);
    void setMode(Mode mode) { m_mode = mode; }
    void setPointCount(int count);
    void setArrow(int arrow, const QPointF &tip, const QPointF &left, const QPointF &right, const QPointF &tail);
    // A polygon's corners from rule coordinates, cut to whole pixels of the
    // label rectangle, as the point count; and back into the rule's slots.
    void setWholePixelPoints(const RulePoint *corners, int count);
    void storePoints(RulePoint *corners) const;
    // The corners the polygon's hit test uses (the adapter's count).
    virtual int shapeCorners() const { return m_pointCount; }
    // Whether a press on the line itself may grab it (some records forbid it).
    virtual bool lineGrabbable() const { return true; }
    // A polygon-only rule has no crossing direction to show.
    virtual bool drawsArrows() const { return true; }
    // Whether a point dragged out of the label is drawn at the cursor (its
    // rule keeps the last place inside either way).
    virtual bool drawsPointOutside() const { return true; }
    // The grab square of a point.
    virtual QRectF handleFor(const QPointF &point) const { return RuleGeometry::handle(point); }
    // Asked once every edge of the polygon's outline up to the last point is
    // drawn: whether the edge back to point 0 closes it. By default it does
    // unless it has no length.
    virtual bool drawsClosingEdge() const;
    // The green and red dots on the two ends of a line.
    virtual bool drawsEndMarks() const { return true; }
    // Whether every repaint takes the last pointer position as the shape
    // drag's reference, so a drag that resumes after a point drag starts
    // from where the pointer is.
    virtual bool movesAnchorOnPaint() const { return false; }
    static bool coincide(const QPointF &a, const QPointF &b);
    // 0 right of the travel, 1 left of it, 2 both arrows; other values draw the arrows as they are.
    virtual int direction() const = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    QPointF m_points[kMaxPoints];

private:
    bool dragPoint(const QPointF &cursor);
    bool dragShape(const QPointF &cursor);
    void paintShape(QPainter &painter) const;
    void paintOutline(QPainter &painter) const;
    void paintArrow(QPainter &painter, int arrow) const;

    int m_pointCount = 0;
    QPointF m_arrows[2][kArrowParts];
    QRectF m_handles[kMaxPoints];
    Mode m_mode = NoMode;
    int m_selected = -1;
    bool m_pointDrag = false;
    bool m_shapeDrag = false;
    QPointF m_anchor;
    QPointF m_cursor;
    QString m_picturePath;
    QPixmap m_picture;
    QRect m_labelRect;
};
