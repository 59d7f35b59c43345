#include "CNetVPNConfig.h"

#include "GuiLogging.h"
#include "NetIpv4.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

namespace {

// NET_VPN_CONFIG_INFO: byte 0 non-zero gives the server by name and port,
// zero by address. Two address fields: the "IP" box edits the one at 8, the
// "Address" box only shows the one at 140. Texts are NUL-terminated, 64
// bytes; bytes after a terminator go back as the device sent them.
constexpr int kByName = 0;
constexpr int kEnabled = 4;
constexpr int kServerAddress = 8;
constexpr int kUserName = 12;
constexpr int kPassword = 76;
constexpr int kShownAddress = 140;
constexpr int kServerName = 144;
constexpr int kPort = 208;
constexpr int kTextWidth = 64;
constexpr int kBoxWidth = 150;
constexpr TextField::Encoding kEncoding = TextField::Encoding::Local8Bit;

QString addressText(qint32 field)
{
    return NetIpv4::toText(NetIpv4::fromField(field));
}

} // namespace

CNetVPNConfig::CNetVPNConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetVPNConfig"));
    resize(629, 385);
    createWidgets();
    createLayout();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    // 64 characters may still be more bytes than the field holds; the save
    // cuts them to it.
    for (QLineEdit *box : {lineEditPassword, lineEditServerName, lineEditUserName})
        box->setMaxLength(kTextWidth);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CNetVPNConfig::onStateChanged);
}

void CNetVPNConfig::createWidgets()
{
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    labelUserName = namedChild<QLabel>("labelUserName", tr("UserName"));
    lineEditUserName = namedChild<QLineEdit>("lineEditUserName", QString());
    labelPassword = namedChild<QLabel>("labelPassword", tr("Password"));
    lineEditPassword = namedChild<QLineEdit>("lineEditPassword", QString());
    lineEditPassword->setEchoMode(QLineEdit::Password);
    labelServerName = namedChild<QLabel>("labelServerName", tr("ServerName"));
    lineEditServerName = namedChild<QLineEdit>("lineEditServerName", QString());
    labelHostIP = namedChild<QLabel>("labelHostIP", tr("IP"));
    lineEditHostIP = namedChild<QLineEdit>("lineEditHostIP", QString());
    labelIPAddress = namedChild<QLabel>("labelIPAddress", tr("Address"));
    lineEditIPAddress = namedChild<QLineEdit>("lineEditIPAddress", QString());
    labelPort = namedChild<QLabel>("labelPort", tr("Port"));
    lineEditPort = namedChild<QLineEdit>("lineEditPort", QString());
    for (QLineEdit *box : {lineEditUserName, lineEditPassword, lineEditServerName, lineEditHostIP, lineEditIPAddress,
                           lineEditPort})
        box->setMaximumWidth(kBoxWidth);
}

void CNetVPNConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(40, 40, 9, 9);
    grid->setVerticalSpacing(15);
    grid->addWidget(checkBoxEnable, 0, 0);
    grid->addWidget(labelUserName, 1, 0);
    grid->addWidget(lineEditUserName, 1, 1);
    grid->addWidget(labelPassword, 2, 0);
    grid->addWidget(lineEditPassword, 2, 1);
    grid->addWidget(labelServerName, 3, 0);
    grid->addWidget(lineEditServerName, 3, 1);
    grid->addWidget(labelHostIP, 3, 2);
    grid->addWidget(lineEditHostIP, 3, 3);
    grid->addWidget(labelIPAddress, 4, 0);
    grid->addWidget(lineEditIPAddress, 4, 1);
    grid->addWidget(labelPort, 5, 0);
    grid->addWidget(lineEditPort, 5, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0);
}

bool CNetVPNConfig::byName() const
{
    return byteAt(kByName) != 0;
}

void CNetVPNConfig::showNameMode(bool named)
{
    labelHostIP->setVisible(!named);
    lineEditHostIP->setVisible(!named);
    for (QWidget *widget : std::initializer_list<QWidget *>{labelServerName, lineEditServerName, labelPort,
                                                            lineEditPort})
        widget->setVisible(named);
}

void CNetVPNConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update NetVPNConfig";
    setControlsEnabled(ok != 0);
    showNameMode(byName());
    if (byName()) {
        lineEditServerName->setText(textAt(kServerName, kTextWidth, kEncoding));
        lineEditPort->setText(QString::number(int32At(kPort)));
        lineEditPort->setEnabled(false);
    } else {
        lineEditServerName->clear();
        lineEditPort->clear();
    }
    checkBoxEnable->setChecked(flagAt(kEnabled));
    lineEditPassword->setText(textAt(kPassword, kTextWidth, kEncoding));
    lineEditUserName->setText(textAt(kUserName, kTextWidth, kEncoding));
    lineEditIPAddress->setText(addressText(int32At(kShownAddress)));
    lineEditHostIP->setText(addressText(int32At(kServerAddress)));
    onStateChanged(checkBoxEnable->checkState());
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CNetVPNConfig::onStateChanged(int state)
{
    for (QLineEdit *box : {lineEditUserName, lineEditPassword, lineEditHostIP})
        box->setEnabled(state == Qt::Checked);
}

void CNetVPNConfig::onSaveConfig()
{
    setTextAt(kPassword, kTextWidth, lineEditPassword->text(), TextField::Tail::Kept, kEncoding);
    setTextAt(kUserName, kTextWidth, lineEditUserName->text(), TextField::Tail::Kept, kEncoding);
    setFlagAt(kEnabled, checkBoxEnable->isChecked());
    if (byName()) {
        setTextAt(kServerName, kTextWidth, lineEditServerName->text(), TextField::Tail::Kept, kEncoding);
        setInt32At(kPort, lineEditPort->text().toInt());
    } else {
        quint32 address = 0;
        if (!NetIpv4::parse(lineEditHostIP->text(), &address))
            address = 0;
        setInt32At(kServerAddress, NetIpv4::toField(address));
    }
    CConfigPageBase::onSaveConfig();
}
