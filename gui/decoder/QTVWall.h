#pragma once

#include <QGraphicsView>

// A view for the TV wall: drops go the standard way, to the wall scene
// (QTVWallScene) and the rectangle under the pointer. The Decoder page shows
// its wall in a plain QGraphicsView; this view is for other hosts of a wall.
class QTVWall : public QGraphicsView
{
    Q_OBJECT
public:
    explicit QTVWall(QWidget *parent = nullptr);

protected:
    void dropEvent(QDropEvent *event) override;
};
