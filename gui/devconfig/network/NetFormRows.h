#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// The form of a network page: a grid of caption and field rows at the top
// left, with the pages' common margins, spacing and field width, each
// widget named for the skin and the tests.
namespace NetFormRows {

constexpr int kFieldWidth = 150;

// The page's grid, named "gridLayout".
QGridLayout *grid(QWidget *page);
QLabel *caption(QWidget *page, const char *name, const QString &text);
// A line edit at most kFieldWidth wide; without a context menu when asked.
QLineEdit *field(QWidget *page, const char *name, bool contextMenu = true);
// A caption and a field made and laid in row of the grid: the caption in
// column 0, the field in fieldColumn.
QLineEdit *addRow(QGridLayout *grid, int row, const char *captionName, const QString &caption,
                  const char *fieldName, int fieldColumn = 1);
// One row per pair from firstRow on: the caption in column 0, the field in
// fieldColumn.
void lay(QGridLayout *grid, const QList<QPair<QWidget *, QWidget *>> &rows, int firstRow, int fieldColumn = 1);
// A spacer right of row, keeping the rows left, and one below lastRow,
// keeping them at the top.
void pushTopLeft(QGridLayout *grid, int row, int column, int lastRow);

} // namespace NetFormRows
