#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

// The frameless base of the main windows: a 3-pixel border whose edges and
// corners show resize cursors, and dragging the left, right and bottom edges
// and the bottom corners resizes the window. Its destructor keeps the
// window's size in the settings.
class CBastrelMainBackWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBorder = 3;

    CBastrelMainBackWidget(QWidget *parent, Qt::WindowFlags flags);
    ~CBastrelMainBackWidget() override;

    // Zone of the border at point (widget coordinates): 2-9, 0 for none.
    int edgeZoneAt(const QPoint &point) const;
    void startGeometryTimer();
    void stopGeometryTimer();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void showZoneCursor(int zone);
    void dragTo(const QPoint &globalPos);

    QPoint m_lastPos;
    QPoint m_currentPos;
    QSize m_minimumSize;
    bool m_dragging = false;
    int m_zone = 0;
    QRect m_dragRect;
    int m_timerId = 0;
};
