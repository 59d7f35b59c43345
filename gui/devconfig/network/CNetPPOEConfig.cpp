#include "CNetPPOEConfig.h"

#include "CMyIpAddrEdit.h"
#include "GuiLogging.h"
#include "NetAddressEditor.h"
#include "NetIpv4.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

namespace {

// NET_PPPOE_CONFIG_INFO: the switch, two NUL-terminated texts of 64 bytes
// and the link's address, first octet first.
constexpr int kEnabled = 0;
constexpr int kUserName = 76;
constexpr int kPassword = 140;
constexpr int kTextWidth = 64;
constexpr int kAddress = 208;
constexpr int kFieldWidth = 150;

} // namespace

CNetPPOEConfig::CNetPPOEConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetPPOEConfig"));
    resize(475, 361);
    createWidgets();
    createLayout();
    lineEditIP->setEditEnabled(false);
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CNetPPOEConfig::onCheckEnabledChanged);
}

void CNetPPOEConfig::createWidgets()
{
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    label = namedChild<QLabel>("label", tr("UserName"));
    lineEditUserName = namedChild<QLineEdit>("lineEditUserName", QString());
    lineEditUserName->setMinimumWidth(kFieldWidth);
    label_2 = namedChild<QLabel>("label_2", tr("Password"));
    lineEditPassword = namedChild<QLineEdit>("lineEditPassword", QString());
    lineEditPassword->setEchoMode(QLineEdit::Password);
    lineEditPassword->setMinimumWidth(kFieldWidth);
    label_3 = namedChild<QLabel>("label_3", tr("IP"));
    lineEditIP = NetAddressEditor::make(this, "lineEditIP");
}

void CNetPPOEConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    const QMargins margins = grid->contentsMargins();
    grid->setContentsMargins(40, 40, margins.right(), margins.bottom());
    grid->addWidget(checkBoxEnable, 0, 0, 1, 3);
    grid->addWidget(label, 1, 0);
    grid->addWidget(lineEditUserName, 1, 1, 1, 2);
    grid->addWidget(label_2, 2, 0);
    grid->addWidget(lineEditPassword, 2, 1, 1, 2);
    grid->addWidget(label_3, 3, 0);
    grid->addWidget(lineEditIP, 3, 1, 1, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);
}

// The password is read and written in the same character set as the user
// name, so that a password the operator does not touch goes back unchanged.
void CNetPPOEConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "Update PPOE Config";
    setControlsEnabled(ok != 0);
    checkBoxEnable->setChecked(flagAt(kEnabled));
    lineEditUserName->setText(textAt(kUserName, kTextWidth));
    lineEditPassword->setText(textAt(kPassword, kTextWidth));
    lineEditIP->setText(NetIpv4::toText(NetIpv4::fromField(int32At(kAddress))));
    // After a failed read every control stays disabled.
    if (ok)
        onCheckEnabledChanged(flagAt(kEnabled) ? Qt::Checked : Qt::Unchecked);
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CNetPPOEConfig::onCheckEnabledChanged(int state)
{
    lineEditUserName->setEnabled(state != 0);
    lineEditPassword->setEnabled(state != 0);
    lineEditIP->setEditEnabled(false);
}

void CNetPPOEConfig::onSaveConfig()
{
    setFlagAt(kEnabled, checkBoxEnable->isChecked());
    setTextAt(kUserName, kTextWidth, lineEditUserName->text());
    setTextAt(kPassword, kTextWidth, lineEditPassword->text());
    quint32 address = 0;
    if (!NetIpv4::parse(lineEditIP->text(), &address))
        address = 0;
    setInt32At(kAddress, NetIpv4::toField(address));
    CConfigPageBase::onSaveConfig();
}
