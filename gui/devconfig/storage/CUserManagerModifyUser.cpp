#include "CUserManagerModifyUser.h"

#include "AccountDialogSupport.h"
#include "AccountRecordView.h"
#include "CUserManagerAddUser.h"
#include "FancyMessageBox.h"
#include "FormPlacement.h"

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

constexpr const char *kDefaultUser = "default";
constexpr int kNameLimit = 16;
constexpr int kMemoLimit = 25;

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *made = new QLabel(text, parent);
    made->setObjectName(QLatin1String(name));
    made->setMinimumWidth(120);
    return made;
}

} // namespace

CUserManagerModifyUser::CUserManagerModifyUser(QWidget *parent)
    : CBoxDialog(QStringLiteral("CUserManagerModifyUser"), parent)
{
    setWindowTitle(QStringLiteral("CUserManagerModifyUser"));
    resize(590, 677);
    createWidgets();
    createLayout();
    checkBoxSharable->setChecked(true);
    AccountDialogs::setUpAuthorityView(tableViewRight, authorityModel);
    toolButtonModify->setObjectName(QStringLiteral("NormalControlButton"));
    toolButtonCancel->setObjectName(QStringLiteral("NormalControlButton"));
    // Placed once they have the skin's name: the room their texts need
    // depends on the style the name selects.
    placeAtLeast(toolButtonModify, QRect(190, 610, 81, 31));
    placeAtLeast(toolButtonCancel, QRect(290, 610, 81, 31));
    connect(toolButtonModify, &QToolButton::clicked, this, &CUserManagerModifyUser::onbtnOK);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CUserManagerModifyUser::onbtnCancel);
    connect(checkBoxSelectAll, &QCheckBox::stateChanged, this, &CUserManagerModifyUser::onIsSelectAll);
    connect(comboBoxUserName, &QComboBox::currentIndexChanged, this, &CUserManagerModifyUser::onUserNameChanged);
    connect(comboBoxGroup, &QComboBox::currentIndexChanged, this, &CUserManagerModifyUser::onGroupNameChanged);
    AccountDialogs::centreOnDesktop(this);
}

void CUserManagerModifyUser::createWidgets()
{
    layoutWidget = new QWidget(this);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    comboBoxUserName = new QComboBox(layoutWidget);
    comboBoxUserName->setObjectName(QStringLiteral("comboBoxUserName"));
    lineEditUser = new QLineEdit(layoutWidget);
    lineEditUser->setObjectName(QStringLiteral("lineEditUser"));
    lineEditUser->setMaxLength(kNameLimit);
    checkBoxSharable = new QCheckBox(tr("Sharable"), layoutWidget);
    checkBoxSharable->setObjectName(QStringLiteral("checkBoxSharable"));
    checkBoxSharable->setMinimumWidth(120);
    lineEditDescribe = new QLineEdit(layoutWidget);
    lineEditDescribe->setObjectName(QStringLiteral("lineEditDescribe"));
    lineEditDescribe->setMaxLength(kMemoLimit);
    comboBoxGroup = new QComboBox(layoutWidget);
    comboBoxGroup->setObjectName(QStringLiteral("comboBoxGroup"));
    checkBoxSelectAll = new QCheckBox(tr("SelectAll"), layoutWidget);
    checkBoxSelectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
    tableViewRight = new QTableView(layoutWidget);
    tableViewRight->setObjectName(QStringLiteral("tableViewRight"));
    authorityModel = new QStandardItemModel(this);
    toolButtonModify = AccountDialogs::button(this, "toolButtonModify", tr("Modify"), 81, 31);
    toolButtonCancel = AccountDialogs::button(this, "toolButtonCancel", tr("Cancel"), 81, 31);
}

// The holder of the fields and the table sits where the form puts it;
// inside it the layouts place the widgets.
void CUserManagerModifyUser::createLayout()
{
    auto *fields = new QGridLayout;
    fields->setObjectName(QStringLiteral("gridLayout"));
    fields->setSpacing(10);
    fields->addWidget(label(layoutWidget, "labelUserName", tr("UserName")), 0, 0);
    fields->addWidget(comboBoxUserName, 0, 1, 1, 2);
    fields->addWidget(label(layoutWidget, "labelUser", tr("User")), 1, 0);
    fields->addWidget(lineEditUser, 1, 1, 1, 3);
    fields->addWidget(checkBoxSharable, 1, 4);
    fields->addWidget(label(layoutWidget, "labelDescribe", tr("Memo")), 2, 0);
    fields->addWidget(lineEditDescribe, 2, 1, 1, 4);
    fields->addWidget(label(layoutWidget, "labelGroup", tr("Group")), 3, 0);
    fields->addWidget(comboBoxGroup, 3, 1, 2, 2);
    fields->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
    fields->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 3, 2, 2);
    fields->addWidget(checkBoxSelectAll, 5, 0);
    QGridLayout *holder = AccountDialogs::fieldsOverTable(layoutWidget, "gridLayout_2", fields, tableViewRight);
    holder->setContentsMargins(0, 0, 0, 0);
    placeAtLeast(layoutWidget, QRect(50, 70, 491, 521));
}

