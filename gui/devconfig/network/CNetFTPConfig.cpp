#include "CNetFTPConfig.h"

#include "GuiLogging.h"
#include "NetPortCheck.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <algorithm>

namespace {

// NET_FTP_CONFIG_INFO: texts fill their fields, a NUL only when shorter.
constexpr int kEnabled = 0;
constexpr int kServer = 4;
constexpr int kNameWidth = 64;
constexpr int kPort = 72;
constexpr int kUserName = 76;
constexpr int kPassword = 140;
constexpr int kAnonymous = 204;
constexpr int kRemotePath = 208;
constexpr int kPathWidth = 260;
constexpr int kMaxFileLength = 468;

constexpr int kFieldWidth = 150;
constexpr int kMaxFileLengthDigits = 5;

} // namespace

CNetFTPConfig::CNetFTPConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetFTPConfig"));
    resize(454, 376);
    createWidgets();
    createLayout();
    lineEditServerPort->setValidator(new QIntValidator(1, NetPortCheck::kMaxPort, this));
    lineEditMaxFileLen->setValidator(new QIntValidator(1, 65535, this));
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CNetFTPConfig::onCheckEnabledChanged);
    connect(lineEditServerPort, &QLineEdit::cursorPositionChanged, this, &CNetFTPConfig::onServerPortChanged);
    connect(checkBoxAnonymous, &QCheckBox::stateChanged, this, &CNetFTPConfig::oncheckBoxAnonymousChanged);
}

void CNetFTPConfig::createWidgets()
{
    const auto field = [this](const char *name) {
        auto *made = namedChild<QLineEdit>(name, QString());
        made->setMinimumWidth(kFieldWidth);
        made->setContextMenuPolicy(Qt::NoContextMenu);
        return made;
    };
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    label = namedChild<QLabel>("label", tr("Server Address"));
    lineEditServerAddr = field("lineEditServerAddr");
    label_2 = namedChild<QLabel>("label_2", tr("Server Port"));
    lineEditServerPort = field("lineEditServerPort");
    checkBoxAnonymous = namedChild<QCheckBox>("checkBoxAnonymous", tr("Anonymous"));
    label_3 = namedChild<QLabel>("label_3", tr("UserName"));
    lineEditUserName = field("lineEditUserName");
    label_4 = namedChild<QLabel>("label_4", tr("Password"));
    lineEditPassword = field("lineEditPassword");
    lineEditPassword->setEchoMode(QLineEdit::Password);
    label_5 = namedChild<QLabel>("label_5", tr("Max File Len"));
    lineEditMaxFileLen = field("lineEditMaxFileLen");
    lineEditMaxFileLen->setMinimumWidth(80);
    lineEditMaxFileLen->setFixedWidth(80);
    lineEditMaxFileLen->setMaxLength(kMaxFileLengthDigits);
    label_7 = namedChild<QLabel>("label_7", tr("MB"));
    label_6 = namedChild<QLabel>("label_6", tr("Remote Path"));
    lineEditRemotePath = field("lineEditRemotePath");
}

void CNetFTPConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(40, 40, 9, 9);
    grid->setVerticalSpacing(15);
    grid->addWidget(checkBoxEnable, 0, 0, 1, 3);
    grid->addWidget(label, 1, 0);
    grid->addWidget(lineEditServerAddr, 1, 1, 1, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 3);
    grid->addWidget(label_2, 2, 0);
    grid->addWidget(lineEditServerPort, 2, 1, 1, 2);
    grid->addWidget(checkBoxAnonymous, 3, 0, 1, 3);
    grid->addWidget(label_3, 4, 0);
    grid->addWidget(lineEditUserName, 4, 1, 1, 2);
    grid->addWidget(label_4, 5, 0);
    grid->addWidget(lineEditPassword, 5, 1, 1, 2);
    grid->addWidget(label_5, 6, 0);
    grid->addWidget(lineEditMaxFileLen, 6, 1);
    grid->addWidget(label_7, 6, 2);
    grid->addWidget(label_6, 7, 0);
    grid->addWidget(lineEditRemotePath, 7, 1, 1, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 8, 0);
}

// The password is read in the same character set it is written in, so that
// a password the operator does not touch goes back unchanged.
void CNetFTPConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    checkBoxAnonymous->setChecked(false);
    qCDebug(lcDevConfig) << "Update FTP Config";
    setControlsEnabled(ok != 0);
    checkBoxEnable->setChecked(flagAt(kEnabled));
    checkBoxAnonymous->setChecked(flagAt(kAnonymous));
    lineEditServerAddr->setText(textAt(kServer, kNameWidth));
    lineEditServerPort->setText(QString::number(int32At(kPort)));
    lineEditUserName->setText(textAt(kUserName, kNameWidth));
    lineEditPassword->setText(textAt(kPassword, kNameWidth));
    showMaxFileLength();
    lineEditRemotePath->setText(textAt(kRemotePath, kPathWidth));
    setServerFieldsEnabled(flagAt(kEnabled));
    if (!ok) // the boxes' own slots enabled fields on the way
        setControlsEnabled(false);
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// The field takes five digits as typed; a longer stored value is shown
// whole, and goes back as read unless the operator changes the text.
void CNetFTPConfig::showMaxFileLength()
{
    m_shownMaxFileLength = QString::number(quint32(int32At(kMaxFileLength)));
    lineEditMaxFileLen->setMaxLength(std::max(kMaxFileLengthDigits, int(m_shownMaxFileLength.size())));
    lineEditMaxFileLen->setText(m_shownMaxFileLength);
}

void CNetFTPConfig::setServerFieldsEnabled(bool enabled)
{
    for (QWidget *field : QList<QWidget *>{checkBoxAnonymous, lineEditServerAddr, lineEditServerPort,
                                          lineEditMaxFileLen, lineEditRemotePath})
        field->setEnabled(enabled);
}

void CNetFTPConfig::onCheckEnabledChanged(int state)
{
    setServerFieldsEnabled(state != 0);
    const bool login = state != 0 && !checkBoxAnonymous->isChecked();
    lineEditUserName->setEnabled(login);
    lineEditPassword->setEnabled(login);
}

void CNetFTPConfig::oncheckBoxAnonymousChanged(int state)
{
    const bool login = checkBoxEnable->isChecked() && state == 0;
    lineEditUserName->setEnabled(login);
    lineEditPassword->setEnabled(login);
}

void CNetFTPConfig::onServerPortChanged(int, int)
{
    NetPortCheck::clampField(lineEditServerPort, lineEditServerPort->text());
}

// No checks: the user name and password are stored also while
// "Anonymous" is ticked.
void CNetFTPConfig::onSaveConfig()
{
    using TextField::Tail;
    setFlagAt(kEnabled, checkBoxEnable->isChecked());
    setFlagAt(kAnonymous, checkBoxAnonymous->isChecked());
    setInt32At(kPort, qint32(lineEditServerPort->text().toUInt()));
    if (lineEditMaxFileLen->text() != m_shownMaxFileLength)
        setInt32At(kMaxFileLength, qint32(lineEditMaxFileLen->text().toUInt()));
    setTextAt(kServer, kNameWidth, lineEditServerAddr->text(), Tail::FullWidth);
    setTextAt(kRemotePath, kPathWidth, lineEditRemotePath->text(), Tail::FullWidth);
    setTextAt(kUserName, kNameWidth, lineEditUserName->text(), Tail::FullWidth);
    setTextAt(kPassword, kNameWidth, lineEditPassword->text(), Tail::FullWidth);
    CConfigPageBase::onSaveConfig();
}
