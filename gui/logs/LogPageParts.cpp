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

// At least 100 x 35, and wide enough for its text ("Previous Page" needs
// more than 100 pixels with the skin's padding).
QToolButton *pagingButton(QWidget *parent, const QString &text)
{
    const QSize least(100, 35);
    QToolButton *button = toolButton(parent, text, QStringLiteral("EnableToolButton"), least);
    button->setMinimumSize(least);
    button->setMaximumSize(QWIDGETSIZE_MAX, least.height());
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

// A write the disk refuses (full, over quota) leaves the file as it was
// before, so the folder holds no cut-off export. The size is compared after
// the flush: a short write can pass the file device's own checks.
bool appendExport(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + '\n';
    bytes += '\n';
    QFile file(path);
    const bool existed = file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const qint64 sizeBefore = file.size();
    const bool written =
        file.write(bytes) == bytes.size() && file.flush() && file.size() == sizeBefore + bytes.size();
    if (written || existed) {
        if (!written)
            file.resize(sizeBefore);
        return written;
    }
    file.close();
    QFile::remove(path);
    return false;
}

} // namespace LogPageParts
