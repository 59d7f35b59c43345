#include "FreezeTableWidget.h"

#include <QHeaderView>
#include <QScrollBar>

FreezeTableWidget::FreezeTableWidget(QWidget *parent) : QTableView(parent)
{
}

void FreezeTableWidget::setFreezeModel(QAbstractItemModel *model, bool follow)
{
    setModel(model);
    if (!m_frozenView)
        m_frozenView = new QTableView(this);
    m_frozenView->setModel(model);

    m_frozenView->setFocusPolicy(Qt::NoFocus);
    m_frozenView->verticalHeader()->hide();
    m_frozenView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozenView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_frozenView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_frozenView->setObjectName("TableFrozen");
    m_frozenView->setSelectionModel(selectionModel());
    for (int column = 1; column < model->columnCount(); ++column)
        m_frozenView->setColumnHidden(column, true);
    m_frozenView->setColumnWidth(0, columnWidth(0));
    m_frozenView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozenView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozenView->show();
    viewport()->stackUnder(m_frozenView);

    verticalScrollBar()->setObjectName("VerticalScrollBar");
    horizontalScrollBar()->setObjectName("HorizontalScrollBar");
    updateFrozenTableGeometry();

    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    m_frozenView->setVerticalScrollMode(ScrollPerPixel);

    if (!follow)
        return;
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &FreezeTableWidget::updateSectionWidth);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, &FreezeTableWidget::updateSectionHeight);
    connect(m_frozenView->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozenView->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // Sorting follows a click on any column header of the table.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, m_frozenView,
            [this](int column) { m_frozenView->sortByColumn(column, horizontalHeader()->sortIndicatorOrder()); });
    connect(model, &QAbstractItemModel::rowsInserted, this, &FreezeTableWidget::updateRowHeight);
}

void FreezeTableWidget::updateSectionWidth(int logicalIndex, int, int newSize)
{
    if (!m_frozenView || logicalIndex != 0)
        return;
    m_frozenView->setColumnWidth(0, newSize);
    updateFrozenTableGeometry();
}

void FreezeTableWidget::updateSectionHeight(int logicalIndex, int, int newSize)
{
    if (m_frozenView)
        m_frozenView->setRowHeight(logicalIndex, newSize);
}

void FreezeTableWidget::updateRowHeight(const QModelIndex &, int, int)
{
    updateFrozenTableGeometry();
}

void FreezeTableWidget::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    updateFrozenTableGeometry();
}

void FreezeTableWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateFrozenTableGeometry();
}

void FreezeTableWidget::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (index.column() > 0)
        QTableView::scrollTo(index, hint);
}

QModelIndex FreezeTableWidget::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    if (!m_frozenView)
        return current;
    const int frozenWidth = m_frozenView->columnWidth(0);
    if (cursorAction == MoveLeft && current.column() > 0 && visualRect(current).topLeft().x() < frozenWidth) {
        const int newValue = horizontalScrollBar()->value() + visualRect(current).topLeft().x() - frozenWidth;
        horizontalScrollBar()->setValue(newValue);
    }
    return current;
}

void FreezeTableWidget::updateFrozenTableGeometry()
{
    if (!m_frozenView || !model())
        return;
    m_frozenView->move(0, 0);
    for (int row = 0; row < model()->rowCount(); ++row)
        m_frozenView->setRowHeight(row, rowHeight(row));
    m_frozenView->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                              viewport()->height() + horizontalHeader()->height());
}
