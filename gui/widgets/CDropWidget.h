#pragma once

#include <QWidget>

class QMimeData;

// Base of the function pages: a main-window tab dragged out of the tab bar
// may be dropped anywhere on a page (the drag then ends with the move
// action), while drags that belong to the page's children (device-tree
// channels, item-view rows, map items) are never taken by the page itself.
class CDropWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CDropWidget(QWidget *parent);

    bool acceptsDrag(const QObject *source, const QMimeData *mime) const;

protected:
    void enterEvent(QEnterEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
