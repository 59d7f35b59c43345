#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

class QToolButton;

// A borderless box inside its parent that the user moves by dragging its
// inside and resizes by its edges and three corners, always kept inside a
// bounds rectangle (parent coordinates).
class CFramelessWidget : public QWidget
{
    Q_OBJECT
public:
    enum Zone {
        MoveZone = 0,
        LeftEdge = 1,
        RightEdge = 2,
        TopEdge = 3,
        BottomEdge = 4,
        BottomLeftCorner = 6,
        BottomRightCorner = 7,
        TopRightCorner = 8
    };
    static constexpr int kEdge = 3;
    static constexpr int kMinimumSide = 25;

    CFramelessWidget(QRect bounds, QWidget *parent, bool withCloseButton);

    // Sets the zone under pos and returns the cursor shape for it.
    Qt::CursorShape hitTest(QPoint pos);
    int zone() const { return m_zone; }
    QRect bounds() const { return m_bounds; }
    QToolButton *closeButton() const { return m_closeButton; }

public slots:
    void onClose();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    void resizeByDrag(QMouseEvent *event);
    void moveByDrag(QMouseEvent *event);

private:
    QToolButton *m_closeButton = nullptr;
    bool m_pressed = false;
    Qt::CursorShape m_cursorShape = Qt::ArrowCursor;
    int m_zone = MoveZone;
    QPoint m_mouseAtPress;
    QPoint m_posAtPress;
    QRect m_geometryAtPress;
    QRect m_bounds;
};
