#include "CNetGodEyeConfig.h"

#include "GuiLogging.h"
#include "NetFormRows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// NET_GOD_EYE_CONFIG_INFO: the switch, the main server's address (64
// characters and a terminator) and port, the extra server's address (64
// bytes, filled without terminator when full) and port.
constexpr int kEnabled = 0;
constexpr int kMainAddress = 1;
constexpr int kMainAddressWidth = 67;
constexpr int kMainPort = 68;
constexpr int kExtraAddress = 72;
constexpr int kExtraAddressWidth = 64;
constexpr int kExtraPort = 136;

constexpr int kAddressLength = 64;

} // namespace

CNetGodEyeConfig::CNetGodEyeConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetGodEyeConfig"));
    resize(610, 340);
    createForm();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    lineEditMainAddress->setMaxLength(kAddressLength);
    lineEditExtraAddress->setMaxLength(kAddressLength);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CNetGodEyeConfig::onStateChanged);
}

// Each row ends with a hint whose wording comes from the translation.
void CNetGodEyeConfig::createForm()
{
    QGridLayout *grid = NetFormRows::grid(this);
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    grid->addWidget(checkBoxEnable, 0, 0);
    int row = 1;
    const auto add = [&](const char *caption, const QString &text, const char *name, const char *tip,
                         const QString &tipText) {
        grid->addWidget(NetFormRows::caption(this, tip, tipText), row, 2);
        return NetFormRows::addRow(grid, row++, caption, text, name);
    };
    lineEditMainAddress =
        add("labelMainAddress", tr("MainAddress"), "lineEditMainAddress", "labelMainAddressTips", tr("AddressTips"));
    lineEditMainPort = add("labelMainPort", tr("MainPort"), "lineEditMainPort", "labelMainPortTips", tr("PortTips"));
    lineEditExtraAddress = add("labelExtraAddress", tr("ExtraAddress"), "lineEditExtraAddress",
                               "labelExtraAddressTips", tr("AddressTips"));
    lineEditExtraPort =
        add("labelExtraPort", tr("ExtraPort"), "lineEditExtraPort", "labelExtraPortTips", tr("PortTips"));
    NetFormRows::pushTopLeft(grid, 1, 3, 4);
}

QList<QLineEdit *> CNetGodEyeConfig::edits() const
{
    return {lineEditMainAddress, lineEditMainPort, lineEditExtraAddress, lineEditExtraPort};
}

QList<NetRecordFields::Field> CNetGodEyeConfig::fields() const
{
    using NetRecordFields::number;
    using NetRecordFields::text;
    using TextField::Tail;
    return {text(lineEditMainAddress, kMainAddress, kMainAddressWidth, Tail::Zeroed),
            number(lineEditMainPort, kMainPort),
            text(lineEditExtraAddress, kExtraAddress, kExtraAddressWidth, Tail::FullWidth),
            number(lineEditExtraPort, kExtraPort)};
}

// The fields follow "Enable" only when the fill changes its state; after a
// failed read they stay disabled unless it does.
void CNetGodEyeConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update NetGodEyeConfig";
    setControlsEnabled(ok != 0);
    checkBoxEnable->setChecked(flagAt(kEnabled));
    NetRecordFields::show(this, fields());
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CNetGodEyeConfig::onStateChanged(int state)
{
    for (QLineEdit *edit : edits())
        edit->setEnabled(state == Qt::Checked);
}

void CNetGodEyeConfig::onSaveConfig()
{
    setFlagAt(kEnabled, checkBoxEnable->isChecked());
    NetRecordFields::store(this, fields());
    CConfigPageBase::onSaveConfig();
}
