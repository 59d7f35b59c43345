#include "CUserInfoWidget.h"

#include "CGlobalLogic.h"
#include "CUserAuthorityWidget.h"
#include "FancyMessageBox.h"
#include "SkinColor.h"
#include "TextField.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
const int kFieldLength = 32;
const int kMaxNameBytes = 64;
const int kEditUserExists = -2;
// The data folder of the new name holds another account's files.
const int kEditFolderTaken = -12;
const QByteArray kForbiddenNameBytes = "<>.[]%\"\\/|:*'? ";

QLabel *makeLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setMinimumWidth(70);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QHBoxLayout *rowOf(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    row->addStretch();
    return row;
}

Tavrin_UserInfo loggedInUser()
{
    Tavrin_UserInfo user;
    CGlobalLogic::Instance()->getLoginedUser(&user);
    return user;
}
} // namespace

CUserInfoWidget::CUserInfoWidget(QWidget *parent) : QWidget(parent)
{
    setFixedSize(210, 220);
    createWidgets();
    createLayout();
    connectSignals();
    setEditMode(false);
}

QLineEdit *CUserInfoWidget::makePasswordField(const QString &name)
{
    auto *field = new QLineEdit(this);
    field->setObjectName(name);
    field->setFixedWidth(85);
    field->setMaxLength(kFieldLength);
    field->setEchoMode(QLineEdit::Password);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    field->installEventFilter(this);
    return field;
}

void CUserInfoWidget::createWidgets()
{
    m_rightsButton = new QToolButton(this);
    m_rightsButton->setObjectName(QStringLiteral("UserButton"));
    m_rightsButton->setFixedSize(80, 80);
    m_rightsButton->setIconSize(QSize(80, 80));
    m_rightsButton->setToolTip(tr("Click to Setup the User Rights."));

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("lineEditName"));
    m_name->setMinimumWidth(85);
    m_name->setMaxLength(kFieldLength);
    m_password = makePasswordField(QStringLiteral("lineEditPassword"));
    m_confirm = makePasswordField(QStringLiteral("lineEditConfirmPsw"));

    m_edit = new QToolButton(this);
    m_edit->setObjectName(QStringLiteral("EditDeviceButton"));
    m_edit->setIcon(QIcon(getSkinPath() + QStringLiteral("/icons/edit.png")));
    m_edit->setToolTip(tr("Edit"));

    m_confirmLabel = makeLabel(tr("Confirm:"), this);
    m_matchMark = new QLabel(QStringLiteral("√"), this);
    m_matchMark->setObjectName(QStringLiteral("labelConfirmRight"));
    m_matchMark->setMaximumSize(23, 23);

    m_ok = new QToolButton(this);
    m_ok->setText(tr("OK"));
    m_cancel = new QToolButton(this);
    m_cancel->setText(tr("Cancel"));
    for (QToolButton *button : {m_ok, m_cancel}) {
        button->setMinimumSize(60, 25);
        button->setObjectName(QStringLiteral("NormalFunctionToolButton"));
    }

    m_remove = new QToolButton(this);
    m_remove->setObjectName(QStringLiteral("TabCloseButton"));
    m_remove->setFixedSize(20, 20);
    m_remove->setAutoRaise(true);
    m_loggedInMark = new QToolButton(this);
    m_loggedInMark->setObjectName(QStringLiteral("ButtonUserTag"));
    m_loggedInMark->setFixedSize(30, 25);
    m_loggedInMark->setIcon(QIcon(getSkinPath() + QStringLiteral("/buttons/checked.png")));
    m_loggedInMark->setIconSize(QSize(30, 25));
    m_loggedInMark->hide();

    m_rightsDialog = new CUserAuthorityWidget(this);
    m_rightsDialog->hide();
}

