#pragma once

#include <QListWidget>
#include <QPoint>

class QListWidgetItem;

// A list whose current item can be dragged out as MyMimeData: the item's
// text as plain text and the item itself. A drag starts once the mouse has
// moved the application's start-drag distance with the left button held;
// a right press reports the current item.
class CListWidgetWithDrag : public QListWidget
{
    Q_OBJECT
public:
    explicit CListWidgetWithDrag(QWidget *parent);

signals:
    void itemRclicked(QListWidgetItem *item);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void performDrag();

    QPoint m_pressPoint;
};
