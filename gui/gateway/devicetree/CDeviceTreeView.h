#pragma once

#include <QPair>
#include <QPoint>
#include <QTreeView>

// The tree view of the device panel: reports presses, toggles check boxes
// itself and announces channel drags; the page that hears dragStart builds
// the drag.
class CDeviceTreeView : public QTreeView
{
    Q_OBJECT
public:
    CDeviceTreeView(QWidget *parent, int mode);

    void selectIndex(const QModelIndex &index);
    void selectDevice(long device);
    // The device and channel an item stands for: a channel its own; an
    // online device its ID with channel 0 (camera) or -1 (recorder); an
    // offline device or a group device 0.
    static QPair<long, int> sourceOf(const QModelIndex &index);

signals:
    void leftClicked(const QModelIndex &index);
    void rightClicked(const QModelIndex &index);
    void checkChanged(const QModelIndex &index);
    void triggerBackContext();
    void dragStart(long device, int channel, int mode);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool toggleCheck(const QModelIndex &index, const QPoint &position);

    QPoint m_pressPosition;
    long m_dragDevice = 0;
    int m_dragChannel = -1;
    int m_mode;
};
