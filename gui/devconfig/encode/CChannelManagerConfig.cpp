#include "CChannelManagerConfig.h"

#include "CConfigTabs.h"
#include "ContainerButton.h"
#include "CChannelModeConfig.h"
#include "CDigitalChannelConfig.h"
#include "CDigitalChannelStatusConfig.h"
#include "ConfigDeviceContext.h"

#include <QFrame>
#include <QGridLayout>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>

namespace {

constexpr int kDigitalChannelDeviceType = 3;

} // namespace

CChannelManagerConfig::CChannelManagerConfig(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CChannelManagerConfig"));
    auto *grid = new QGridLayout(this);
    m_digital = new CDigitalChannelConfig(this);
    m_status = new CDigitalChannelStatusConfig(this);
    m_mode = new CChannelModeConfig(this);
    hidePageButtonRows({m_digital, m_status, m_mode});
    connect(this, &CChannelManagerConfig::updateDigRemoteChannelConfig, m_digital,
            &CDigitalChannelConfig::updateDigRemoteChannelConfig);
    connect(this, &CChannelManagerConfig::updateDigRemoteChannelSearchDevice, m_digital,
            &CDigitalChannelConfig::updateDigRemoteChannelSearchDevice);
    connect(this, &CChannelManagerConfig::updateDigitalChannelModifyDeviceIP, m_digital,
            &CDigitalChannelConfig::updateDigitalChannelModifyDeviceIP);
    m_tabs = new QTabWidget(this);
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tabs->setStyleSheet(QStringLiteral("QTabWidget{background:transparent;}"));
    grid->addWidget(m_tabs, 0, 0, 1, 4);
    auto *frame = new QFrame(this);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    grid->addWidget(frame, 1, 0);
    const auto button = [this](const QString &text) { return makeContainerButton(this, text); };
    QToolButton *apply = button(tr("Apply"));
    QToolButton *ok = button(tr("OK"));
    QToolButton *cancel = button(tr("Cancel"));
    grid->addWidget(apply, 1, 1);
    grid->addWidget(ok, 1, 2);
    grid->addWidget(cancel, 1, 3);
    m_tabSet = new CConfigTabs(m_tabs, apply, ok);
    connect(apply, &QToolButton::clicked, this, &CChannelManagerConfig::onApply);
    connect(ok, &QToolButton::clicked, this, &CChannelManagerConfig::onOk);
    connect(cancel, &QToolButton::clicked, this, &CChannelManagerConfig::onCancel);
    connect(cancel, &QToolButton::clicked, this, &CChannelManagerConfig::returnToMainPanel);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CChannelManagerConfig::onTabChanged);
}

// The window system's own shows (a minimized window restored) keep the
// tabs and what the operator typed.
void CChannelManagerConfig::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    m_tabSet->clear();
    const ConfigDeviceContext &context = g_configDeviceContext;
    const bool digital = context.digitalChannels > 0;
    m_digital->setVisible(digital && context.deviceType == kDigitalChannelDeviceType);
    if (digital && context.deviceType == kDigitalChannelDeviceType)
        m_tabSet->addTab(m_digital, tr("Digital Channel"));
    m_status->setVisible(digital);
    if (digital)
        m_tabSet->addTab(m_status, tr("Channel Status"));
    m_tabSet->addTab(m_mode, tr("Channel Mode"));
    m_tabs->setCurrentIndex(0);
}

void CChannelManagerConfig::onApply()
{
    m_tabSet->apply();
}

void CChannelManagerConfig::onOk()
{
    onApply();
    m_digital->setFilled(false);
    emit returnToMainPanel();
}

void CChannelManagerConfig::onCancel()
{
    m_digital->setFilled(false);
}
