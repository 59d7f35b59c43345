#include "CNetDomainServerSetConfig.h"

#include "GuiLogging.h"
#include "NetFormRows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

namespace {

// NET_DOMAIN_SERVER_CONFIG_INFO: the switch, the server name and user name
// (64 bytes each, filled without terminator when full), the port, and the
// password up to the end of the record, written with its terminator and
// nothing after it. Bytes 1-7 go back as read.
constexpr int kEnabled = 0;
constexpr int kServerName = 8;
constexpr int kPort = 72;
constexpr int kUserName = 76;
constexpr int kPassword = 140;
constexpr int kTextWidth = 64;
constexpr int kPasswordWidth = 88;

} // namespace

CNetDomainServerSetConfig::CNetDomainServerSetConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetDomainServerSetConfig"));
    resize(690, 434);
    createForm();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CNetDomainServerSetConfig::onStateChanged);
}

void CNetDomainServerSetConfig::createForm()
{
    QGridLayout *grid = NetFormRows::grid(this);
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    grid->addWidget(checkBoxEnable, 0, 0);
    int row = 1;
    const auto add = [&](const char *caption, const QString &text, const char *name) {
        return NetFormRows::addRow(grid, row++, caption, text, name);
    };
    lineEditServerName = add("labelServerName", tr("Server Name"), "lineEditServerName");
    lineEditHostPort = add("labelHostPort", tr("Server Port"), "lineEditHostPort");
    lineEdit_3 = add("labelHeart", tr("Heart"), "lineEdit_3");
    lineEditUserName = add("labelUserName", tr("UserName"), "lineEditUserName");
    lineEditPassword = add("labelPassword", tr("Password"), "lineEditPassword");
    lineEditPassword->setEchoMode(QLineEdit::Password);
    lineEditPassword->setMaxLength(kPasswordWidth - 1);
    NetFormRows::pushTopLeft(grid, 1, 2, 5);
}

QList<NetRecordFields::Field> CNetDomainServerSetConfig::fields() const
{
    using NetRecordFields::text;
    using TextField::Tail;
    return {text(lineEditServerName, kServerName, kTextWidth, Tail::FullWidth),
            NetRecordFields::number(lineEditHostPort, kPort),
            text(lineEditUserName, kUserName, kTextWidth, Tail::FullWidth),
            text(lineEditPassword, kPassword, kPasswordWidth, Tail::Kept)};
}

// The fields follow "Enable" only when the fill changes its state; after a
// failed read they stay disabled unless it does.
void CNetDomainServerSetConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "Update NetDomainServerSetConfig";
    setControlsEnabled(ok != 0);
    checkBoxEnable->setChecked(flagAt(kEnabled));
    NetRecordFields::show(this, fields());
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// "Enable" itself and the "Heart" field keep their state.
void CNetDomainServerSetConfig::onStateChanged(int state)
{
    for (QLineEdit *edit : {lineEditServerName, lineEditHostPort, lineEditUserName, lineEditPassword})
        edit->setEnabled(state == Qt::Checked);
}

void CNetDomainServerSetConfig::onSaveConfig()
{
    setFlagAt(kEnabled, checkBoxEnable->isChecked());
    NetRecordFields::store(this, fields());
    CConfigPageBase::onSaveConfig();
}
