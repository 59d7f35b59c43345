#include "CNetPhoneConfig.h"

#include "GuiLogging.h"
#include "NetFormRows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// NET_PHONE_CONFIG_INFO: the switch, three numbers of 16 bytes, the send
// count; bytes 49-51 go back as read.
constexpr int kEnabled = 0;
constexpr int kPhoneNumbers[] = {1, 17, 33};
constexpr int kPhoneWidth = 16;
constexpr int kSendTimes = 52;

} // namespace

CNetPhoneConfig::CNetPhoneConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetPhoneConfig"));
    resize(600, 342);
    createWidgets();
    createLayout();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CNetPhoneConfig::onStateChanged);
}

void CNetPhoneConfig::createWidgets()
{
    using NetFormRows::caption;
    using NetFormRows::field;
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    labelPhoneNum1 = caption(this, "labelPhoneNum1", tr("PhoneNum1"));
    lineEditPhoneNum1 = field(this, "lineEditPhoneNum1");
    labelPhoneNum2 = caption(this, "labelPhoneNum2", tr("PhoneNum2"));
    lineEditPhoneNum2 = field(this, "lineEditPhoneNum2");
    labelPhoneNum3 = caption(this, "labelPhoneNum3", tr("PhoneNum3"));
    lineEditPhoneNum3 = field(this, "lineEditPhoneNum3");
    labelSendTimes = caption(this, "labelSendTimes", tr("SendTimes"));
    lineEditSendTimes = field(this, "lineEditSendTimes");
    for (QLineEdit *number : {lineEditPhoneNum1, lineEditPhoneNum2, lineEditPhoneNum3})
        number->setMaxLength(kPhoneWidth);
}

void CNetPhoneConfig::createLayout()
{
    QGridLayout *grid = NetFormRows::grid(this);
    grid->addWidget(checkBoxEnable, 0, 0);
    NetFormRows::lay(grid,
                     {{labelPhoneNum1, lineEditPhoneNum1},
                      {labelPhoneNum2, lineEditPhoneNum2},
                      {labelPhoneNum3, lineEditPhoneNum3},
                      {labelSendTimes, lineEditSendTimes}},
                     1);
    NetFormRows::pushTopLeft(grid, 3, 2, 4);
}

QList<NetRecordFields::Field> CNetPhoneConfig::fields() const
{
    using TextField::Tail;
    return {NetRecordFields::text(lineEditPhoneNum1, kPhoneNumbers[0], kPhoneWidth, Tail::FullWidth),
            NetRecordFields::text(lineEditPhoneNum2, kPhoneNumbers[1], kPhoneWidth, Tail::FullWidth),
            NetRecordFields::text(lineEditPhoneNum3, kPhoneNumbers[2], kPhoneWidth, Tail::FullWidth),
            NetRecordFields::number(lineEditSendTimes, kSendTimes)};
}

// After a failed read the fields stay disabled with the rest.
void CNetPhoneConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update NetPhoneConfig";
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

void CNetPhoneConfig::onStateChanged(int state)
{
    for (QLineEdit *edit : {lineEditPhoneNum1, lineEditPhoneNum2, lineEditPhoneNum3, lineEditSendTimes})
        edit->setEnabled(state == Qt::Checked);
}

void CNetPhoneConfig::onSaveConfig()
{
    setFlagAt(kEnabled, checkBoxEnable->isChecked());
    NetRecordFields::store(this, fields());
    CConfigPageBase::onSaveConfig();
}
