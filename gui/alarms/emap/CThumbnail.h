#pragma once

#include "CMapScene.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

class QToolButton;

// The overview in the map view's lower right corner: the map picture 200
// pixels wide, a green frame over the part the view shows and a red dot per
// label. A click or drag centres the view on the point under the mouse; the
// 15 x 15 button folds it.
class CThumbnail : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MapWidth = 200;
    static constexpr int FoldedSide = 15;

    explicit CThumbnail(QWidget *parent);

    void setPixmap(const QPixmap *picture);
    void setHeightRatio(double ratio);
    void setItemPoints(const MapItemTable &items);
    void resetView();
    QPoint fromScenePoint(const QPoint &scenePoint) const;
    QPoint toScenePoint(const QPoint &point) const;

    int mapWidth() const { return m_width; }
    int mapHeight() const { return m_height; }
    double scale() const { return m_scale; }
    QPoint offset() const { return m_offset; }
    // The frame's size (its third corner).
    QSize frameSize() const { return QSize(m_corners[2].x(), m_corners[2].y()); }
    QList<QPoint> itemPoints() const { return m_itemPoints; }
    QToolButton *toggleButton() const { return m_toggle; }

signals:
    void translateto(QPoint scenePoint);

public slots:
    void scaled(double scale);
    void translate(int x, int y);
    void translate(const QPoint &point) { translate(point.x(), point.y()); }
    void showHide(bool on);
    void updateItems(const MapItemTable &items);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setFullFrame();

    int m_width = MapWidth;
    int m_height = 150;
    QPixmap m_picture;
    double m_scale = 1;
    double m_ratioX = 1;
    double m_ratioY = 1;
    QPoint m_offset;
    QPoint m_corners[4];
    QList<QPoint> m_itemPoints;
    QToolButton *m_toggle = nullptr;
};
