#include "CVideoWindow.h"

#include "CVideoWidget.h"

#include <QGridLayout>

#include <cmath>

CVideoWindow::CVideoWindow(QWidget *parent)
    : QFrame(parent)
{
}

void CVideoWindow::addCell(CVideoWidget *cell)
{
    if (!m_cells.contains(cell))
        m_cells.append(cell);
}

void CVideoWindow::SetShowWndNum(int count)
{
    const int shown = qMin(count, cellCount());
    if (shown == m_showCount)
        return;
    m_showCount = shown;
    m_showMode = shown == 1 ? ShowSingle : ShowAll;
}

void CVideoWindow::updateLayout()
{
    layoutWnds(true);
}

void CVideoWindow::place(int cell, int row, int column, int rowSpan, int columnSpan)
{
    if (cell < cellCount())
        m_layout->addWidget(m_cells.at(cell), row, column, rowSpan, columnSpan);
}

void CVideoWindow::placeCells(int n)
{
    switch (n) {
    case 5:
        for (int i = 1; i <= 4; ++i)
            place(i, 0, i - 1);
        place(0, 1, 0, 1, 4);
        break;
    case 6:
        place(0, 0, 0, 2, 2);
        place(1, 0, 2);
        place(2, 1, 2);
        for (int i = 3; i <= 5; ++i)
            place(i, 2, i - 3);
        break;
    case 8:
        place(0, 0, 0, 3, 3);
        for (int i = 1; i <= 3; ++i)
            place(i, i - 1, 3);
        for (int i = 4; i <= 7; ++i)
            place(i, 3, i - 4);
        break;
    case 13:
        place(0, 1, 1, 2, 2);
        for (int i = 1; i <= 4; ++i)
            place(i, 0, i - 1);
        place(5, 1, 0);
        place(6, 1, 3);
        place(7, 2, 0);
        place(8, 2, 3);
        for (int i = 9; i <= 12; ++i)
            place(i, 3, i - 9);
        break;
    case 20:
        place(0, 0, 0, 3, 3);
        place(1, 0, 3, 3, 3);
        for (int i = 2; i < 20; ++i)
            place(i, 3 + (i - 2) / 6, (i - 2) % 6);
        break;
    default: {
        const int columns = qMax(1, int(std::sqrt(double(n))));
        for (int i = 0; i < n; ++i)
            place(i, i / columns, i % columns);
        break;
    }
    }
}

void CVideoWindow::layoutWnds(bool install)
{
    const bool wasVisible = !isHidden(); // not yet shown is not hidden
    hide();
    delete m_layout;
    m_layout = new QGridLayout;
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    const int n = m_showCount;
    placeCells(n);
    for (int i = 0; i < cellCount(); ++i)
        m_cells.at(i)->setVisible(i < n);
    if (install)
        setLayout(m_layout);
    if (wasVisible)
        show();
}

void CVideoWindow::changeShowMode(void *wnd)
{
    if (m_showMode == ShowSingle)
        return;
    const bool wasVisible = !isHidden(); // not yet shown is not hidden
    hide();
    if (m_showMode == ShowAll) {
        for (CVideoWidget *cell : std::as_const(m_cells))
            cell->setVisible(cell->handle() == wnd);
        m_showMode = ShowMaximised;
    } else {
        for (int i = 0; i < cellCount(); ++i)
            m_cells.at(i)->setVisible(i < m_showCount);
        m_showMode = ShowAll;
    }
    if (wasVisible)
        show();
}
