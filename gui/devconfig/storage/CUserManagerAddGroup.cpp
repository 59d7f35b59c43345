#include "CUserManagerAddGroup.h"

#include "AccountDialogSupport.h"
#include "AccountRecordView.h"
#include "FancyMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace A = AccountRecord;

namespace {

constexpr int kNameLimit = 15;
constexpr int kMemoLimit = 25;

} // namespace

CUserManagerAddGroup::CUserManagerAddGroup(QWidget *parent) : CBoxDialog(QStringLiteral("CUserManagerAddGroup"), parent)
{
    resize(522, 647);
    createWidgets();
    createLayout();
    AccountDialogs::setUpAuthorityView(tableViewRight, authorityModel);
    toolButtonOK->setObjectName(QStringLiteral("NormalControlButton"));
    toolButtonCancel->setObjectName(QStringLiteral("NormalControlButton"));
    connect(toolButtonOK, &QToolButton::clicked, this, &CUserManagerAddGroup::onbtnOK);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CUserManagerAddGroup::onbtnCancel);
    connect(checkBoxSelectAll, &QCheckBox::stateChanged, this, &CUserManagerAddGroup::onIsSelectAll);
    connect(comboBoxGroupName, &QComboBox::currentIndexChanged, this, &CUserManagerAddGroup::onGroupNameChanged);
    AccountDialogs::centreOnDesktop(this);
}

void CUserManagerAddGroup::createWidgets()
{
    labelGroupName = AccountDialogs::fixedLabel(this, "labelGroupName", tr("GroupName"), 120);
    comboBoxGroupName = new QComboBox(this);
    comboBoxGroupName->setObjectName(QStringLiteral("comboBoxGroupName"));
    comboBoxGroupName->setFixedWidth(110);
    comboBoxGroupName->setMinimumHeight(25);
    lineEditGroup = new QLineEdit(this);
    lineEditGroup->setObjectName(QStringLiteral("lineEditGroup"));
    lineEditGroup->setFixedSize(110, 25);
    lineEditGroup->setMaxLength(kNameLimit);
    lineEditDescribe = new QLineEdit(this);
    lineEditDescribe->setObjectName(QStringLiteral("lineEditDescribe"));
    lineEditDescribe->setFixedSize(170, 25);
    lineEditDescribe->setMaxLength(kMemoLimit);
    checkBoxSelectAll = new QCheckBox(tr("SelectAll"), this);
    checkBoxSelectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
    checkBoxSelectAll->setFixedSize(120, 25);
    tableViewRight = new QTableView(this);
    tableViewRight->setObjectName(QStringLiteral("tableViewRight"));
    authorityModel = new QStandardItemModel(this);
    toolButtonOK = AccountDialogs::button(this, "toolButtonOK", tr("OK"));
    toolButtonCancel = AccountDialogs::button(this, "toolButtonCancel", tr("Cancel"));
}

