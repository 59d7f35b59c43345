#include "CNetPhoneMultiMediaMsgConfig.h"

#include "GuiLogging.h"
#include "NetFormRows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// NET_MMS_CONFIG_INFO: the switch, three numbers of 16 bytes, the gateway's
// domain (40 bytes) and port, the MMS centre's domain (40 bytes) and port.
// Bytes 89-91 go back as read.
constexpr int kEnabled = 0;
constexpr int kPhoneNumbers[] = {1, 17, 33};
constexpr int kPhoneWidth = 16;
constexpr int kGatewayDomain = 49;
constexpr int kGatewayPort = 92;
constexpr int kMmscDomain = 96;
constexpr int kMmscPort = 136;
constexpr int kDomainWidth = 40;

} // namespace

CNetPhoneMultiMediaMsgConfig::CNetPhoneMultiMediaMsgConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetPhoneMultiMediaMsgConfig"));
    resize(527, 416);
    createForm();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CNetPhoneMultiMediaMsgConfig::onStateChanged);
}

void CNetPhoneMultiMediaMsgConfig::createForm()
{
    QGridLayout *grid = NetFormRows::grid(this);
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    grid->addWidget(checkBoxEnable, 0, 0);
    int row = 1;
    const auto add = [&](const char *caption, const QString &text, const char *name) {
        return NetFormRows::addRow(grid, row++, caption, text, name);
    };
    lineEditPhoneNum1 = add("labelPhoneNum1", tr("PhoneNum1"), "lineEditPhoneNum1");
    lineEditPhoneNum2 = add("labelPhoneNum2", tr("PhoneNum2"), "lineEditPhoneNum2");
    lineEditPhoneNum3 = add("labelPhoneNum3", tr("PhoneNum3"), "lineEditPhoneNum3");
    lineEditGateWayDomain = add("labelGateWayDomain", tr("GateWayDomain"), "lineEditGateWayDomain");
    lineEditGateWayPort = add("labelGateWayPort", tr("GateWayPort"), "lineEditGateWayPort");
    lineEditMmscDomain = add("labelMmscDomain", tr("MmscDomain"), "lineEditMmscDomain");
    lineEditMmscPort = add("labelMmscPort", tr("MmscPort"), "lineEditMmscPort");
    NetFormRows::pushTopLeft(grid, 5, 2, 7);
}

QList<QLineEdit *> CNetPhoneMultiMediaMsgConfig::edits() const
{
    return {lineEditPhoneNum1,  lineEditPhoneNum2,   lineEditPhoneNum3, lineEditGateWayDomain,
            lineEditGateWayPort, lineEditMmscDomain, lineEditMmscPort};
}

QList<NetRecordFields::Field> CNetPhoneMultiMediaMsgConfig::fields() const
{
    using NetRecordFields::number;
    using NetRecordFields::text;
    using TextField::Tail;
    return {text(lineEditPhoneNum1, kPhoneNumbers[0], kPhoneWidth, Tail::FullWidth),
            text(lineEditPhoneNum2, kPhoneNumbers[1], kPhoneWidth, Tail::FullWidth),
            text(lineEditPhoneNum3, kPhoneNumbers[2], kPhoneWidth, Tail::FullWidth),
            text(lineEditGateWayDomain, kGatewayDomain, kDomainWidth, Tail::FullWidth),
            number(lineEditGateWayPort, kGatewayPort),
            text(lineEditMmscDomain, kMmscDomain, kDomainWidth, Tail::FullWidth),
            number(lineEditMmscPort, kMmscPort)};
}

// After a failed read the fields stay disabled with the rest.
void CNetPhoneMultiMediaMsgConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update NetPhoneMultiMediaMsgConfig";
    setControlsEnabled(ok != 0);
    {
        const QSignalBlocker quiet(checkBoxEnable);
        checkBoxEnable->setChecked(flagAt(kEnabled));
    }
    NetRecordFields::show(this, fields());
    if (ok)
        onStateChanged(checkBoxEnable->checkState());
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CNetPhoneMultiMediaMsgConfig::onStateChanged(int state)
{
    for (QLineEdit *edit : edits())
        edit->setEnabled(state == Qt::Checked);
}

void CNetPhoneMultiMediaMsgConfig::onSaveConfig()
{
    setFlagAt(kEnabled, checkBoxEnable->isChecked());
    NetRecordFields::store(this, fields());
    CConfigPageBase::onSaveConfig();
}
