#include "CMyCloudWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

CMyCloudWidget::CMyCloudWidget(QWidget *parent) : QWidget(parent)
{
    resize(769, 482);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(38, 18, 38, 18);
    const struct {
        const char *label;
        QString caption;
        const char *edit;
    } rows[] = {{"label_3", tr("Server Address"), "lineEditServerAddr"},
                {"label_4", tr("Server Port"), "lineEditServerPort"},
                {"label", tr("UserName"), "lineEditUserName"},
                {"label_2", tr("Password"), "lineEditPassword"}};
    grid->setRowStretch(0, 1);
    int row = 1;
    for (const auto &entry : rows) {
        auto *label = new QLabel(entry.caption, this);
        label->setObjectName(entry.label);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(entry.edit);
        grid->addWidget(label, row, 1);
        grid->addWidget(edit, row, 2);
        ++row;
    }
    findChild<QLineEdit *>(QStringLiteral("lineEditPassword"))->setEchoMode(QLineEdit::Password);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    auto *ok = new QToolButton(this);
    ok->setObjectName(QStringLiteral("toolButtonOK"));
    ok->setText(tr("OK"));
    ok->setMinimumSize(80, 35);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    grid->addLayout(buttons, row, 1, 1, 2);
    grid->setRowStretch(row + 1, 1);
}
