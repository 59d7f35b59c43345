#pragma once

#include <QFontMetrics>
#include <QGraphicsWidget>
#include <QTimer>
#include <memory>

namespace tinyxml2 {
class XMLElement;
}

// A camera (or alarm device, or device) placed on a map: icon and caption
// on a dark rounded plate, built from its element of the map document. In
// edit mode it is dragged (the release writes "pos") and removed by its
// close button; during an alarm its caption blinks.
class CMapLabelItem : public QGraphicsWidget
{
    Q_OBJECT
public:
    static constexpr int BlinkMs = 400;
    static constexpr int StopDelayMs = 3000;

    CMapLabelItem(tinyxml2::XMLElement *element, bool editable, QGraphicsItem *parent = nullptr);
    ~CMapLabelItem() override;

    virtual tinyxml2::XMLElement *element() const { return m_element; }
    virtual void loadFromElement();
    virtual QPointF iconPos() const { return QPointF(-8, -18); }
    virtual QRectF textRect() const;
    virtual QRectF closeRect() const;
    virtual void drawIcon(QPainter *painter);

    QString id() const { return m_id; }
    void setId(const QString &id) { m_id = id; }
    QString caption() const { return m_caption; }
    int kind() const { return m_kind; }
    Qt::GlobalColor textColour() const { return m_textColour; }
    bool isBlinking() const { return m_blinkTimer != 0; }
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);
    void moveTo(const QPointF &point) { setPos(point); }
    // Unlinks the element from the document and deletes it.
    void removeElement();
    void connectToScene();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void Clicked();
    void Clicked(QString id);
    void Clicked(void *item);
    void RClicked();
    void RClicked(QString id);
    void RClicked(void *item);
    void DoubleClicked();
    void DoubleClicked(QString id);
    void DoubleClicked(void *item);
    void itemRmoved(QString id);
    void itemMoved();
    void itemMoveDeviceInfo(QString id, QPoint position);
    void emitMouseDoubleEvent(QString id, QPoint position);

public slots:
    void start();
    void start(int) { start(); }
    void stop();
    void stop(int) { stop(); }
    void onTimeOut();

protected:
    void setCaption(const QString &caption) { m_caption = caption; }
    void timerEvent(QTimerEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QString elementId() const;
    int captionWidth() const;

    QString m_id;
    tinyxml2::XMLElement *m_element;
    std::unique_ptr<QFontMetrics> m_metrics;
    QString m_caption;
    bool m_editable;
    bool m_pressed = false;
    QPointF m_pressPos;
    QPointF m_pressScenePos;
    int m_kind = 1;
    Qt::GlobalColor m_textColour = Qt::white;
    int m_blinkTimer = 0;
    QTimer m_stopTimer;
};
