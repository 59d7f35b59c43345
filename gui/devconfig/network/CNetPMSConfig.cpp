#include "CNetPMSConfig.h"

#include "GuiLogging.h"
#include "NetFormRows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// NET_PMS_CONFIG_INFO: the switch at 4 and the subscriber count at 228.
// The server (5), its port (72) and the box ID (76) are not edited here.
constexpr int kEnabled = 4;
constexpr int kSubscribers = 228;

} // namespace

CNetPMSConfig::CNetPMSConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetPMSConfig"));
    resize(526, 334);
    createWidgets();
    createLayout();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    lineEditHostPort->setValidator(new QIntValidator(1, 65535, lineEditHostPort));
    for (QWidget *hidden : QList<QWidget *>{labelBoxID, labelServerName, labelHostPort, labelMaxSub, lineEditHostPort,
                                            lineEditServerName, toolButtonClear})
        hidden->hide();
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CNetPMSConfig::onstateChanged);
}

void CNetPMSConfig::createWidgets()
{
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    labelServerName = namedChild<QLabel>("labelServerName", tr("Server Address"));
    lineEditServerName = NetFormRows::field(this, "lineEditServerName");
    labelHostPort = namedChild<QLabel>("labelHostPort", tr("Server Port"));
    lineEditHostPort = NetFormRows::field(this, "lineEditHostPort");
    labelBoxID = namedChild<QLabel>("labelBoxID", tr("BoxID"));
    labelMaxSub = namedChild<QLabel>("labelMaxSub", tr("MaxSub"));
    toolButtonClear = new QToolButton(this);
    toolButtonClear->setObjectName(QStringLiteral("toolButtonClear"));
    toolButtonClear->setText(tr("Clear"));
    toolButtonClear->setMinimumSize(80, 30);
}

void CNetPMSConfig::createLayout()
{
    QGridLayout *grid = NetFormRows::grid(this);
    grid->addWidget(checkBoxEnable, 0, 0);
    grid->addWidget(labelServerName, 1, 0);
    grid->addWidget(lineEditServerName, 1, 1, 1, 2);
    grid->addWidget(labelHostPort, 2, 0);
    grid->addWidget(lineEditHostPort, 2, 1, 1, 2);
    grid->addWidget(labelBoxID, 3, 0);
    grid->addWidget(labelMaxSub, 4, 0, 1, 2);
    grid->addWidget(toolButtonClear, 4, 2);
    NetFormRows::pushTopLeft(grid, 4, 3, 4);
}

void CNetPMSConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update NetPMSConfig";
    setControlsEnabled(ok != 0);
    checkBoxEnable->setChecked(flagAt(kEnabled));
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// The switch governs no other visible control.
void CNetPMSConfig::onstateChanged(int) {}

// Every byte but the switch goes back as the device sent it.
void CNetPMSConfig::onSaveConfig()
{
    setFlagAt(kEnabled, checkBoxEnable->isChecked());
    CConfigPageBase::onSaveConfig();
}

void CNetPMSConfig::onbtnClear()
{
    m_clearValue = 0;
    emit emitclearPhoneInfoNum(kClearCommand, reinterpret_cast<char *>(&m_clearValue), int(sizeof m_clearValue));
}

// A cleared count is kept in the page's record, so that the next save does
// not bring the old count back.
void CNetPMSConfig::onUpdateNetPMSClearPhoneInfoNum(int result)
{
    if (result < 1)
        return;
    setInt32At(kSubscribers, 0);
    labelMaxSub->setText(QStringLiteral("%1 %2").arg(tr("MaxSub")).arg(int32At(kSubscribers)));
}
