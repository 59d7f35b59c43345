#include "CMotionDetectArea.h"

#include "SkinColor.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kOutlineWidth = 3;

bool inGrid(int row, int column)
{
    return row >= 0 && row < CMotionDetectArea::kMaxCells && column >= 0 && column < CMotionDetectArea::kMaxCells;
}

} // namespace

CMotionDetectArea::CMotionDetectArea(QWidget *parent, int width, int height) : QWidget(parent)
{
    resize(width, height);
    m_area = geometry();
    m_width = width;
    m_height = height;
    setRowCol(short(m_rows), short(m_columns));
}

int CMotionDetectArea::setRowCol(short rows, short columns)
{
    if (rows < 1 || rows > kMaxCells || columns < 1 || columns > kMaxCells)
        return 0;
    m_rows = rows;
    m_columns = columns;
    m_width = width();
    m_height = height();
    m_cellWidth = m_width / m_columns;
    m_cellHeight = m_height / m_rows;
    return 1;
}

void CMotionDetectArea::setCell(int row, int column, int value)
{
    if (inGrid(row, column))
        m_cells[row][column] = value;
}

int CMotionDetectArea::getCell(int row, int column) const
{
    return inGrid(row, column) ? m_cells[row][column] : 0;
}

void CMotionDetectArea::setPicture(const QString &path)
{
    m_picturePath = path;
    if (!m_picture.load(path))
        m_picture = QPixmap();
    update();
}

QRect CMotionDetectArea::cellRect(int row, int column) const
{
    const int x = column * m_cellWidth;
    const int y = row * m_cellHeight;
    const int w = column == m_columns - 1 ? m_width - (m_columns - 1) * m_cellWidth : m_cellWidth;
    const int h = row == m_rows - 1 ? m_height - (m_rows - 1) * m_cellHeight : m_cellHeight;
    return QRect(x, y, w, h);
}

// The first band, counting from 0, whose closed interval holds the point;
// the last band ends at the extent.
int CMotionDetectArea::band(double at, int step, int count, int extent)
{
    if (at < 0 || at > extent)
        return -1;
    for (int i = 0; i < count; ++i) {
        const int end = i == count - 1 ? extent : (i + 1) * step;
        if (i * step <= at && at <= end)
            return i;
    }
    return -1;
}

QPoint CMotionDetectArea::cellAt(const QPointF &point) const
{
    const int w = m_area.width();
    const int h = m_area.height();
    const int row = band(point.y(), h / m_rows, m_rows, h);
    const int column = band(point.x(), w / m_columns, m_columns, w);
    if (row < 0 || column < 0)
        return QPoint(-1, -1);
    return QPoint(column, row);
}

void CMotionDetectArea::flip(int row, int column)
{
    m_cells[row][column] = m_cells[row][column] ? 0 : 1;
}

void CMotionDetectArea::mousePressEvent(QMouseEvent *event)
{
    m_reference = event->position();
    m_pressCell = cellAt(m_reference);
    if (m_pressCell.x() >= 0)
        flip(m_pressCell.y(), m_pressCell.x());
    for (auto &row : m_dragMarks)
        std::fill(std::begin(row), std::end(row), false);
    if (m_pressCell.x() >= 0)
        m_dragMarks[m_pressCell.y()][m_pressCell.x()] = true;
}

void CMotionDetectArea::mouseReleaseEvent(QMouseEvent *event)
{
    update();
    event->ignore();
}

// A step counts only once the pointer has moved more than a cell from the
// last step, so that a shaky click stays a click.
void CMotionDetectArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    if (std::fabs(at.x() - m_reference.x()) <= m_cellWidth && std::fabs(at.y() - m_reference.y()) <= m_cellHeight)
        return;
    m_reference = at;
    m_currentCell = cellAt(at);
    if (m_currentCell.x() < 0 || m_pressCell.x() < 0)
        return;
    sweep(std::min(m_pressCell.y(), m_currentCell.y()), std::min(m_pressCell.x(), m_currentCell.x()),
          std::max(m_pressCell.y(), m_currentCell.y()), std::max(m_pressCell.x(), m_currentCell.x()));
    repaint();
}

void CMotionDetectArea::sweep(int top, int left, int bottom, int right)
{
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column)
            if (!m_dragMarks[row][column]) {
                flip(row, column);
                m_dragMarks[row][column] = true;
            }
}

void CMotionDetectArea::paintPicture(QPainter &painter) const
{
    if (!m_picture.isNull())
        painter.drawPixmap(QRect(0, 0, m_width, m_height), m_picture);
}

void CMotionDetectArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPicture(painter);
    const QColor unselected = getSkinColor(SkinColor_MotionDetectAreaBack);
    painter.setPen(QPen(Qt::white, kOutlineWidth));
    for (int row = 0; row < m_rows; ++row)
        for (int column = 0; column < m_columns; ++column) {
            painter.setBrush(m_cells[row][column] ? QBrush(Qt::NoBrush) : QBrush(unselected));
            painter.drawRect(cellRect(row, column));
        }
}
