#include "CNetDASConfig.h"

#include "GuiLogging.h"
#include "NetFormRows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLineEdit>

namespace {

// NET_DAS_CONFIG_INFO: the switch, the server address, its port (unsigned),
// the user name, the password and the serial number, texts of 64 bytes.
// Bytes 65-67 go back as read.
constexpr int kEnabled = 0;
constexpr int kServerAddress = 1;
constexpr int kPort = 68;
constexpr int kUserName = 72;
constexpr int kPassword = 136;
constexpr int kSerialNumber = 200;
constexpr int kTextWidth = 64;

constexpr int kSerialNumberLength = 63;
constexpr int kFieldColumn = 3;

} // namespace

CNetDASConfig::CNetDASConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetDASConfig"));
    resize(400, 300);
    createForm();
    lineEditServerPort->setValidator(new QIntValidator(0, 65535, lineEditServerPort));
    lineEditSerialNO->setMaxLength(kSerialNumberLength);
    lineEditUserName->setMaxLength(kTextWidth);
    lineEditPassword->setMaxLength(kTextWidth);
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CNetDASConfig::onCheckEnabledChanged);
}

void CNetDASConfig::createForm()
{
    QGridLayout *grid = NetFormRows::grid(this);
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    grid->addWidget(checkBoxEnable, 0, 0, 1, 4);
    int row = 1;
    const auto add = [&](const char *caption, const QString &text, const char *name) {
        QLineEdit *made = NetFormRows::addRow(grid, row++, caption, text, name, kFieldColumn);
        made->setContextMenuPolicy(Qt::NoContextMenu);
        return made;
    };
    lineEditSerialNO = add("label", tr("SerialNO"), "lineEditSerialNO");
    lineEditServerAddr = add("label_2", tr("Server Address"), "lineEditServerAddr");
    lineEditServerPort = add("label_3", tr("Server Port"), "lineEditServerPort");
    lineEditUserName = add("label_4", tr("UserName"), "lineEditUserName");
    lineEditPassword = add("label_5", tr("Password"), "lineEditPassword");
    lineEditPassword->setEchoMode(QLineEdit::Password);
    NetFormRows::pushTopLeft(grid, 0, 5, 5);
}

QList<QLineEdit *> CNetDASConfig::edits() const
{
    return {lineEditSerialNO, lineEditServerAddr, lineEditServerPort, lineEditUserName, lineEditPassword};
}

// Every text, the password too, is read and written in one character set,
// so that a value the operator leaves alone goes back as the device sent it.
QList<NetRecordFields::Field> CNetDASConfig::fields() const
{
    using NetRecordFields::text;
    using TextField::Tail;
    return {text(lineEditSerialNO, kSerialNumber, kTextWidth, Tail::FullWidth),
            text(lineEditUserName, kUserName, kTextWidth, Tail::FullWidth),
            text(lineEditServerAddr, kServerAddress, kTextWidth, Tail::FullWidth),
            text(lineEditPassword, kPassword, kTextWidth, Tail::FullWidth),
            NetRecordFields::number(lineEditServerPort, kPort, NetRecordFields::Kind::UInt32)};
}

void CNetDASConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "Update DAS Config";
    setControlsEnabled(ok != 0);
    checkBoxEnable->setChecked(flagAt(kEnabled));
    NetRecordFields::show(this, fields());
    onCheckEnabledChanged(flagAt(kEnabled) ? Qt::Checked : Qt::Unchecked);
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CNetDASConfig::onCheckEnabledChanged(int state)
{
    for (QLineEdit *edit : edits())
        edit->setEnabled(state != Qt::Unchecked);
}

// The debug line names the registration, never the password.
void CNetDASConfig::onSaveConfig()
{
    setFlagAt(kEnabled, checkBoxEnable->isChecked());
    qCDebug(lcDevConfig) << "DAS serial" << lineEditSerialNO->text() << "user" << lineEditUserName->text() << "server"
                         << lineEditServerAddr->text();
    NetRecordFields::store(this, fields());
    CConfigPageBase::onSaveConfig();
}
