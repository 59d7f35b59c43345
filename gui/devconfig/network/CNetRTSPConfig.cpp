#include "CNetRTSPConfig.h"

#include "FancyMessageBox.h"
#include "GuiLogging.h"
#include "NetConfigRecord.h"
#include "NetPortCheck.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

using namespace NetConfigRecord;

CNetRTSPConfig::CNetRTSPConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetRTSPConfig"));
    resize(434, 329);
    createWidgets();
    createLayout();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CNetRTSPConfig::onCheckEnabledChanged);
    connect(lineEditPort, &QLineEdit::cursorPositionChanged, this, &CNetRTSPConfig::onPortChanged);
}

void CNetRTSPConfig::createWidgets()
{
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    label = namedChild<QLabel>("label", tr("Port"));
    lineEditPort = new QLineEdit(this);
    lineEditPort->setObjectName(QStringLiteral("lineEditPort"));
    lineEditPort->setMinimumWidth(100);
    lineEditPort->setMaximumWidth(150);
    lineEditPort->setContextMenuPolicy(Qt::NoContextMenu);
    lineEditPort->setValidator(new QIntValidator(1, NetPortCheck::kMaxPort, this));
}

void CNetRTSPConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setVerticalSpacing(15);
    const QMargins margins = grid->contentsMargins();
    grid->setContentsMargins(40, 40, margins.right(), margins.bottom());
    grid->addWidget(checkBoxEnable, 1, 0, 1, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addWidget(label, 3, 0);
    grid->addWidget(lineEditPort, 3, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);
}

void CNetRTSPConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "Update RTSP Config";
    setControlsEnabled(ok != 0);
    checkBoxEnable->setChecked(flagAt(kRtspOn));
    lineEditPort->setText(QString::number(int32At(kRtspPort)));
    lineEditPort->setEnabled(flagAt(kRtspOn));
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CNetRTSPConfig::onCheckEnabledChanged(int state)
{
    lineEditPort->setEnabled(state != 0);
}

void CNetRTSPConfig::onPortChanged(int, int)
{
    NetPortCheck::clampField(lineEditPort, lineEditPort->text());
}

// The port shown is stored and checked also while the field is disabled.
void CNetRTSPConfig::onSaveConfig()
{
    setFlagAt(kRtspOn, checkBoxEnable->isChecked());
    setInt32At(kRtspPort, int(lineEditPort->text().toUInt()));
    const QString conflict = NetPortCheck::conflict(m_record, kRecordSize, "CNetRTSPConfig");
    if (!conflict.isEmpty()) {
        FancyMessageBox::showMessage(conflict);
        return;
    }
    CConfigPageBase::onSaveConfig();
}
