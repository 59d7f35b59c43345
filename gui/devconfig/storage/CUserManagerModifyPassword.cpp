#include "CUserManagerModifyPassword.h"

#include "AccountDialogSupport.h"
#include "AccountRecordView.h"
#include "FancyMessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace A = AccountRecord;

namespace {

constexpr const char *kDefaultUser = "default";
constexpr const char *kAdministrator = "admin";

QLabel *label(QWidget *parent, const char *name, const QString &text, int width)
{
    auto *made = new QLabel(text, parent);
    made->setObjectName(QLatin1String(name));
    made->setFixedSize(width, 25);
    return made;
}

QLineEdit *passwordEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedSize(150, 25);
    edit->setMaxLength(16);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

CUserManagerModifyPassword::CUserManagerModifyPassword(QWidget *parent)
    : CBoxDialog(QStringLiteral("CUserManagerModifyPassword"), parent)
{
    setWindowTitle(QStringLiteral("CUserManagerModifyPassword"));
    resize(448, 314);
    createWidgets();
    createLayout();
    toolButtonOK->setObjectName(QStringLiteral("NormalControlButton"));
    toolButtonCancel->setObjectName(QStringLiteral("NormalControlButton"));
    connect(toolButtonOK, &QToolButton::clicked, this, &CUserManagerModifyPassword::onbtnOK);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CUserManagerModifyPassword::onbtnCancel);
    AccountDialogs::centreOnDesktop(this);
}

void CUserManagerModifyPassword::createWidgets()
{
    comboBoxUserName = new QComboBox(this);
    comboBoxUserName->setObjectName(QStringLiteral("comboBoxUserName"));
    comboBoxUserName->setFixedSize(120, 25);
    lineEditOldPassword = passwordEdit(this, "lineEditOldPassword");
    lineEditNewPassword = passwordEdit(this, "lineEditNewPassword");
    lineEditConfirmPassword = passwordEdit(this, "lineEditConfirmPassword");
    toolButtonOK = AccountDialogs::button(this, "toolButtonOK", tr("OK"));
    toolButtonCancel = AccountDialogs::button(this, "toolButtonCancel", tr("Cancel"));
}

void CUserManagerModifyPassword::createLayout()
{
    auto *fields = new QGridLayout;
    fields->setObjectName(QStringLiteral("gridLayout"));
    fields->setSpacing(6);
    fields->addWidget(label(this, "labelUserName", tr("UserName"), 90), 0, 0);
    fields->addWidget(comboBoxUserName, 0, 1);
    fields->addWidget(label(this, "labelOldPassword", tr("Old Password"), 90), 1, 0);
    fields->addWidget(lineEditOldPassword, 1, 1);
    fields->addWidget(label(this, "labelNewPassword", tr("New Password"), 110), 2, 0);
    fields->addWidget(lineEditNewPassword, 2, 1);
    fields->addWidget(label(this, "labelConfirmPassword", tr("Confirm Password"), 120), 3, 0);
    fields->addWidget(lineEditConfirmPassword, 3, 1);
    QGridLayout *buttons = AccountDialogs::centredButtonRow(toolButtonOK, toolButtonCancel, "gridLayout_2");
    auto *main = new QGridLayout(this);
    main->setObjectName(QStringLiteral("gridLayout_3"));
    main->setHorizontalSpacing(10);
    main->setVerticalSpacing(20);
    main->setContentsMargins(40, 60, 40, 40);
    main->addLayout(fields, 0, 0);
    main->addLayout(buttons, 1, 0);
}

int CUserManagerModifyPassword::initDialogData(long device, int channel, int command, const char *record)
{
    if (!record)
        return -1;
    m_request = QByteArray(A::kPasswordChangeSize, '\0');
    m_record = QByteArray(record, A::kManageSize);
    m_device = device;
    m_channel = channel;
    m_command = command;
    m_hideDefaultUser = channel != -1;
    fillUserCombo();
    return 1;
}

void CUserManagerModifyPassword::fillUserCombo()
{
    for (QLineEdit *edit : {lineEditOldPassword, lineEditNewPassword, lineEditConfirmPassword})
        edit->clear();
    comboBoxUserName->clear();
    const AccountRecordView view(m_record);
    for (int u = 0; u < view.userCount(); ++u)
        if (!(m_hideDefaultUser && view.userName(u) == QLatin1String(kDefaultUser)))
            comboBoxUserName->addItem(view.userName(u), view.userName(u));
    comboBoxUserName->setCurrentIndex(comboBoxUserName->count() > 0 ? 0 : -1);
}

void CUserManagerModifyPassword::onbtnOK()
{
    if (lineEditNewPassword->text() != lineEditConfirmPassword->text()) {
        FancyMessageBox::showMessage(tr("The New Password is not the same with the Confirm Password !"));
        return;
    }
    const QString user = comboBoxUserName->currentData().toString();
    adminSelected = user == QLatin1String(kAdministrator);
    m_request.fill('\0');
    AccountRequest::setText(m_request, A::kChangeUserName, user);
    AccountRequest::setText(m_request, A::kChangeOldPassword, lineEditOldPassword->text());
    AccountRequest::setText(m_request, A::kChangeNewPassword, lineEditNewPassword->text());
    AccountDialogs::send(m_device, m_channel, kCommand, m_request);
    // The library holds its own copy now; the passwords stay nowhere else.
    AccountRequest::clearField(m_request, A::kChangeOldPassword);
    AccountRequest::clearField(m_request, A::kChangeNewPassword);
}

void CUserManagerModifyPassword::onbtnCancel()
{
    close();
}

void CUserManagerModifyPassword::onUpdateModifyPasswordResult(int result)
{
    FancyMessageBox::showMessage(
        AccountDialogs::resultText(result, tr("Modify Password Success!"), tr("Modify Password Failed!")));
    if (result > 0)
        accept();
}
