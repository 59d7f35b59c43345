#include "CChoiceGroupdlg.h"

#include "DeviceGroupList.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {
QToolButton *addFixedSizeButton(QWidget *parent, QHBoxLayout *row, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("CommonToolButton"));
    button->setText(text);
    button->setFixedSize(100, 35);
    row->addWidget(button);
    return button;
}
} // namespace

CChoiceGroupdlg::CChoiceGroupdlg(QWidget *parent) : CBoxDialog(QStringLiteral("CChoiceGroupDlg"), parent)
{
    setFixedSize(400, 200);
    setWindowTitle(tr("Choice Group"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 30, 20, 10);
    auto *choiceRow = new QHBoxLayout;
    choiceRow->setContentsMargins(30, 30, 30, 30);
    m_label = new QLabel(tr("GroupName:"), this);
    m_label->setFixedSize(80, 30);
    m_groups = new QComboBox(this);
    m_groups->setFixedSize(150, 30);
    choiceRow->addWidget(m_label);
    choiceRow->addWidget(m_groups);
    layout->addLayout(choiceRow);
    auto *buttonRow = new QHBoxLayout;
    connect(addFixedSizeButton(this, buttonRow, tr("Save")), &QToolButton::clicked, this, &CChoiceGroupdlg::onSave);
    connect(addFixedSizeButton(this, buttonRow, tr("Cancel")), &QToolButton::clicked, this, &QWidget::close);
    layout->addLayout(buttonRow);
}

void CChoiceGroupdlg::initGroups()
{
    DeviceGroupList::fill(m_groups, "CModelManager");
}

void CChoiceGroupdlg::onSave()
{
    emit choiceGroupInfo(m_groups->currentData().toLongLong());
    accept();
}
