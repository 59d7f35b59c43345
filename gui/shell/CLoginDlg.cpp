#include "CLoginDlg.h"

#include "CEmptyAreaDragger.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "LoginActions.h"
#include "RoundedMask.h"
#include "SkinColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QShortcut>
#include <QToolButton>
#include <cstring>

namespace {
const int kCloudType = 1;
const int kBandHeight = 55;
const int kFieldLength = 32;

QFont fieldFont()
{
    QFont font;
    font.setPointSize(10);
    return font;
}

QLineEdit *makeField(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumHeight(30);
    edit->setFont(fieldFont());
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setStyleSheet(QString());
    edit->setMaxLength(kFieldLength);
    return edit;
}
} // namespace

CLoginDlg::CLoginDlg(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("CLoginDlg"));
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(500, 310);
    setMinimumSize(500, 310);
    setMaximumSize(720, 720);
    setWindowTitle(QString());
    createWidgets();
    createLayout();
    m_noAccount->hide();
    m_register->hide();
    m_register->setOpenExternalLinks(true);
    // The address is a setting: escaped, so it cannot break out of the link.
    m_register->setText(QStringLiteral("<a href=\"%1\">%2")
                            .arg(CMainIni::getRegisterUrl().toHtmlEscaped(), tr("Register")));
    createLogo();
    m_licence->setObjectName(QStringLiteral("Licence"));
    m_licence->setText(CMainIni::getLoginLicence());
    setObjectName(QStringLiteral("LoginDlg"));
    m_accept->setObjectName(QStringLiteral("CommonToolButton"));
    m_cancel->setObjectName(QStringLiteral("CommonToolButton"));
    m_savePassword->setObjectName(QStringLiteral("CommonCheckButton"));
    connectSignals();
    fillRememberedLogin();
    fillAccountTypes();
    new CEmptyAreaDragger(this);

    LoginActions::fadeIn(this);
}

QString CLoginDlg::loginTypeText(int type)
{
    static const QString texts[] = {tr("Local"), tr("Cloud"), tr("Platform"), tr("ARSP")};
    return type >= 0 && type < 4 ? texts[type] : QString();
}

