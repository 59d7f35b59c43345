#include "CVDVideoLoss.h"

#include "AlarmLinkageBlock.h"
#include "GuiLogging.h"

#include <QGridLayout>
#include <QSpacerItem>

CVDVideoLoss::CVDVideoLoss(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CVDVideoLoss"));
    AlarmLinkageBlock::Options options;
    options.context = "CVDVideoLoss";
    options.areaOffset = kAreaOffset;
    m_linkage = new AlarmLinkageBlock(this, options);
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    createLayout();
}

void CVDVideoLoss::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setSpacing(15);
    grid->setContentsMargins(40, 40, 20, 20);
    const int next = m_linkage->addToGrid(grid, 0);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), next, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 6);
}

void CVDVideoLoss::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update VDVideoLoss";
    m_linkage->fill(ok);
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CVDVideoLoss::onSaveConfig()
{
    if (m_linkage->store())
        CConfigPageBase::onSaveConfig();
}
