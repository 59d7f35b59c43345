#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

// The motion region as a grid of cells over a captured picture. A click
// flips one cell; a drag flips each cell of the rectangle between the
// pressed cell and the pointer once (cells the rectangle leaves again keep
// their flipped state). Unselected cells are filled with the skin's
// #MotionDetectAreaBack; every cell is outlined white. The size is fixed at
// construction, and a point on the line between two cells belongs to the
// upper or left one.
class CMotionDetectArea : public QWidget
{
public:
    static constexpr int kMaxCells = 36;

    CMotionDetectArea(QWidget *parent, int width, int height);

    // 1 when both are 1..36 (stored), else 0 and nothing changes.
    int setRowCol(short rows, short columns);
    void setCell(int row, int column, int value);
    int getCell(int row, int column) const;
    void setPicture(const QString &path);

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    // The cell's rectangle: the last column and row take the remaining pixels.
    QRect cellRect(int row, int column) const;
    // The cell under a point as (column, row); (-1, -1) for none.
    QPoint cellAt(const QPointF &point) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // What a drag step does with the rectangle from the pressed to the current cell.
    virtual void sweep(int top, int left, int bottom, int right);
    void paintPicture(QPainter &painter) const;

    int m_cells[kMaxCells][kMaxCells] = {};
    bool m_dragMarks[kMaxCells][kMaxCells] = {};
    int m_rows = 12;
    int m_columns = 16;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_width = 0;
    int m_height = 0;

private:
    static int band(double at, int step, int count, int extent);
    void flip(int row, int column);

    QString m_picturePath;
    QPixmap m_picture;
    QPoint m_pressCell{-1, -1};
    QPoint m_currentCell{-1, -1};
    QPointF m_reference;
    QRect m_area;
};