int CUserManagerModifyUser::initDialogData(long device, int channel, int command, const char *record,
                                           const AuthorityNameTable *names)
{
    if (!record)
        return 0;
    m_request = QByteArray(A::kModifyUserSize, '\0');
    m_record = QByteArray(record, A::kManageSize);
    m_device = device;
    m_channel = channel;
    m_command = command;
    m_hideDefaultUser = channel != -1;
    checkBoxSelectAll->setChecked(false);
    m_names = names ? *names : AuthorityNameTable();
    const QSignalBlocker quiet(comboBoxUserName);
    comboBoxUserName->clear();
    const AccountRecordView view(m_record);
    for (int u = 0; u < view.userCount(); ++u)
        if (!(m_hideDefaultUser && view.userName(u) == QLatin1String(kDefaultUser)))
            comboBoxUserName->addItem(view.userName(u), u);
    comboBoxUserName->setCurrentIndex(comboBoxUserName->count() > 0 ? 0 : -1);
    showUserInfo(0);
    return 1;
}

int CUserManagerModifyUser::selectedUser() const
{
    const QVariant data = comboBoxUserName->currentData();
    return data.isValid() ? data.toInt() : -1;
}

// Without a user to offer (none, or only the left-out "default") the
// fields stay empty and the table has no rows, so Modify sends nothing.
void CUserManagerModifyUser::showUserInfo(int row)
{
    const QVariant data = comboBoxUserName->itemData(row);
    const int user = data.isValid() ? data.toInt() : -1;
    if (user < 0) {
        lineEditUser->clear();
        lineEditDescribe->clear();
        const QSignalBlocker quiet(comboBoxGroup);
        comboBoxGroup->clear();
        authorityModel->removeRows(0, authorityModel->rowCount());
        return;
    }
    const AccountRecordView view(m_record);
    AccountDialogs::showStoredText(lineEditUser, view.userName(user), kNameLimit);
    // The user's own flag: ticking it at every opening would make each
    // modified user sharable.
    checkBoxSharable->setChecked(view.userSharable(user) != 0);
    AccountDialogs::showStoredText(lineEditDescribe, view.userMemo(user), kMemoLimit);
    int selected = 0;
    {
        const QSignalBlocker quiet(comboBoxGroup);
        comboBoxGroup->clear();
        for (int g = 0; g < view.groupCount(); ++g) {
            comboBoxGroup->addItem(view.groupName(g), view.groupName(g));
            if (view.groupName(g) == view.userGroup(user))
                selected = g;
        }
        comboBoxGroup->setCurrentIndex(comboBoxGroup->count() > 0 ? selected : -1);
    }
    onGroupNameChanged(comboBoxGroup->currentIndex());
}

void CUserManagerModifyUser::onUserNameChanged(int index)
{
    if (index >= 0)
        showUserInfo(index);
}

// The group's authorities, each ticked when the user already holds it.
void CUserManagerModifyUser::onGroupNameChanged(int index)
{
    authorityModel->removeRows(0, authorityModel->rowCount());
    const int user = selectedUser();
    if (index < 0 || user < 0)
        return;
    const AccountRecordView view(m_record);
    for (int i = 0; i < view.groupAuthorityCount(index); ++i) {
        const QString key = view.groupAuthority(index, i);
        AccountDialogs::appendAuthorityRow(authorityModel, key, m_names);
        if (view.userHolds(user, key))
            authorityModel->item(i, 0)->setCheckState(Qt::Checked);
    }
}

void CUserManagerModifyUser::onIsSelectAll(int state)
{
    AccountDialogs::setAllChecked(authorityModel, state == Qt::Unchecked ? Qt::Unchecked : Qt::Checked);
}

void CUserManagerModifyUser::onbtnOK()
{
    const int user = selectedUser();
    if (user < 0 || !CUserManagerAddUser::checkUserName(lineEditUser->text()))
        return;
    m_request.fill('\0');
    const int changed = A::kChangedRecord;
    AccountRequest::setText(m_request, A::kOldName, comboBoxUserName->currentText());
    AccountRequest::setText(m_request, changed + A::kUserName, lineEditUser->text());
    AccountRequest::setText(m_request, changed + A::kUserMemo, lineEditDescribe->text());
    AccountRequest::setText(m_request, changed + A::kUserGroupName, comboBoxGroup->currentData().toString());
    m_request[changed + A::kUserReserved] = char(AccountRecordView(m_record).userReserved(user));
    // A flag left as shown goes back as the device stored it.
    const quint8 stored = AccountRecordView(m_record).userSharable(user);
    const bool untouched = checkBoxSharable->isChecked() == (stored != 0);
    m_request[changed + A::kUserSharable] = char(untouched ? stored : checkBoxSharable->isChecked() ? 1 : 0);
    int count = 0;
    for (int row = 0; row < authorityModel->rowCount(); ++row)
        if (AccountDialogs::isChecked(authorityModel, row))
            AccountRequest::setText(m_request, changed + A::kUserAuthorities + A::kTextSize * count++,
                                    authorityModel->item(row, 0)->data(Qt::UserRole).toString());
    AccountRequest::setInt(m_request, changed + A::kUserAuthorityCount, count);
    if (count == 0) {
        FancyMessageBox::showMessage(tr("Empty Authority"));
        return;
    }
    AccountDialogs::send(m_device, m_channel, kCommand, m_request);
}

void CUserManagerModifyUser::onbtnCancel()
{
    close();
}

void CUserManagerModifyUser::onUpdateModifyUserResult(int result)
{
    FancyMessageBox::showMessage(
        AccountDialogs::resultText(result, tr("Modify User Success!"), tr("Modify User Failed!")));
    if (result > 0)
        accept();
}
