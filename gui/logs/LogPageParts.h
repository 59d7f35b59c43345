#pragma once

#include "TavrinTypes.h"

#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTime>

class QDateTimeEdit;
class QHBoxLayout;
class QStandardItemModel;
class QTableView;
class QToolButton;
class QWidget;

// What the client and device log pages build and write alike: their buttons,
// date-time editors and result table, and the lines of their export files.
namespace LogPageParts {

// Which page a log query asks for.
constexpr int FirstPage = 0;
constexpr int PreviousPage = 1;
constexpr int NextPage = 2;

QToolButton *toolButton(QWidget *parent, const QString &text, const QString &objectName, QSize size);
// Today at the given time, with a calendar pop-up and no context menu.
QDateTimeEdit *dateTimeEdit(QWidget *parent, const QTime &time);
// Read-only table of whole-row single selection; the last column stretches.
void setUpTable(QTableView *table, QStandardItemModel *model, const QStringList &headers,
                const QList<int> &widths);
// A previous or next page button, off until a search finds more pages.
QToolButton *pagingButton(QWidget *parent, const QString &text);
// The previous and next page buttons, centred in a row of their own.
QHBoxLayout *pagingRow(QWidget *parent, QWidget *previous, QWidget *next);
// Appends one row of cells centred both ways.
void appendRow(QStandardItemModel *model, const QStringList &cells);
QStringList rowTexts(const QStandardItemModel *model, int row);

// The record's date and time as "yyyy-MM-dd hh:mm:ss", as the record holds them.
QString timeText(const Tavrin_LogInfo &record);
QString recordText(const char *field, int size);

// "label:value<tab>" for each pair, the pairs separated by one blank.
QString exportLine(const QList<QPair<QString, QString>> &pairs);
// The file in the per-user log export folder.
QString exportFilePath(const QString &fileName);
// Appends the lines and one empty line; false when the file cannot be
// opened or written whole (the file is then left as it was).
bool appendExport(const QString &path, const QStringList &lines);

} // namespace LogPageParts
