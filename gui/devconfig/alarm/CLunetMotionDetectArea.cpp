#include "CLunetMotionDetectArea.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int kFrameWidth = 2;

} // namespace

CLunetMotionDetectArea::CLunetMotionDetectArea(QWidget *parent, int width, int height)
    : CMotionDetectArea(parent, width, height)
{
}

void CLunetMotionDetectArea::sweep(int top, int left, int bottom, int right)
{
    for (auto &row : m_cells)
        std::fill(std::begin(row), std::end(row), 0);
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column)
            m_cells[row][column] = 1;
}

QRect CLunetMotionDetectArea::selectionFrame() const
{
    for (int row = 0; row < m_rows; ++row)
        for (int column = 0; column < m_columns; ++column) {
            if (!m_cells[row][column])
                continue;
            const QRect first = cellRect(row, column);
            int width = 0;
            for (int j = 0; j < m_columns; ++j)
                if (m_cells[row][j])
                    width += cellRect(row, j).width();
            int height = 0;
            for (int i = 0; i < m_rows; ++i)
                if (m_cells[i][column])
                    height += cellRect(i, column).height();
            return QRect(first.x(), first.y(), width, height);
        }
    return QRect(0, 0, 0, 0);
}

void CLunetMotionDetectArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPicture(painter);
    painter.setPen(QPen(Qt::red, kFrameWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(selectionFrame());
}
