#include "CLPRAutoConrolGateWidget.h"

#include "CGlobalLogic.h"
#include "LprForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QToolButton>

CLPRAutoConrolGateWidget::CLPRAutoConrolGateWidget(QWidget *parent)
    : CLprRecordTab(LprFunction::LPRAutoControlGateConfig, &m_record, sizeof m_record, parent)
{
    setObjectName(QStringLiteral("CLPRAutoConrolGateWidget"));
    resize(694, 427);
    m_entryEnable = new QCheckBox(tr("Entry Enable"), this);
    m_entryEnable->setObjectName(QStringLiteral("checkBoxEntryEnable"));
    m_exitEnable = new QCheckBox(tr("Exit Enable"), this);
    m_exitEnable->setObjectName(QStringLiteral("checkBoxExitEnable"));
    m_apply = LprForm::toolButton("toolButtonApply", tr("Apply"), this);
    createLayout();
    connectSignals();
}

void CLPRAutoConrolGateWidget::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setSpacing(15);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->addWidget(m_entryEnable, 0, 0, 1, 2);
    grid->addItem(new QSpacerItem(541, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    grid->addWidget(LprForm::line("line", this), 1, 0, 2, 3);
    grid->addItem(new QSpacerItem(541, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2, 2, 1);
    grid->addWidget(m_exitEnable, 3, 0, 1, 2);
    grid->addItem(new QSpacerItem(20, 243, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);
    grid->addLayout(LprForm::centredRow(m_apply), 5, 0, 1, 3);
}

void CLPRAutoConrolGateWidget::connectSignals()
{
    connect(m_apply, &QToolButton::clicked, this, &CLPRAutoConrolGateWidget::onBtnApply);
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    connect(gateway, &CGlobalLogic::updateGetDeviceConfigByFunction_LPRAutoControlGateConfig, this,
            &CLPRAutoConrolGateWidget::onUpdateGetAutoControlGateConfig);
    connect(gateway, &CGlobalLogic::updateSetDeviceConfigByFunction_LPRAutoControlGateConfig, this,
            &CLPRAutoConrolGateWidget::onUpdateSetAutoControlGateConfig);
}

void CLPRAutoConrolGateWidget::onBtnApply()
{
    m_record.entryAutoOpen = m_entryEnable->isChecked() ? 1 : 0;
    m_record.exitAutoOpen = m_exitEnable->isChecked() ? 1 : 0;
    writeRecord();
}

void CLPRAutoConrolGateWidget::onUpdateGetAutoControlGateConfig(long device, int channel, int function, int result,
                                                                QByteArray record)
{
    if (!takeReadAnswer(device, channel, function, result, record, tr("Get Auto Control Gate Config Success"),
                        tr("Get Auto Control Gate Config Failed")))
        return;
    m_entryEnable->setChecked(m_record.entryAutoOpen != 0);
    m_exitEnable->setChecked(m_record.exitAutoOpen != 0);
}

void CLPRAutoConrolGateWidget::onUpdateSetAutoControlGateConfig(long device, int channel, int function, int result)
{
    reportWriteAnswer(device, channel, function, result, tr("Set Auto Control Gate Config Success"),
                      tr("Set Auto Control Gate Config Failed"));
}
