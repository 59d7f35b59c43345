#include "CUserManagerAddUser.h"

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

QLineEdit *fixedEdit(QWidget *parent, const char *name, int maxLength, bool password)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedSize(120, 25);
    edit->setMaxLength(maxLength);
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

CUserManagerAddUser::CUserManagerAddUser(QWidget *parent) : CBoxDialog(QStringLiteral("CUserManagerAddUser"), parent)
{
    setWindowTitle(QStringLiteral("CUserManagerAddUser"));
    resize(630, 679);
    createWidgets();
    createLayout();
    checkBoxSelectAll->setChecked(false);
    checkBoxSharable->setChecked(true);
    AccountDialogs::setUpAuthorityView(tableViewRight, authorityModel);
    toolButtonOK->setObjectName(QStringLiteral("NormalControlButton"));
    toolButtonCancel->setObjectName(QStringLiteral("NormalControlButton"));
    connect(toolButtonOK, &QToolButton::clicked, this, &CUserManagerAddUser::onbtnOK);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CUserManagerAddUser::onbtnCancel);
    connect(checkBoxSelectAll, &QCheckBox::stateChanged, this, &CUserManagerAddUser::onIsSelectAll);
    connect(comboBoxGroup, &QComboBox::currentIndexChanged, this, &CUserManagerAddUser::onGroupNameChanged);
    AccountDialogs::centreOnDesktop(this);
}

void CUserManagerAddUser::createWidgets()
{
    lineEditUserName = fixedEdit(this, "lineEditUserName", 15, false);
    lineEditUserPassword = fixedEdit(this, "lineEditUserPassword", 16, true);
    lineEditConfirmPassword = fixedEdit(this, "lineEditConfirmPassword", 16, true);
    lineEditDescribe = fixedEdit(this, "lineEditDescribe", 25, false);
    checkBoxSharable = new QCheckBox(tr("Sharable"), this);
    checkBoxSharable->setObjectName(QStringLiteral("checkBoxSharable"));
    checkBoxSharable->setFixedSize(140, 25);
    comboBoxGroup = new QComboBox(this);
    comboBoxGroup->setObjectName(QStringLiteral("comboBoxGroup"));
    comboBoxGroup->setFixedSize(120, 25);
    checkBoxSelectAll = new QCheckBox(tr("SelectAll"), this);
    checkBoxSelectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
    checkBoxSelectAll->setFixedSize(140, 25);
    tableViewRight = new QTableView(this);
    tableViewRight->setObjectName(QStringLiteral("tableViewRight"));
    authorityModel = new QStandardItemModel(this);
    toolButtonOK = AccountDialogs::button(this, "toolButtonOK", tr("OK"));
    toolButtonCancel = AccountDialogs::button(this, "toolButtonCancel", tr("Cancel"));
}

void CUserManagerAddUser::createLayout()
{
    auto *fields = new QGridLayout;
    fields->setObjectName(QStringLiteral("gridLayout_2"));
    fields->setSpacing(6);
    fields->addWidget(AccountDialogs::fixedLabel(this, "labelUserName", tr("UserName"), 140), 0, 0);
    fields->addWidget(lineEditUserName, 0, 1);
    fields->addWidget(checkBoxSharable, 0, 2);
    fields->addWidget(AccountDialogs::fixedLabel(this, "labelUserPassword", tr("User Password"), 140), 1, 0);
    fields->addWidget(lineEditUserPassword, 1, 1);
    fields->addWidget(AccountDialogs::fixedLabel(this, "labelConfirmPassword", tr("Confirm Password"), 140), 1, 2);
    fields->addWidget(lineEditConfirmPassword, 1, 3);
    fields->addWidget(AccountDialogs::fixedLabel(this, "labelDescribe", tr("Memo"), 140), 2, 0);
    fields->addWidget(lineEditDescribe, 2, 1);
    fields->addWidget(AccountDialogs::fixedLabel(this, "labelGroup", tr("Group"), 140), 3, 0);
    fields->addWidget(comboBoxGroup, 3, 1);
    fields->addWidget(checkBoxSelectAll, 4, 0);
    QGridLayout *buttons = AccountDialogs::centredButtonRow(toolButtonOK, toolButtonCancel, "gridLayout");
    QGridLayout *main = AccountDialogs::fieldsOverTable(this, "gridLayout_3", fields, tableViewRight);
    main->setContentsMargins(40, 60, 40, 40);
    main->addLayout(buttons, 2, 0, 1, 2);
}

