#include "CNetMobileConfig.h"

#include "GuiLogging.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

namespace {

// NET_MOBILE_CONFIG_INFO: the switch and the port; the rest goes back as read.
constexpr int kEnabled = 0;
constexpr int kPort = 72;

} // namespace

CNetMobileConfig::CNetMobileConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetMobileConfig"));
    resize(534, 354);
    createWidgets();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    lineEditHostPort->setValidator(new QIntValidator(1, 65535, lineEditHostPort));
    connect(checkBoxEnableMobile, &QCheckBox::stateChanged, this, &CNetMobileConfig::onstateChanged);
}

void CNetMobileConfig::createWidgets()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(40, 40, 9, 9);
    grid->setVerticalSpacing(15);
    checkBoxEnableMobile = namedChild<QCheckBox>("checkBoxEnableMobile", tr("Enable"));
    label_2 = namedChild<QLabel>("label_2", tr("Port"));
    lineEditHostPort = namedChild<QLineEdit>("lineEditHostPort", QString());
    lineEditHostPort->setMaximumWidth(150);
    lineEditHostPort->setContextMenuPolicy(Qt::NoContextMenu);
    grid->addWidget(checkBoxEnableMobile, 0, 0);
    grid->addWidget(label_2, 1, 0);
    grid->addWidget(lineEditHostPort, 1, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
}

void CNetMobileConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "updateMobileConfig";
    setControlsEnabled(ok != 0);
    checkBoxEnableMobile->setChecked(flagAt(kEnabled));
    onstateChanged(checkBoxEnableMobile->checkState());
    lineEditHostPort->setText(QString::number(int32At(kPort)));
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// The box's own state counts, not the argument.
void CNetMobileConfig::onstateChanged(int)
{
    lineEditHostPort->setEnabled(checkBoxEnableMobile->isChecked());
}

void CNetMobileConfig::onSaveConfig()
{
    setFlagAt(kEnabled, checkBoxEnableMobile->isChecked());
    setInt32At(kPort, lineEditHostPort->text().toInt());
    CConfigPageBase::onSaveConfig();
}
