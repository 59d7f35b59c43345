#pragma once

#include "SetwrightRecords.h"

#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <utility>

// The snapshot of a plate camera's channel with, over it, the area in which
// the camera looks for plates, the plate line across it and two boxes that
// stand on the line: the largest and the smallest plate. The operator drags
// the area's edges and corners and moves the line up and down. The record
// keeps area and line in 1/8192 of the picture's width or height, so the
// label converts to and from its own pixels; the boxes are plate widths in
// pixels of a 1280-pixel-wide picture.
class CLabelPlateArea : public QLabel
{
    Q_OBJECT
public:
    // The handle under the pointer, which also names the kind of drag.
    enum PlateMoveDirection {
        PlateMoveDirection_None = 0,
        PlateMoveDirection_Left = 2,
        PlateMoveDirection_Right = 3,
        PlateMoveDirection_Top = 4,
        PlateMoveDirection_Bottom = 5,
        PlateMoveDirection_TopLeft = 6,
        PlateMoveDirection_BottomLeft = 7,
        PlateMoveDirection_TopRight = 8,
        PlateMoveDirection_BottomRight = 9,
        PlateMoveDirection_InLine = 10,
    };

    static constexpr int kUnits = 8192;
    static constexpr int kReferenceWidth = 1280;

    explicit CLabelPlateArea(QWidget *parent);

    // A record value of 1/8192 to a pixel of a label extent, and back; both
    // truncate toward zero.
    static int toPixels(int value, int extent);
    static int toUnits(int pixel, int extent);
    // A plate width in pixels of a 1280-pixel-wide picture as a box on a
    // label of that width: three times as wide as high.
    static QSize plateBoxSize(int plateWidth, int labelWidth);

    // Takes the 156-byte plate area block (null: nothing happens) and the
    // snapshot, gives the label the picture's shape and places area, line
    // and boxes. The label keeps its width unless a room is set, in which
    // the picture is then shown as large as it fits.
    void setAreaConfig(const char *record, const QString &picturePath);
    void setPictureRoom(const QSize &room) { m_pictureRoom = room; }
    // Writes the area and the line, in record units, into the label's copy
    // and into the caller's block; the caller's other fields stay.
    void getAreaConfig(char *record);

    QPoint areaTopLeft() const { return m_areaTopLeft; }
    QPoint areaBottomRight() const { return m_areaBottomRight; }
    QPoint lineFirst() const { return m_lineFirst; }
    QPoint lineSecond() const { return m_lineSecond; }
    std::pair<QPoint, QPoint> maxBox() const { return {m_maxBoxTopLeft, m_maxBoxBottomRight}; }
    std::pair<QPoint, QPoint> minBox() const { return {m_minBoxTopLeft, m_minBoxBottomRight}; }
    PlateMoveDirection direction() const { return m_direction; }
    bool isPressed() const { return m_pressed; }
    QString picturePath() const { return m_picturePath; }

public slots:
    // Plate widths of a 1280-pixel-wide picture; not checked here.
    void onSetMaxOrMinPlateSize(int max, int min);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PlateMoveDirection hitTestLine(const QPoint &point) const;
    PlateMoveDirection hitTestArea(const QPoint &point) const;
    bool isInEditRect(const QPoint &point) const;
    void updateCursor(PlateMoveDirection direction);
    void dragTo(const QPoint &point, PlateMoveDirection direction);
    bool stepAllowed(PlateMoveDirection direction, int dx, int dy) const;
    void applyStep(PlateMoveDirection direction, int dx, int dy);
    void updatePlateBoxes();
    void pointsFromRecord();
    void paintHandles(QPainter &painter) const;

    PlateAreaConfig m_record{};
    QPoint m_dragPoint;
    QPoint m_lastPoint;
    bool m_pressed = false;
    PlateMoveDirection m_direction = PlateMoveDirection_None;
    QString m_picturePath;
    QPixmap m_picture;
    QPoint m_areaTopLeft;
    QPoint m_areaBottomRight;
    QPoint m_lineFirst;
    QPoint m_lineSecond;
    QPoint m_maxBoxTopLeft;
    QPoint m_maxBoxBottomRight;
    QPoint m_minBoxTopLeft;
    QPoint m_minBoxBottomRight;
    QSize m_maxBoxSize;
    QSize m_minBoxSize;
    QSize m_pictureRoom;
};