int CUserManagerAddUser::initDialogData(long device, int channel, int command, const char *record,
                                        const AuthorityNameTable *names)
{
    if (!record)
        return 0;
    m_request = QByteArray(A::kUserSize, '\0');
    m_record = QByteArray(record, A::kManageSize);
    m_device = device;
    m_channel = channel;
    m_command = command;
    checkBoxSelectAll->setChecked(false);
    checkBoxSharable->setChecked(true);
    m_names = names ? *names : AuthorityNameTable();
    fillGroupCombo();
    return 1;
}

void CUserManagerAddUser::fillGroupCombo()
{
    for (QLineEdit *edit : {lineEditUserName, lineEditUserPassword, lineEditConfirmPassword, lineEditDescribe})
        edit->clear();
    comboBoxGroup->clear();
    authorityModel->removeRows(0, authorityModel->rowCount());
    const AccountRecordView view(m_record);
    for (int g = 0; g < view.groupCount(); ++g)
        comboBoxGroup->addItem(view.groupName(g), view.groupName(g));
    comboBoxGroup->setCurrentIndex(comboBoxGroup->count() > 0 ? 0 : -1);
}

// The rows are the group's authorities, each ticked when the device knows it.
void CUserManagerAddUser::onGroupNameChanged(int index)
{
    if (index < 0)
        return;
    authorityModel->removeRows(0, authorityModel->rowCount());
    const AccountRecordView view(m_record);
    QStringList known;
    for (int k = 0; k < view.authorityCount(); ++k)
        known << view.authority(k);
    for (int i = 0; i < view.groupAuthorityCount(index); ++i) {
        const QString key = view.groupAuthority(index, i);
        AccountDialogs::appendAuthorityRow(authorityModel, key, m_names);
        if (known.contains(key))
            authorityModel->item(i, 0)->setCheckState(Qt::Checked);
    }
}

void CUserManagerAddUser::onIsSelectAll(int state)
{
    AccountDialogs::setAllChecked(authorityModel, state == Qt::Unchecked ? Qt::Unchecked : Qt::Checked);
}

bool CUserManagerAddUser::checkUserName(const QString &name)
{
    if (AccountDialogs::isValidName(name))
        return true;
    FancyMessageBox::showMessage(
        tr("User name can not contain .[ ] %\\ can not begin with &, also can not be empty"));
    return false;
}

void CUserManagerAddUser::onbtnOK()
{
    if (!checkUserName(lineEditUserName->text()))
        return;
    if (lineEditUserPassword->text() != lineEditConfirmPassword->text()) {
        FancyMessageBox::showMessage(tr("The Password is not the same with the Confirm Password !"));
        return;
    }
    m_request.fill('\0');
    AccountRequest::setText(m_request, A::kUserMemo, lineEditDescribe->text());
    AccountRequest::setText(m_request, A::kUserName, lineEditUserName->text());
    AccountRequest::setText(m_request, A::kUserGroupName, comboBoxGroup->currentData().toString());
    m_request[A::kUserSharable] = checkBoxSharable->isChecked() ? 1 : 0;
    int count = 0;
    for (int row = 0; row < authorityModel->rowCount(); ++row)
        if (AccountDialogs::isChecked(authorityModel, row))
            AccountRequest::setText(m_request, A::kUserAuthorities + A::kTextSize * count++,
                                    authorityModel->item(row, 0)->data(Qt::UserRole).toString());
    AccountRequest::setInt(m_request, A::kUserAuthorityCount, count);
    if (count == 0) {
        FancyMessageBox::showMessage(tr("Empty Authority"));
        return;
    }
    AccountRequest::setText(m_request, A::kUserPassword, lineEditUserPassword->text());
    AccountDialogs::send(m_device, m_channel, kCommand, m_request);
    // The library holds its own copy now; the password stays nowhere else.
    AccountRequest::clearField(m_request, A::kUserPassword);
}

void CUserManagerAddUser::onbtnCancel()
{
    close();
}

void CUserManagerAddUser::onUpdateAddUserResult(int result)
{
    FancyMessageBox::showMessage(AccountDialogs::resultText(result, tr("Add User Success!"), tr("Add User Failed!")));
    if (result > 0)
        accept();
}
