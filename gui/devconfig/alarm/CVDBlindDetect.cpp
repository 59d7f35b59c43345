#include "CVDBlindDetect.h"

#include "AlarmLinkageBlock.h"
#include "DetectSensitivity.h"
#include "GuiLogging.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

CVDBlindDetect::CVDBlindDetect(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CVDBlindDetect"));
    AlarmLinkageBlock::Options options;
    options.context = "CVDBlindDetect";
    options.areaOffset = kAreaOffset;
    m_linkage = new AlarmLinkageBlock(this, options);
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    label = namedChild<QLabel>("label", tr("Sensitivity"));
    comboBoxSensitivity = new QComboBox(this);
    comboBoxSensitivity->setObjectName(QStringLiteral("comboBoxSensitivity"));
    DetectSensitivity::addItems(comboBoxSensitivity, "CVDBlindDetect");
    m_linkage->label->setObjectName(QStringLiteral("label_2"));
    createLayout();
}

// The block's rows one lower than on the video-loss page: the sensitivity
// takes row 1.
void CVDBlindDetect::createLayout()
{
    AlarmLinkageBlock &block = *m_linkage;
    auto *grid = new QGridLayout(this);
    grid->setSpacing(15);
    grid->setContentsMargins(40, 40, 20, 20);
    grid->addWidget(block.checkBoxEnable, 0, 0, 1, 2);
    grid->addWidget(label, 1, 0);
    grid->addWidget(comboBoxSensitivity, 1, 1);
    grid->addWidget(block.label, 2, 0);
    grid->addWidget(block.toolButtoPeriodSetting, 2, 1);
    int row = block.addListRows(grid, 3);
    AlarmLinkageBlock::addSwitchRow(grid, row++,
                                    {{block.labelWriteLog, block.comboBoxWriteLog},
                                     {block.labelShowMessage, block.comboBoxShowMessage},
                                     {block.labelSendEmail, block.comboBoxSendEmail}});
    AlarmLinkageBlock::addSwitchRow(grid, row++,
                                    {{block.labelBuzzer, block.comboBoxBuzzer},
                                     {block.labelFTP, block.comboBoxFTP},
                                     {block.labelPMS, block.comboBoxPhoneReport}});
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(6, 1);
}

void CVDBlindDetect::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update VDBlindDetect";
    m_linkage->fill(ok);
    DetectSensitivity::show(comboBoxSensitivity, int32At(kSensitivity));
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// A refused delay leaves the enable byte and the sensitivity written in the
// buffer; nothing is sent.
void CVDBlindDetect::onSaveConfig()
{
    setInt32At(kSensitivity, DetectSensitivity::stored(comboBoxSensitivity));
    if (m_linkage->store())
        CConfigPageBase::onSaveConfig();
}