void CUserManagerAddGroup::createLayout()
{
    auto *fields = new QGridLayout;
    fields->setObjectName(QStringLiteral("gridLayout"));
    fields->setSpacing(6);
    fields->addWidget(labelGroupName, 0, 0);
    fields->addWidget(comboBoxGroupName, 0, 1);
    fields->addWidget(AccountDialogs::fixedLabel(this, "labelGroup", tr("Group"), 120), 1, 0);
    fields->addWidget(lineEditGroup, 1, 1);
    fields->addWidget(AccountDialogs::fixedLabel(this, "labelDescribe", tr("Memo"), 120), 2, 0);
    fields->addWidget(lineEditDescribe, 2, 1);
    fields->addItem(new QSpacerItem(279, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    fields->addWidget(checkBoxSelectAll, 3, 0);
    QGridLayout *buttons = AccountDialogs::centredButtonRow(toolButtonOK, toolButtonCancel, "gridLayout_2");
    auto *main = new QGridLayout(this);
    main->setObjectName(QStringLiteral("gridLayout_3"));
    main->setSpacing(10);
    main->setContentsMargins(40, 60, 40, 40);
    main->addLayout(fields, 0, 0);
    main->addWidget(tableViewRight, 1, 0);
    main->addLayout(buttons, 2, 0);
}

int CUserManagerAddGroup::initDialogData(long device, int channel, int command, const char *record,
                                         const AuthorityNameTable *names)
{
    if (!record)
        return 0;
    m_device = device;
    m_channel = channel;
    m_command = command;
    m_request = QByteArray(modifying() ? A::kModifyGroupSize : A::kGroupSize, '\0');
    m_record = QByteArray(record, A::kManageSize);
    m_names = names ? *names : AuthorityNameTable();
    checkBoxSelectAll->setChecked(false);
    const QSignalBlocker quiet(comboBoxGroupName);
    comboBoxGroupName->clear();
    labelGroupName->setVisible(modifying());
    comboBoxGroupName->setVisible(modifying());
    if (modifying()) {
        const AccountRecordView view(m_record);
        for (int g = 0; g < view.groupCount(); ++g)
            comboBoxGroupName->addItem(view.groupName(g), view.groupName(g));
        comboBoxGroupName->setCurrentIndex(0);
    }
    rebuildAuthorityTable();
    onGroupNameChanged(0);
    return 1;
}

void CUserManagerAddGroup::rebuildAuthorityTable()
{
    authorityModel->removeRows(0, authorityModel->rowCount());
    const AccountRecordView view(m_record);
    for (int k = 0; k < view.authorityCount(); ++k)
        AccountDialogs::appendAuthorityRow(authorityModel, view.authority(k), m_names);
}

// Modify mode shows the group's name, memo and grants; add mode starts
// empty with every authority ticked.
void CUserManagerAddGroup::onGroupNameChanged(int index)
{
    if (index < 0)
        return;
    if (!modifying()) {
        lineEditGroup->setMaxLength(kNameLimit);
        lineEditDescribe->setMaxLength(kMemoLimit);
        lineEditGroup->clear();
        lineEditDescribe->clear();
        AccountDialogs::setAllChecked(authorityModel, Qt::Checked);
        return;
    }
    const AccountRecordView view(m_record);
    AccountDialogs::showStoredText(lineEditGroup, view.groupName(index), kNameLimit);
    AccountDialogs::showStoredText(lineEditDescribe, view.groupMemo(index), kMemoLimit);
    AccountDialogs::setAllChecked(authorityModel, Qt::Unchecked);
    for (int k = 0; k < authorityModel->rowCount(); ++k)
        for (int i = 0; i < view.groupAuthorityCount(index); ++i)
            if (view.authority(k) == view.groupAuthority(index, i))
                authorityModel->item(k, 0)->setCheckState(Qt::Checked);
}

void CUserManagerAddGroup::onIsSelectAll(int state)
{
    AccountDialogs::setAllChecked(authorityModel, state == Qt::Unchecked ? Qt::Unchecked : Qt::Checked);
}

int CUserManagerAddGroup::fillGroup(QByteArray &request, int offset) const
{
    const AccountRecordView view(m_record);
    AccountRequest::setText(request, offset + A::kGroupMemo, lineEditDescribe->text());
    AccountRequest::setText(request, offset + A::kGroupName, lineEditGroup->text());
    int count = 0;
    for (int k = 0; k < authorityModel->rowCount(); ++k)
        if (AccountDialogs::isChecked(authorityModel, k))
            AccountRequest::setText(request, offset + A::kGroupAuthorities + A::kTextSize * count++, view.authority(k));
    AccountRequest::setInt(request, offset + A::kGroupAuthorityCount, count);
    return count;
}

void CUserManagerAddGroup::onbtnOK()
{
    if (!AccountDialogs::isValidName(lineEditGroup->text())) {
        FancyMessageBox::showMessage(
            tr("Group name can not contain .[ ] %\\ can not begin with &, also can not be empty"));
        return;
    }
    m_request.fill('\0');
    const int offset = modifying() ? A::kChangedRecord : 0;
    if (modifying())
        AccountRequest::setText(m_request, A::kOldName, comboBoxGroupName->currentData().toString());
    if (fillGroup(m_request, offset) == 0) {
        FancyMessageBox::showMessage(tr("Empty Authority"));
        return;
    }
    AccountDialogs::send(m_device, m_channel, modifying() ? kModifyCommand : kAddCommand, m_request);
}

void CUserManagerAddGroup::onbtnCancel()
{
    close();
}

void CUserManagerAddGroup::showResult(int result, const QString &success, const QString &failure)
{
    FancyMessageBox::showMessage(AccountDialogs::resultText(result, success, failure));
    if (result > 0)
        accept();
}

void CUserManagerAddGroup::onUpdateAddGroupResult(int result)
{
    showResult(result, tr("Add Group Success!"), tr("Add Group Failed!"));
}

void CUserManagerAddGroup::onUpdateModifyGroupResult(int result)
{
    showResult(result, tr("Modify Group Success!"), tr("Modify Group Failed!"));
}