void CLoginDlg::createWidgets()
{
    m_accountTypeLabel = new QLabel(tr("Account Type:"), this);
    m_accountTypeLabel->setObjectName(QStringLiteral("labelAccountType"));
    m_accountType = new QComboBox(this);
    m_accountType->setObjectName(QStringLiteral("comboBoxAccountType"));
    m_accountType->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_accountType->setMinimumWidth(80);
    m_accountType->setMaximumWidth(100);
    m_userLabel = new QLabel(tr("UserName:"), this);
    m_userLabel->setObjectName(QStringLiteral("label"));
    m_userName = makeField(this, QStringLiteral("UserName"));
    m_userName->setMinimumWidth(160);
    m_passwordLabel = new QLabel(tr("Password:"), this);
    m_passwordLabel->setObjectName(QStringLiteral("label_2"));
    m_password = makeField(this, QStringLiteral("Password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_savePassword = new QCheckBox(tr("Remember Password"), this);
    m_savePassword->setLayoutDirection(Qt::LeftToRight);
    m_noAccount = new QLabel(tr("Don't have an account?"), this);
    m_noAccount->setObjectName(QStringLiteral("labelNoAccount"));
    m_noAccount->setEnabled(false);
    m_noAccount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_register = new QLabel(tr("Register"), this);
    m_register->setObjectName(QStringLiteral("labelRegister"));
    m_register->setCursor(Qt::PointingHandCursor);
    m_register->setMouseTracking(true);
    m_register->setStyleSheet(QStringLiteral("color:blue; text-decoration: underline; "));
    m_accept = new QToolButton(this);
    m_accept->setText(tr("Login"));
    m_accept->setMinimumSize(85, 33);
    m_cancel = new QToolButton(this);
    m_cancel->setText(tr("Exit"));
    m_cancel->setMinimumSize(85, 33);
    m_licence = new QLabel(QStringLiteral("LICENSE"), this);
    m_licence->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void CLoginDlg::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_3"));
    grid->setContentsMargins(10, 75, 10, 30);
    auto *typeRow = new QHBoxLayout;
    typeRow->addStretch();
    typeRow->addWidget(m_accountTypeLabel);
    typeRow->addWidget(m_accountType);
    grid->addLayout(typeRow, 0, 0, 1, 6);
    grid->addItem(new QSpacerItem(20, 11, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0);
    grid->addWidget(m_userLabel, 2, 1);
    grid->addWidget(m_userName, 2, 2, 1, 3);
    grid->addItem(new QSpacerItem(114, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 5, 2, 1);
    grid->addWidget(m_passwordLabel, 3, 1);
    grid->addWidget(m_password, 3, 2, 1, 3);
    auto *saveRow = new QGridLayout;
    saveRow->addWidget(m_savePassword, 0, 0);
    saveRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    grid->addLayout(saveRow, 4, 1, 1, 5);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 1);
    auto *registerRow = new QHBoxLayout;
    registerRow->addStretch();
    registerRow->addWidget(m_noAccount);
    registerRow->addWidget(m_register);
    grid->addLayout(registerRow, 6, 1, 1, 5);
    auto *buttons = new QGridLayout;
    buttons->setHorizontalSpacing(20);
    buttons->setVerticalSpacing(15);
    buttons->setContentsMargins(20, 0, 0, 0);
    buttons->addWidget(m_accept, 0, 0);
    buttons->addWidget(m_cancel, 0, 1);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    buttons->addWidget(m_licence, 0, 3);
    grid->addLayout(buttons, 7, 1, 1, 5);
}

void CLoginDlg::createLogo()
{
    // A label draws the picture: the style sheet would paint over a palette brush.
    const QPixmap logo(getSkinPath() + QStringLiteral("/logos/logo_top_login.png"));
    auto *frame = new QLabel(this);
    frame->setObjectName(QStringLiteral("LoginLogo"));
    frame->move(0, 0);
    frame->setFixedSize(logo.size());
    frame->setPixmap(logo);
}

void CLoginDlg::connectSignals()
{
    connect(m_accept, &QToolButton::clicked, this, &CLoginDlg::onAccept);
    connect(m_cancel, &QToolButton::clicked, this, &CLoginDlg::onCancel);
    connect(m_accountType, &QComboBox::currentIndexChanged, this, &CLoginDlg::onAccountTypeChanged);
    connect(m_password, &QLineEdit::returnPressed, this, &CLoginDlg::onAccept);
    m_accept->setShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Enter));
}

void CLoginDlg::fillRememberedLogin()
{
    LoginActions::fillRemembered(m_userName, m_password, m_savePassword);
}

void CLoginDlg::fillAccountTypes()
{
    const int mask = CGlobalLogic::Instance()->getPlatformCap();
    for (int type = 0; type < 4; ++type) {
        if (mask & (1 << type))
            m_accountType->addItem(loginTypeText(type), type);
    }
    if (m_accountType->count() > 1) {
        // A position, not a search by data: a type not offered selects nothing.
        m_accountType->setCurrentIndex(CMainIni::getLoginInfo().type < m_accountType->count()
                                           ? CMainIni::getLoginInfo().type
                                           : -1);
    } else {
        m_accountType->setCurrentIndex(0);
    }
    // The operator never chooses: the remembered (or first offered) type is used.
    m_accountType->hide();
    m_accountTypeLabel->hide();
}

bool CLoginDlg::onAccept()
{
    const int type = m_accountType->currentIndex() >= 0 ? m_accountType->currentData().toInt() : 0;
    const QString server = type == kCloudType ? CMainIni::getCloudUrl() : QString();
    return LoginActions::login(this, m_userName, m_password, m_savePassword, type, server);
}

void CLoginDlg::onCancel()
{
    hide();
    reject();
}

void CLoginDlg::onAccountTypeChanged(int index)
{
    const bool cloud = index >= 0 && m_accountType->itemData(index).toInt() == kCloudType;
    m_noAccount->setVisible(cloud);
    m_register->setVisible(cloud);
}

void CLoginDlg::onClickedShowPassword(bool show)
{
    m_password->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
}

void CLoginDlg::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, 65);
    gradient.setColorAt(0, getSkinColor(SkinColor_LoginTitleBackBegin));
    gradient.setColorAt(1, getSkinColor(SkinColor_LoginTitleBackEnd));
    painter.fillRect(QRect(0, 0, width(), kBandHeight), gradient);
    painter.fillRect(QRect(0, kBandHeight, width(), 3), getSkinColor(SkinColor_LoginTitlePartBack));
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSize(11);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, width(), kBandHeight), Qt::AlignCenter, windowTitle());
    QDialog::paintEvent(event);
}

void CLoginDlg::resizeEvent(QResizeEvent *event)
{
    setMask(makeRoundedMask(size(), CMainIni::getMainWidgetArcR()));
    QDialog::resizeEvent(event);
}

void CLoginDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
}
