#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

class QLabel;

// One parking space over the picture: a transparent rectangle with a green
// border and a caption, moved by dragging its inside and resized by its
// edges and three of its corners, never below 25 pixels a side and never
// out of the picture area it was made over.
class CCoverArea : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMinimumSide = 25;
    static constexpr int kEdgeGrip = 3;

    enum class Grip { None, Move, Left, Right, Top, Bottom, BottomLeft, BottomRight, TopRight };

    CCoverArea(const QRect &bound, QWidget *parent, const QString &caption);

    QRect bound() const { return m_bound; }
    Grip grip() const { return m_grip; }
    QLabel *caption() const { return m_caption; }

public slots:
    void onClose();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void chooseGrip(const QPoint &p);
    QRect moved(const QPoint &delta) const;
    QRect resized(const QPoint &delta) const;
    void resizeLeft(QRect &r, int dx) const;
    void resizeRight(QRect &r, int dx) const;
    void resizeTop(QRect &r, int dy) const;
    void resizeBottom(QRect &r, int dy) const;

    QRect m_bound;
    bool m_pressed = false;
    Grip m_grip = Grip::None;
    QLabel *m_caption;
    QPoint m_pressGlobal;
    QPoint m_pressPosition;
    QRect m_pressGeometry;
};
