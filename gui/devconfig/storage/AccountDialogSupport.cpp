#include "AccountDialogSupport.h"

#include "AuthorityNameTable.h"
#include "CDeviceConfigTransport.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

namespace AccountDialogs {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("AccountDialogs", text);
}

QStandardItem *centredItem(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    return item;
}

} // namespace

bool isValidName(const QString &name)
{
    const QByteArray bytes = name.trimmed().toLocal8Bit();
    if (bytes.isEmpty() || bytes.startsWith('&'))
        return false;
    for (char forbidden : {'.', '[', ']', '%', '"', '\\'})
        if (bytes.contains(forbidden))
            return false;
    return true;
}

QString resultText(int result, const QString &success, const QString &failure)
{
    if (result > 0)
        return success;
    switch (result) {
    case kUnknownError: return tr("Unknown Error!");
    case kUserExists: return tr("The User is Existing!");
    case kGroupExists: return tr("This Group is Existing!");
    case kNoSuchUser: return tr("The User is not Existing!");
    case kWrongPassword: return tr("The Password is Error!");
    case kUserReserved: return tr("The User is Reserved!");
    default: return failure;
    }
}

void setUpAuthorityView(QTableView *view, QStandardItemModel *model)
{
    model->setHorizontalHeaderLabels({tr("No."), tr("Authority")});
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setSortIndicatorShown(true);
    view->setColumnWidth(0, 70);
    view->setColumnWidth(1, 300);
    view->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    view->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
}

void appendAuthorityRow(QStandardItemModel *model, const QString &key, const AuthorityNameTable &names)
{
    QStandardItem *number = centredItem(QString::number(model->rowCount() + 1));
    number->setCheckable(true);
    number->setCheckState(Qt::Unchecked);
    number->setData(key, Qt::UserRole);
    model->appendRow({number, centredItem(names.caption(key))});
}

void setAllChecked(QStandardItemModel *model, Qt::CheckState state)
{
    for (int row = 0; row < model->rowCount(); ++row)
        model->item(row, 0)->setCheckState(state);
}

bool isChecked(const QStandardItemModel *model, int row)
{
    const QStandardItem *item = model->item(row, 0);
    return item && item->checkState() == Qt::Checked;
}

void showStoredText(QLineEdit *edit, const QString &text, int limit)
{
    edit->setMaxLength(std::max(limit, int(text.size())));
    edit->setText(text);
}

QToolButton *button(QWidget *parent, const char *objectName, const QString &text, int width, int height)
{
    auto *made = new QToolButton(parent);
    made->setObjectName(QLatin1String(objectName));
    made->setText(text);
    made->setFixedSize(width, height);
    return made;
}

void centreOnDesktop(QWidget *dialog)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->availableGeometry();
    dialog->move(desktop.x() + (desktop.width() - dialog->width()) / 2,
                 desktop.y() + (desktop.height() - dialog->height()) / 2);
}

QLabel *fixedLabel(QWidget *parent, const char *objectName, const QString &text, int width)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    label->setFixedSize(width, 25);
    return label;
}

QGridLayout *fieldsOverTable(QWidget *holder, const char *objectName, QGridLayout *fields, QTableView *table)
{
    auto *grid = new QGridLayout(holder);
    grid->setObjectName(QLatin1String(objectName));
    grid->setSpacing(10);
    grid->addLayout(fields, 0, 0);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    grid->addWidget(table, 1, 0, 1, 2);
    return grid;
}

QGridLayout *centredButtonRow(QToolButton *ok, QToolButton *cancel, const char *objectName)
{
    auto *buttons = new QGridLayout;
    buttons->setObjectName(QLatin1String(objectName));
    buttons->setSpacing(6);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    buttons->addWidget(ok, 0, 1);
    buttons->addWidget(cancel, 0, 2);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    return buttons;
}

int send(long device, int channel, int command, const QByteArray &request)
{
    return CDeviceConfigTransport::instance()->setDeviceConfig(device, channel, command, request.constData(),
                                                               int(request.size()));
}

} // namespace AccountDialogs
