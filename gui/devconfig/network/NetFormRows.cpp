#include "NetFormRows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

namespace NetFormRows {

QGridLayout *grid(QWidget *page)
{
    auto *made = new QGridLayout(page);
    made->setObjectName(QStringLiteral("gridLayout"));
    made->setContentsMargins(40, 40, 9, 9);
    made->setVerticalSpacing(15);
    return made;
}

QLabel *caption(QWidget *page, const char *name, const QString &text)
{
    auto *made = new QLabel(text, page);
    made->setObjectName(QLatin1String(name));
    return made;
}

QLineEdit *field(QWidget *page, const char *name, bool contextMenu)
{
    auto *made = new QLineEdit(page);
    made->setObjectName(QLatin1String(name));
    made->setMaximumWidth(kFieldWidth);
    if (!contextMenu)
        made->setContextMenuPolicy(Qt::NoContextMenu);
    return made;
}

QLineEdit *addRow(QGridLayout *grid, int row, const char *captionName, const QString &caption,
                  const char *fieldName, int fieldColumn)
{
    QWidget *page = grid->parentWidget();
    QLineEdit *made = field(page, fieldName);
    lay(grid, {{NetFormRows::caption(page, captionName, caption), made}}, row, fieldColumn);
    return made;
}

void lay(QGridLayout *grid, const QList<QPair<QWidget *, QWidget *>> &rows, int firstRow, int fieldColumn)
{
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(rows[i].first, firstRow + i, 0);
        grid->addWidget(rows[i].second, firstRow + i, fieldColumn);
    }
}

void pushTopLeft(QGridLayout *grid, int row, int column, int lastRow)
{
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), row, column);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), lastRow + 1, 0);
}

} // namespace NetFormRows
