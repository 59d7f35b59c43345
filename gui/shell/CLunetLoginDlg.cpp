#include "CLunetLoginDlg.h"

#include "CEmptyAreaDragger.h"
#include "LoginActions.h"
#include "SkinColor.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const int kLocalAccountKind = 0;
const QString kYellowButton = QStringLiteral("background-color: rgb(253, 208, 0);\nborder-radius:5px;");
} // namespace

CLunetLoginDlg::CLunetLoginDlg(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("CLunetLoginDlg"));
    setStyleSheet(QStringLiteral("background-color: rgb(242, 238, 234);"));
    setMinimumSize(500, 350);
    resize(501, 346);
    setWindowTitle(QString());
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(createTitle());
    auto *body = new QHBoxLayout;
    body->setSpacing(10);
    body->setContentsMargins(0, 0, 15, 0);
    auto *logoArea = new QGridLayout;
    auto *logo = new QToolButton(this);
    logo->setObjectName(QStringLiteral("logoBtn"));
    logo->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0);"));
    const QPixmap picture(getSkinPath() + QStringLiteral("/logos/logo_top_login.png"));
    logo->setIcon(QIcon(picture));
    logo->setIconSize(picture.size());
    logo->setAutoFillBackground(true);
    logoArea->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    logoArea->addWidget(logo, 1, 1);
    logoArea->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    logoArea->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    logoArea->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    body->addLayout(logoArea);
    auto *panelColumn = new QVBoxLayout;
    panelColumn->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    panelColumn->addWidget(createLoginPanel());
    panelColumn->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    body->addLayout(panelColumn);
    outer->addLayout(body);
    setObjectName(QStringLiteral("LunetLoginDlg"));

    LoginActions::fillRemembered(m_userName, m_password, m_savePassword);
    new CEmptyAreaDragger(this);
    LoginActions::fadeIn(this);
}

QWidget *CLunetLoginDlg::createTitle()
{
    auto *title = new QFrame(this);
    title->setObjectName(QStringLiteral("frameTitle"));
    title->setMinimumSize(35, 35);
    title->setStyleSheet(QStringLiteral("background-color: rgb(253, 208, 0);"));
    title->setFrameShape(QFrame::StyledPanel);
    title->setFrameShadow(QFrame::Raised);
    auto *row = new QHBoxLayout(title);
    row->setContentsMargins(9, 0, 9, 0);
    auto *caption = new QLabel(tr("Login"), title);
    caption->setObjectName(QStringLiteral("label_4"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    row->addWidget(caption);
    row->addStretch();
    m_closeButton = new QToolButton(title);
    m_closeButton->setObjectName(QStringLiteral("CloseBtn"));
    m_closeButton->setStyleSheet(QStringLiteral("image: url(:/resources/images-Lunet/sys_cls.png);\n"
                                                "background-color: rgba(255, 255, 255, 0);"));
    row->addWidget(m_closeButton);
    connect(m_closeButton, &QToolButton::clicked, this, &CLunetLoginDlg::onCancel);
    return title;
}

QLineEdit *CLunetLoginDlg::makeField(const QString &placeholder)
{
    auto *edit = new QLineEdit(this);
    edit->setPlaceholderText(placeholder);
    edit->setMinimumSize(220, 30);
    QFont font = edit->font();
    font.setPointSize(10);
    edit->setFont(font);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setStyleSheet(QStringLiteral("color:rgb(0,0,0);\nborder:0px;\nborder-bottom:2px solid rgb(0,0,0);"));
    edit->setMaxLength(32);
    edit->setObjectName(QStringLiteral("LunetLINE"));
    return edit;
}

QToolButton *CLunetLoginDlg::makeButton(const QString &text)
{
    auto *button = new QToolButton(this);
    button->setText(text);
    button->setMinimumSize(220, 33);
    button->setStyleSheet(kYellowButton);
    button->setObjectName(QStringLiteral("LunetToolButton"));
    return button;
}

QWidget *CLunetLoginDlg::createLoginPanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("frameLogin"));
    panel->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    auto *margins = new QVBoxLayout(panel);
    margins->setContentsMargins(35, 25, 25, 25);
    auto *column = new QVBoxLayout;
    column->setSpacing(8);
    auto *heading = new QHBoxLayout;
    auto *bar = new QLabel(QStringLiteral("|"), panel);
    bar->setMaximumWidth(10);
    QFont barFont(QStringLiteral("DFKai-SB"), 18);
    barFont.setBold(true);
    bar->setFont(barFont);
    auto *caption = new QLabel(tr("Login"), panel);
    QFont captionFont = caption->font();
    captionFont.setPointSize(10);
    captionFont.setBold(true);
    caption->setFont(captionFont);
    heading->addWidget(bar);
    heading->addWidget(caption);
    heading->addStretch();
    column->addLayout(heading);
    m_userName = makeField(tr("UserName"));
    m_password = makeField(tr("Password"));
    m_password->setEchoMode(QLineEdit::Password);
    connect(m_password, &QLineEdit::returnPressed, this, &CLunetLoginDlg::onAccept);
    column->addWidget(m_userName);
    column->addWidget(m_password);
    auto *saveRow = new QHBoxLayout;
    saveRow->setSpacing(0);
    saveRow->addStretch();
    m_savePassword = new QCheckBox(tr("Remember Password"), panel);
    m_savePassword->setLayoutDirection(Qt::LeftToRight);
    m_savePassword->setStyleSheet(QStringLiteral("color: rgb(69, 235, 216);"));
    m_savePassword->setObjectName(QStringLiteral("CommonCheckButton"));
    saveRow->addWidget(m_savePassword);
    column->addLayout(saveRow);
    column->addSpacerItem(new QSpacerItem(169, 13));
    column->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_accept = makeButton(tr("Login"));
    m_accept->setShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Enter));
    connect(m_accept, &QToolButton::clicked, this, &CLunetLoginDlg::onAccept);
    m_cancel = makeButton(tr("Exit"));
    m_cancel->setMaximumWidth(220);
    connect(m_cancel, &QToolButton::clicked, this, &CLunetLoginDlg::onCancel);
    column->addWidget(m_accept);
    column->addWidget(m_cancel);
    margins->addLayout(column);
    return panel;
}

bool CLunetLoginDlg::onAccept()
{
    return LoginActions::login(this, m_userName, m_password, m_savePassword, kLocalAccountKind, QString());
}

void CLunetLoginDlg::onCancel()
{
    hide();
    reject();
}

void CLunetLoginDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
}

void CLunetLoginDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
}
