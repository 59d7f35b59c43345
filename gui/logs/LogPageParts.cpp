#include "LogPageParts.h"

#include "CMainIni.h"
#include "TextField.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextStream>
#include <QToolButton>

namespace LogPageParts {

namespace {
const int kEditorWidth = 220;
} // namespace

QToolButton *toolButton(QWidget *parent, const QString &text, const QString &objectName, QSize size)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(text);
    button->setFixedSize(size);
    return button;
}

QDateTimeEdit *dateTimeEdit(QWidget *parent, const QTime &time)
{
    auto *edit = new QDateTimeEdit(QDateTime(QDate::currentDate(), time), parent);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    edit->setCalendarPopup(true);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setFixedWidth(kEditorWidth);
    return edit;
}

void setUpTable(QTableView *table, QStandardItemModel *model, const QStringList &headers,
                const QList<int> &widths)
{
    model->setColumnCount(int(headers.size()));
    model->setHorizontalHeaderLabels(headers);
    table->setModel(model);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    for (int column = 0; column < widths.size(); ++column)
        table->setColumnWidth(column, widths.at(column));
}

QToolButton *pagingButton(QWidget *parent, const QString &text)
{
    QToolButton *button = toolButton(parent, text, QStringLiteral("EnableToolButton"), QSize(100, 35));
    button->setEnabled(false);
    return button;
}

QHBoxLayout *pagingRow(QWidget *parent, QWidget *previous, QWidget *next)
{
    auto *row = new QHBoxLayout;
    auto *left = new QWidget(parent);
    auto *right = new QWidget(parent);
    left->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    right->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(left);
    row->addWidget(previous);
    row->addWidget(next);
    row->addWidget(right);
    return row;
}

void appendRow(QStandardItemModel *model, const QStringList &cells)
{
    QList<QStandardItem *> items;
    for (const QString &text : cells) {
        auto *item = new QStandardItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        items << item;
    }
    model->appendRow(items);
}

QStringList rowTexts(const QStandardItemModel *model, int row)
{
    QStringList texts;
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->index(row, column).data().toString();
    return texts;
}

QString timeText(const Tavrin_LogInfo &record)
{
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", record.year, record.month, record.day, record.hour,
                             record.minute, record.second);
}

QString recordText(const char *field, int size)
{
    return TextField::read(field, size_t(size));
}

QString exportLine(const QList<QPair<QString, QString>> &pairs)
{
    QStringList parts;
    for (const auto &[label, value] : pairs)
        parts << label + QLatin1Char(':') + value + QLatin1Char('\t');
    return parts.join(QLatin1Char(' '));
}

QString exportFilePath(const QString &fileName)
{
    return QDir(CMainIni::getLogExportPath()).filePath(fileName);
}

bool appendExport(const QString &path, const QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (const QString &line : lines)
        out << line << '\n';
    out << '\n';
    out.flush();
    file.close();
    return true;
}

} // namespace LogPageParts
