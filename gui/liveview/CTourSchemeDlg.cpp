#include "CTourSchemeDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

CTourSchemeDlg::CTourSchemeDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CTourSchemeDlg"));
    setWindowTitle(QStringLiteral("CTourSchemeDlg"));
    resize(362, 283);
    auto *form = new QWidget(this);
    form->setObjectName(QStringLiteral("widget"));
    form->setGeometry(20, 20, 318, 249);
    auto *grid = new QGridLayout(form);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(0, 0, 0, 0);

    auto *nameLabel = new QLabel(tr("Plan name:"), form);
    nameLabel->setObjectName(QStringLiteral("lbPlanName"));
    grid->addWidget(nameLabel, 0, 0);
    auto *name = new QLineEdit(form);
    name->setObjectName(QStringLiteral("lePlanName"));
    grid->addWidget(name, 0, 1, 1, 3);
    auto *descriptionLabel = new QLabel(tr("Description:"), form);
    descriptionLabel->setObjectName(QStringLiteral("lbDescription"));
    grid->addWidget(descriptionLabel, 1, 0);
    auto *description = new QTextEdit(form);
    description->setObjectName(QStringLiteral("teDescription"));
    grid->addWidget(description, 1, 1, 2, 3);
    grid->addItem(new QSpacerItem(20, 168, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    grid->addItem(new QSpacerItem(68, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 1);
    auto *ok = new QPushButton(tr("OK"), form);
    ok->setObjectName(QStringLiteral("btnOK"));
    grid->addWidget(ok, 3, 2);
    auto *cancel = new QPushButton(tr("Cancel"), form);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    grid->addWidget(cancel, 3, 3);
    connect(ok, &QPushButton::clicked, this, &CTourSchemeDlg::onOKBtnClicked);
    connect(cancel, &QPushButton::clicked, this, &CTourSchemeDlg::reject);
}

void CTourSchemeDlg::onOKBtnClicked()
{
    accept();
}
