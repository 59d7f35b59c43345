#include "CUserManagerConfig.h"

#include "AccountRecordView.h"
#include "CDeviceConfigTransport.h"
#include "CMessageBox.h"
#include "CUserManagerAddGroup.h"
#include "CUserManagerAddUser.h"
#include "CUserManagerDeleteGroup.h"
#include "CUserManagerModifyPassword.h"
#include "CUserManagerModifyUser.h"
#include "CUserManagerSafeQuestion.h"
#include "ConfigDeviceContext.h"
#include "FancyMessageBox.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <cstring>

namespace {

namespace A = AccountRecord;

constexpr int kSafeQuestionAbility = 175;
constexpr const char *kDefaultUser = "default";
// The page never fills the last slot: 59 users or 49 groups already refuse.
constexpr int kUserLimit = 59;
constexpr int kGroupLimit = 49;
constexpr int kAddUser = 55, kAddGroup = 56, kModifyUser = 57, kModifyGroup = 58, kModifyPassword = 59,
              kDeleteGroup = 61;

QStandardItem *centredItem(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    return item;
}

} // namespace

CUserManagerConfig::CUserManagerConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CUserManagerConfig"));
    m_names = AuthorityNameTable::build();
    createWidgets();
    createLayout();
    createDialogs();
    connectSignals();
}

// The security-question window has no parent: it goes with the page.
CUserManagerConfig::~CUserManagerConfig() = default;

void CUserManagerConfig::createWidgets()
{
    setWindowTitle(tr("User Manager"));
    tableViewUser = new QTableView(this);
    tableViewUser->setObjectName(QStringLiteral("tableViewUser"));
    tableViewUser->setFixedSize(450, 460);
    userModel = new QStandardItemModel(this);
    userModel->setHorizontalHeaderLabels({tr("No."), tr("User Name"), tr("Group")});
    tableViewUser->setModel(userModel);
    tableViewUser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableViewUser->setSelectionMode(QAbstractItemView::SingleSelection);
    tableViewUser->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableViewUser->verticalHeader()->hide();
    tableViewUser->horizontalHeader()->setStretchLastSection(true);
    tableViewUser->setColumnWidth(0, 40);
    tableViewUser->setColumnWidth(1, 200);
    tableViewUser->setColumnWidth(2, 200);
    tableViewUser->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    tableViewUser->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    const auto button = [this](const char *name, const QString &text) {
        auto *made = new QToolButton(this);
        made->setObjectName(QLatin1String(name));
        made->setText(text);
        made->setFixedSize(150, 30);
        return made;
    };
    toolButtonModUser = button("toolButtonModUser", tr("Modify User"));
    toolButtonModGroup = button("toolButtonModGroup", tr("Modify Group"));
    toolButtonModPassword = button("toolButtonModPassword", tr("Modify Password"));
    toolButtonAddUser = button("toolButtonAddUser", tr("Add User"));
    toolButtonAddGroup = button("toolButtonAddGroup", tr("Add Group"));
    toolButtonDeleteUser = button("toolButtonDeleteUser", tr("Delete User"));
    toolButtonDeleteGroup = button("toolButtonDeleteGroup", tr("Delete Group"));
    btnSafeQuestion = button("btnSafeQuestion", tr("SafeQuestion"));
    toolButtonRefrush = button("toolButtonRefrush", tr("Refresh"));
    toolButtonCancel = button("toolButtonCancel", tr("Cancel"));
    excludeFromControlsEnabled(toolButtonCancel);
}

