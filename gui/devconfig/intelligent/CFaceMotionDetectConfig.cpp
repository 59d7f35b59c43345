#include "CFaceMotionDetectConfig.h"

#include "AlarmLinkageBlock.h"
#include "GuiLogging.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>

CFaceMotionDetectConfig::CFaceMotionDetectConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CFaceMotionDetectConfig"));
    AlarmLinkageBlock::Options options;
    options.context = "CFaceMotionDetectConfig";
    options.areaOffset = kAreaOffset;
    options.outputLists = false;
    options.switchRows = AlarmLinkageBlock::kBuzzerFirstSwitchRows;
    m_linkage = new AlarmLinkageBlock(this, options);
    m_linkage->label->setObjectName(QStringLiteral("label_2"));
    // This page's period button keeps the object name the skin selects it by.
    m_linkage->toolButtoPeriodSetting->setObjectName(QStringLiteral("toolButtonPeriodSetting"));
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    createLayout();
    // Apply and OK follow the read, not the master enable.
    excludeFromControlsEnabled(toolButtonApply);
    excludeFromControlsEnabled(toolButtonOK);
    connect(m_linkage->checkBoxEnable, &QCheckBox::stateChanged, this, [this] { keepButtonsByRead(); });
}

void CFaceMotionDetectConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(15);
    grid->setContentsMargins(40, 40, 20, 20);
    int row = m_linkage->addToGrid(grid, 0);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), row++, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 6);
    grid->addLayout(createButtonRow(QStringLiteral("NormalControlButton")), row, 0, 1, 7);
}

void CFaceMotionDetectConfig::keepButtonsByRead()
{
    toolButtonApply->setEnabled(m_readOk);
    toolButtonOK->setEnabled(m_readOk);
}

void CFaceMotionDetectConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update FaceMotionDetect";
    m_readOk = ok != 0;
    m_linkage->fill(ok);
    keepButtonsByRead();
    // This device offers no FTP upload here; its switch is still saved.
    m_linkage->labelFTP->hide();
    m_linkage->comboBoxFTP->hide();
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// Without delays nothing can refuse the save.
void CFaceMotionDetectConfig::onSaveConfig()
{
    if (m_linkage->store())
        CConfigPageBase::onSaveConfig();
}