void CUserInfoWidget::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto *rightsRow = new QHBoxLayout;
    rightsRow->addStretch();
    rightsRow->addWidget(m_rightsButton);
    rightsRow->addStretch();
    grid->addLayout(rightsRow, 2, 0, 1, 3);
    grid->addLayout(rowOf({makeLabel(tr("Name:"), this), m_name}), 3, 0, 1, 3);
    grid->addLayout(rowOf({makeLabel(tr("Password:"), this), m_password, m_edit}), 4, 0, 1, 3);
    grid->addLayout(rowOf({m_confirmLabel, m_confirm, m_matchMark}), 5, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 6, 0, 1, 3);
    grid->setRowStretch(7, 1);
}

void CUserInfoWidget::connectSignals()
{
    connect(m_edit, &QToolButton::clicked, this, &CUserInfoWidget::onEditPassword);
    connect(m_ok, &QToolButton::clicked, this, &CUserInfoWidget::onOK);
    connect(m_cancel, &QToolButton::clicked, this, &CUserInfoWidget::onCancel);
    connect(m_rightsButton, &QToolButton::clicked, this, &CUserInfoWidget::onEditUserAuthority);
    connect(m_remove, &QToolButton::clicked, this, &CUserInfoWidget::onRemove);
    connect(m_name, &QLineEdit::textEdited, this, &CUserInfoWidget::onEditUserName);
    connect(m_password, &QLineEdit::textChanged, this, &CUserInfoWidget::onPasswordChanged);
    connect(m_confirm, &QLineEdit::textChanged, this, &CUserInfoWidget::onConfirmPasswordChanged);
    connect(this, &CUserInfoWidget::showUserAuthority, m_rightsDialog, &CUserAuthorityWidget::onShowUserAuthority);
    connect(m_rightsDialog, &CUserAuthorityWidget::setUserInfo, this, &CUserInfoWidget::onSetUserInfo);
}

void CUserInfoWidget::loadUserInfo(const Tavrin_UserInfo &user)
{
    m_acceptedName = fieldText(user.Name);
    m_name->setText(m_acceptedName);
    m_password->setText(fieldText(user.Password));
    const bool administrator = user.Type == 0;
    const QString picture = administrator ? QStringLiteral("/buttons/user_admin.png")
                                          : QStringLiteral("/buttons/user_operator.png");
    m_rightsButton->setIcon(QIcon(getSkinPath() + picture));
    m_remove->setVisible(!administrator);
    const Tavrin_UserInfo current = loggedInUser();
    m_loggedIn = current.ID == user.ID;
    m_loggedInMark->setVisible(m_loggedIn);
    // The logged-in account's data folder is in use: it keeps its name.
    m_name->setToolTip(m_loggedIn ? tr("The logged-in account cannot be renamed") : QString());
    m_user = user;
    // Only an administrator changes accounts.
    m_rightsButton->setEnabled(current.Type == 0);
    m_edit->setEnabled(current.Type == 0);
}

void CUserInfoWidget::setEditMode(bool edit)
{
    m_editMode = edit;
    m_edit->setVisible(!edit);
    for (QLineEdit *field : {m_name, m_password}) {
        const bool editable = edit && !(field == m_name && m_loggedIn);
        field->setReadOnly(!editable);
        field->setEnabled(editable);
    }
    if (edit)
        m_confirm->clear();
    for (QWidget *widget : std::initializer_list<QWidget *>{m_confirmLabel, m_confirm, m_ok, m_cancel})
        widget->setVisible(edit);
    showMatch(edit && m_password->text() == m_confirm->text());
}

void CUserInfoWidget::showMatch(bool match)
{
    m_matchMark->setVisible(m_editMode && match);
    m_ok->setEnabled(match);
}

void CUserInfoWidget::onEditPassword()
{
    setEditMode(true);
}

void CUserInfoWidget::onPasswordChanged(const QString &text)
{
    showMatch(m_editMode && text == m_confirm->text());
}

void CUserInfoWidget::onConfirmPasswordChanged(const QString &text)
{
    showMatch(m_editMode && text == m_password->text());
}

