#pragma once

#include <QGraphicsWidget>
#include <QList>
#include <QPointF>
#include <QRgb>
#include <QStringList>

class EResizeFocus;
struct DecoderWindow;

// One decoder output on the TV wall: a captioned face in the decoder's status
// colour that the operator moves and resizes while the wall is being edited.
// A drag shows a dotted ghost; only the release changes the item and writes
// the result into the scheme's window.
class CDecoderItem : public QGraphicsWidget
{
    Q_OBJECT
public:
    enum { Type = QGraphicsItem::UserType + 100 };
    enum DragMode { MoveDrag = 0, ResizeDrag = 1 };
    static constexpr QRgb ConnectedColor = 0xff3187c2;     // rgb(49, 135, 194)
    static constexpr QRgb DisconnectedColor = 0xff7f7f7f;  // rgb(127, 127, 127)
    static constexpr double WallWidth = 2000;
    static constexpr double WallHeight = 1000;
    static constexpr double MinimumFace = 20;

    explicit CDecoderItem(QGraphicsItem *parent = nullptr);
    CDecoderItem(const QString &name, QGraphicsItem *parent = nullptr);

    void attachWindow(DecoderWindow *window);
    DecoderWindow *window() const { return m_window; }
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    void setStatusColor(QRgb color);
    QRgb statusColor() const { return m_statusColor; }
    QString name() const { return m_name; }
    double itemWidth() const { return m_width; }
    double itemHeight() const { return m_height; }
    double margin() const { return m_margin; }
    const QList<EResizeFocus *> &handles() const { return m_handles; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    int type() const override { return Type; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    virtual QStringList mimeTypes() const;

    // The face a resize handle drag proposes: the face at press time moved by
    // the pointer's offset from the press, by the handle's row; an empty
    // rectangle when the face would fall below the minimum.
    static QRectF resizedFace(int handle, const QRectF &face, const QPointF &offset);
    // Whether a rectangle in scene units leaves the 2000 x 1000 wall.
    static bool isOutsideWall(const QRectF &sceneRect);

signals:
    void doubleClicked(long deviceId);
    void rightClicked(long deviceId);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void createResizeHandles();
    void showResizeHandles(bool show);
    QRectF faceRect() const;
    EResizeFocus *handleAt(const QPointF &scenePos) const;
    bool ghostOutsideWall() const;
    void applyGhost();

    double m_width = 100.0;
    double m_height = 80.0;
    double m_margin = 6.0;
    int m_dragMode = MoveDrag;
    QList<EResizeFocus *> m_handles;
    EResizeFocus *m_pressedHandle = nullptr;
    QPointF m_lastScenePos;
    QGraphicsRectItem *m_ghost = nullptr;
    QString m_name;
    bool m_editable = false;
    DecoderWindow *m_window = nullptr;
    QRgb m_statusColor = ConnectedColor;
};
