#include "CToolManagerConfig.h"

#include "CConfigTabs.h"
#include "ContainerButton.h"
#include "COtherToolFunctionConfig.h"
#include "CResumeDefaultConfig.h"
#include "CUserManagerConfig.h"

#include <QFrame>
#include <QGridLayout>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>

CToolManagerConfig::CToolManagerConfig(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CToolManagerConfig"));
    auto *grid = new QGridLayout(this);
    m_resumeDefault = new CResumeDefaultConfig(this);
    m_userManager = new CUserManagerConfig(this);
    m_otherTool = new COtherToolFunctionConfig(this);
    hidePageButtonRows({m_resumeDefault, m_userManager, m_otherTool});
    connect(this, &CToolManagerConfig::updateUserManagerResult, m_userManager,
            &CUserManagerConfig::onUpdateUserManagerResult);
    connect(this, &CToolManagerConfig::updateUserManagerInfo, m_userManager,
            &CUserManagerConfig::onUpdateUserManagerInfo);
    connect(this, &CToolManagerConfig::updateDeviceExportConfig, m_otherTool,
            &COtherToolFunctionConfig::onUpdateExportDeviceConfig);
    connect(this, &CToolManagerConfig::updateDeviceImportConfigResult, m_otherTool,
            &COtherToolFunctionConfig::onUpdateDeviceImportConfigResult);
    connect(m_otherTool, &COtherToolFunctionConfig::startUpgrade, this, &CToolManagerConfig::startUpgrade);
    connect(m_otherTool, &COtherToolFunctionConfig::returnToMainPanel, this, &CToolManagerConfig::returnToMainPanel);

    m_tabs = new QTabWidget(this);
    m_tabs->setStyleSheet(QStringLiteral("QTabWidget{background:transparent;}"));
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(m_tabs, 0, 0, 1, 4);

    auto *filler = new QFrame(this);
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    grid->addWidget(filler, 1, 0);
    const auto button = [this](const QString &text) { return makeContainerButton(this, text); };
    toolButtonApply = button(tr("Apply"));
    toolButtonOK = button(tr("OK"));
    toolButtonCancel = button(tr("Cancel"));
    grid->addWidget(toolButtonApply, 1, 1);
    grid->addWidget(toolButtonOK, 1, 2);
    grid->addWidget(toolButtonCancel, 1, 3);
    m_tabSet = new CConfigTabs(m_tabs, toolButtonApply, toolButtonOK);
    m_tabSet->addTab(m_resumeDefault, tr("Resume Default"));
    m_tabSet->addTab(m_userManager, tr("User Manager"));
    m_tabSet->addTab(m_otherTool, tr("Other Function"));
    connect(toolButtonApply, &QToolButton::clicked, this, &CToolManagerConfig::onApply);
    connect(toolButtonOK, &QToolButton::clicked, this, &CToolManagerConfig::onOk);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CToolManagerConfig::onCancel);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CToolManagerConfig::returnToMainPanel);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CToolManagerConfig::onTabChanged);
}

void CToolManagerConfig::onApply()
{
    m_tabSet->apply();
}

void CToolManagerConfig::onOk()
{
    onApply();
    emit returnToMainPanel();
}

void CToolManagerConfig::onCancel() {}

void CToolManagerConfig::onTabChanged(int) {}

// The window system's own shows (a minimized window restored) keep the
// open tab and what the operator typed.
void CToolManagerConfig::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        m_tabs->setCurrentIndex(0);
}