bool CUserInfoWidget::checkUserName(const QString &name)
{
    const QByteArray bytes = name.trimmed().toLocal8Bit();
    if (bytes.size() >= kMaxNameBytes) {
        FancyMessageBox::showMessage(tr("User name cannot be longer than 64 bits"));
        return false;
    }
    if (bytes.isEmpty())
        return true;
    if (bytes.startsWith('&')) {
        FancyMessageBox::showMessage(tr("user name an not begin with &"));
        return false;
    }
    for (char c : bytes) {
        if (kForbiddenNameBytes.contains(c)) {
            FancyMessageBox::showMessage(tr("User name can not contain <>.[ ] %\"\\ /|:*'?"));
            return false;
        }
    }
    return true;
}

void CUserInfoWidget::onEditUserName(const QString &text)
{
    if (checkUserName(text))
        m_acceptedName = text.trimmed();
    // A refused keystroke is undone at once, and outer blanks vanish.
    if (m_name->text() != m_acceptedName)
        m_name->setText(m_acceptedName);
}

void CUserInfoWidget::restoreFields()
{
    m_acceptedName = fieldText(m_user.Name);
    m_name->setText(m_acceptedName);
    m_password->setText(fieldText(m_user.Password));
    m_confirm->clear();
}

void CUserInfoWidget::onOK()
{
    if (m_name->text().isEmpty()) {
        FancyMessageBox::showMessage(tr("Input username please!"));
        return;
    }
    if (m_password->text() != m_confirm->text()) {
        FancyMessageBox::showMessage(tr("Two input password inconsistency!"));
        return;
    }
    const int result = CGlobalLogic::Instance()->editUser(fieldText(m_user.Name), m_name->text(),
                                                           m_password->text(), m_user.Right);
    if (result > 0) {
        setField(m_user.Name, m_name->text().toLocal8Bit());
        setField(m_user.Password, m_password->text().toLocal8Bit());
        setEditMode(false);
        return;
    }
    restoreFields();
    if (result == kEditUserExists) {
        FancyMessageBox::showMessage(tr("the user was exist"));
        return;
    }
    // Neither merged into nor replaced: the operator learns why the name stays.
    if (result == kEditFolderTaken) {
        FancyMessageBox::showMessage(
            tr("User edit error!") + QString::number(result) + QLatin1Char(' ')
            + tr("The data folder of that name still holds another account's files; the user keeps its name."));
        setEditMode(false);
        return;
    }
    FancyMessageBox::showMessage(tr("User edit error!") + QString::number(result));
    setEditMode(false);
}

void CUserInfoWidget::onCancel()
{
    restoreFields();
    setEditMode(false);
}

void CUserInfoWidget::onEditUserAuthority()
{
    setEditMode(false);
    emit showUserAuthority(m_user);
    m_rightsDialog->exec();
}

// The tile takes the new rights only once the store holds them.
void CUserInfoWidget::onSetUserInfo(Tavrin_UserInfo user)
{
    const int result = CGlobalLogic::Instance()->editUser(fieldText(user.Name), fieldText(user.Name),
                                                          fieldText(user.Password), user.Right);
    if (result > 0) {
        m_user = user;
        return;
    }
    FancyMessageBox::showMessage(tr("User edit error!") + QString::number(result));
}

void CUserInfoWidget::onRemove()
{
    emit removeUser(m_user.ID);
}

bool CUserInfoWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_password && watched != m_confirm)
        return QWidget::eventFilter(watched, event);
    // A password is never selected, copied or pasted here.
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        return key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy)
               || key->matches(QKeySequence::Paste);
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void CUserInfoWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCornerButtons();
}

void CUserInfoWidget::placeCornerButtons()
{
    m_remove->move(width() - 30, 0);
    m_loggedInMark->move((width() - m_loggedInMark->width()) / 2, 0);
}