void CUserManagerConfig::createLayout()
{
    auto *buttons = new QGridLayout;
    buttons->setObjectName(QStringLiteral("gridLayout"));
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 20, 0, 0);
    const QList<QToolButton *> column{toolButtonModUser,    toolButtonModGroup,    toolButtonModPassword,
                                      toolButtonAddUser,    toolButtonAddGroup,    toolButtonDeleteUser,
                                      toolButtonDeleteGroup, btnSafeQuestion,      toolButtonRefrush};
    for (int row = 0; row < column.size(); ++row)
        buttons->addWidget(column.at(row), row, 0);
    buttons->addWidget(toolButtonCancel, 10, 0);
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 12, 0);
    auto *main = new QGridLayout(this);
    main->setObjectName(QStringLiteral("gridLayout_2"));
    main->setSpacing(20);
    main->setContentsMargins(40, 40, 40, 40);
    main->addWidget(tableViewUser, 0, 0);
    main->addLayout(buttons, 0, 1);
    main->addItem(new QSpacerItem(171, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    main->addItem(new QSpacerItem(20, 46, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    for (QToolButton *each : column + QList<QToolButton *>{toolButtonCancel})
        each->setObjectName(QStringLiteral("NormalControlButton"));
}

// The dialogs live as long as the page, hidden between openings; they are
// windows of their own, so the page's enabling leaves them alone.
void CUserManagerConfig::createDialogs()
{
    m_addGroup = new CUserManagerAddGroup(this);
    m_addUser = new CUserManagerAddUser(this);
    m_deleteGroup = new CUserManagerDeleteGroup(this);
    m_modifyPassword = new CUserManagerModifyPassword(this);
    m_modifyUser = new CUserManagerModifyUser(this);
    for (QWidget *dialog : std::initializer_list<QWidget *>{m_addGroup, m_addUser, m_deleteGroup, m_modifyPassword,
                                                            m_modifyUser}) {
        dialog->hide();
        excludeFromControlsEnabled(dialog);
    }
}

void CUserManagerConfig::connectSignals()
{
    connect(toolButtonAddUser, &QToolButton::clicked, this, &CUserManagerConfig::onAddUser);
    connect(toolButtonAddGroup, &QToolButton::clicked, this, &CUserManagerConfig::onAddGroup);
    connect(toolButtonModUser, &QToolButton::clicked, this, &CUserManagerConfig::onModifyUser);
    connect(toolButtonModGroup, &QToolButton::clicked, this, &CUserManagerConfig::onModifyGroup);
    connect(toolButtonModPassword, &QToolButton::clicked, this, &CUserManagerConfig::onModifyPassword);
    connect(toolButtonDeleteUser, &QToolButton::clicked, this, &CUserManagerConfig::onDeleteUser);
    connect(toolButtonDeleteGroup, &QToolButton::clicked, this, &CUserManagerConfig::onDeleteGroup);
    connect(toolButtonRefrush, &QToolButton::clicked, this, &CUserManagerConfig::onRefrush);
    connect(btnSafeQuestion, &QToolButton::clicked, this, &CUserManagerConfig::on_btnSafeQuestion_clicked);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CConfigPageBase::returnToMainPanel);
    connect(this, &CUserManagerConfig::updateDeleteGroupResult, m_deleteGroup,
            &CUserManagerDeleteGroup::onUpdateDeleteGroupResult);
    connect(this, &CUserManagerConfig::updateAddUserResult, m_addUser, &CUserManagerAddUser::onUpdateAddUserResult);
    connect(this, &CUserManagerConfig::updateAddGroupResult, m_addGroup,
            &CUserManagerAddGroup::onUpdateAddGroupResult);
    connect(this, &CUserManagerConfig::updateModifyGroupResult, m_addGroup,
            &CUserManagerAddGroup::onUpdateModifyGroupResult);
    connect(this, &CUserManagerConfig::updateModifyUserResult, m_modifyUser,
            &CUserManagerModifyUser::onUpdateModifyUserResult);
    connect(this, &CUserManagerConfig::updateModifyPasswordResult, m_modifyPassword,
            &CUserManagerModifyPassword::onUpdateModifyPasswordResult);
}

QByteArray CUserManagerConfig::record() const
{
    return QByteArray::fromRawData(m_record, kRecordSize);
}

void CUserManagerConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    btnSafeQuestion->setVisible(hasAbility(kSafeQuestionAbility));
    setControlsEnabled(ok != 0);
    m_boundDevice = device;
    m_boundChannel = channel;
    m_hideDefaultUser = channel != -1;
    rebuildUserTable();
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CUserManagerConfig::onSaveConfig() {}

// A failed re-read is told like a failed read of the page.
void CUserManagerConfig::onNotifyUpdateResult(int cmd, int result)
{
    CConfigPageBase::onNotifyUpdateResult(cmd == kRefreshCommand ? kCommand : cmd, result);
}

void CUserManagerConfig::rebuildUserTable()
{
    userModel->removeRows(0, userModel->rowCount());
    const QByteArray bytes = record();
    const AccountRecordView view(bytes);
    for (int u = 0; u < view.userCount(); ++u) {
        const QString name = view.userName(u);
        if (m_hideDefaultUser && name == QLatin1String(kDefaultUser))
            continue;
        QStandardItem *number = centredItem(QString::number(userModel->rowCount() + 1));
        number->setData(name, Qt::ToolTipRole);
        number->setData(view.userGroup(u), Qt::StatusTipRole);
        userModel->appendRow({number, centredItem(name), centredItem(view.userGroup(u))});
    }
}

void CUserManagerConfig::onUpdateUserManagerInfo(long, int, int, const QByteArray &data, int)
{
    if (data.size() < kRecordSize)
        return;
    std::memcpy(m_record, data.constData(), kRecordSize);
    rebuildUserTable();
}

void CUserManagerConfig::onUpdateUserManagerResult(long, int, int cmd, int result)
{
    switch (cmd) {
    case kAddUser: emit updateAddUserResult(result); break;
    case kAddGroup: emit updateAddGroupResult(result); break;
    case kModifyUser: emit updateModifyUserResult(result); break;
    case kModifyGroup: emit updateModifyGroupResult(result); break;
    case kModifyPassword: emit updateModifyPasswordResult(result); break;
    case kDeleteUserCommand:
        FancyMessageBox::showMessage(result > 0 ? tr("Delete User Success!") : tr("Delete User Failed!"));
        break;
    case kDeleteGroup: emit updateDeleteGroupResult(result); break;
    default: return;
    }
    if (result > 0)
        onRefrush();
}

void CUserManagerConfig::onRefrush()
{
    CDeviceConfigTransport::instance()->getDeviceConfig(m_boundDevice, m_boundChannel, kRefreshCommand, m_record,
                                                        kRecordSize, -1);
}

void CUserManagerConfig::onAddUser()
{
    const QByteArray bytes = record();
    if (AccountRecordView(bytes).userCount() >= kUserLimit) {
        FancyMessageBox::showMessage(tr("The number of users isn't more than 60 !"));
        return;
    }
    if (!isVisible())
        return;
    m_addUser->setWindowTitle(tr("Add User Dlg"));
    m_addUser->initDialogData(m_boundDevice, m_boundChannel, kAddUser, m_record, &m_names);
    m_addUser->exec();
}

void CUserManagerConfig::onAddGroup()
{
    const QByteArray bytes = record();
    if (AccountRecordView(bytes).groupCount() >= kGroupLimit) {
        FancyMessageBox::showMessage(tr("The number of groups isn't more than 50 !"));
        return;
    }
    if (!isVisible() || m_addGroup->initDialogData(m_boundDevice, m_boundChannel, kAddGroup, m_record, &m_names) <= 0)
        return;
    m_addGroup->setWindowTitle(tr("Add Group Dlg"));
    m_addGroup->exec();
}

void CUserManagerConfig::onModifyUser()
{
    if (!isVisible())
        return;
    m_modifyUser->setWindowTitle(tr("Modify User Dlg"));
    if (m_modifyUser->initDialogData(m_boundDevice, m_boundChannel, kModifyUser, m_record, &m_names) > 0)
        m_modifyUser->exec();
}

void CUserManagerConfig::onModifyGroup()
{
    if (!isVisible()
        || m_addGroup->initDialogData(m_boundDevice, m_boundChannel, kModifyGroup, m_record, &m_names) <= 0)
        return;
    m_addGroup->setWindowTitle(tr("Modify Group Dlg"));
    m_addGroup->exec();
}

void CUserManagerConfig::onModifyPassword()
{
    if (!isVisible() || m_modifyPassword->initDialogData(m_boundDevice, m_boundChannel, kModifyPassword, m_record) <= 0)
        return;
    m_modifyPassword->setWindowTitle(tr("Modify Password Dlg"));
    if (m_modifyPassword->exec() == QDialog::Accepted && m_modifyPassword->adminSelected)
        on_btnSafeQuestion_clicked();
}

void CUserManagerConfig::onDeleteGroup()
{
    if (!isVisible() || m_deleteGroup->initDialogData(m_boundDevice, m_boundChannel, kDeleteGroup, m_record) <= 0)
        return;
    m_deleteGroup->setWindowTitle(tr("Delete Group Dlg"));
    m_deleteGroup->exec();
}

void CUserManagerConfig::onDeleteUser()
{
    const QModelIndexList selected = tableViewUser->selectionModel()->selectedRows();
    const int row = selected.isEmpty() ? -1 : selected.first().row();
    if (row < 0 || row >= userModel->rowCount()) {
        FancyMessageBox::showMessage(tr("Please Select One User!"));
        return;
    }
    const QString name = userModel->item(row, 0)->data(Qt::ToolTipRole).toString();
    const QByteArray bytes = record();
    const AccountRecordView view(bytes);
    const int user = view.findUser(name);
    if (user < 0)
        return;
    if (CMessageBox::question(QApplication::activeWindow(), tr("Prompt"), tr("Are you sure to delete this User?"),
                              tr("Yes"), tr("No"))
        != 0)
        return;
    m_deleteRequest = view.userRecord(user);
    CDeviceConfigTransport::instance()->setDeviceConfig(m_boundDevice, m_boundChannel, kDeleteUserCommand,
                                                        m_deleteRequest.constData(), int(m_deleteRequest.size()));
    // The record carries the user's password; the library has its own copy now.
    AccountRequest::clearField(m_deleteRequest, A::kUserPassword);
}

void CUserManagerConfig::on_btnSafeQuestion_clicked()
{
    if (!m_safeQuestion)
        m_safeQuestion = std::make_unique<CUserManagerSafeQuestion>(nullptr);
    // Still open with another device's questions: it reads this device's.
    if (m_safeQuestion->isVisible() && !m_safeQuestion->readIsOfTheBinding())
        m_safeQuestion->hide();
    // It opens over this page; one still open stays where the operator put it.
    if (!m_safeQuestion->isVisible())
        WindowPlacement::centreOver(m_safeQuestion.get(), this);
    m_safeQuestion->show();
    m_safeQuestion->raise();
}
