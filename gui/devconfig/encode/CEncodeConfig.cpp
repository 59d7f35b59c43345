#include "CEncodeConfig.h"

#include "CConfigTabs.h"
#include "ContainerButton.h"
#include "CEncodeMediaConfig.h"
#include "CEncodeSnapShotConfig.h"

#include <QFrame>
#include <QGridLayout>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>

CEncodeConfig::CEncodeConfig(QWidget *parent)
    : QWidget(parent), m_tabs(new QTabWidget(this)), m_media(new CEncodeMediaConfig(this)),
      m_snapshot(new CEncodeSnapShotConfig(this))
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CEncodeConfig"));
    m_snapshot->hide();
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    createLayout();
    m_tabSet = new CConfigTabs(m_tabs, toolButtonApply, toolButtonOK);
    m_tabSet->addTab(m_media, tr("Media"));
    connectPages();
}

void CEncodeConfig::createLayout()
{
    const auto button = [this](const QString &text) { return makeContainerButton(this, text); };
    toolButtonApply = button(tr("Apply"));
    toolButtonOK = button(tr("OK"));
    toolButtonCancel = button(tr("Cancel"));
    auto *spacer = new QFrame(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_tabs, 0, 0, 1, 4);
    grid->addWidget(spacer, 1, 0);
    grid->addWidget(toolButtonApply, 1, 1);
    grid->addWidget(toolButtonOK, 1, 2);
    grid->addWidget(toolButtonCancel, 1, 3);
}

void CEncodeConfig::connectPages()
{
    connect(toolButtonApply, &QToolButton::clicked, this, &CEncodeConfig::onApply);
    connect(toolButtonOK, &QToolButton::clicked, this, &CEncodeConfig::onOk);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CEncodeConfig::onConcel);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CEncodeConfig::tabCurrentChanged);
    // Only the read is relayed: a page links its own reads and saves to the
    // configuration container when shown, and the container also takes this
    // container's saveConfig, so a relayed save would reach the device twice.
    connect(m_snapshot, &CConfigPageBase::getConfig, this, &CEncodeConfig::getConfig);
    connect(this, &CEncodeConfig::notifySaveConfigResult, m_media, &CConfigPageBase::onNotifySavedResult);
    connect(this, &CEncodeConfig::notifySaveConfigResult, m_snapshot, &CConfigPageBase::onNotifySavedResult);
    connect(this, &CEncodeConfig::updateEncodeBitRateValue, m_media, &CEncodeMediaConfig::onUpdateEncodeBitRateValue);
    connect(this, &CEncodeConfig::updateQualifiedRate, m_media, &CEncodeMediaConfig::onUpdateQualifiedRate);
    connect(m_media, &CEncodeMediaConfig::getCodeStearmValue, this, &CEncodeConfig::getCodeStearmValue);
    connect(m_media, &CEncodeMediaConfig::getCodeStreamValueByFrameChanged, this,
            &CEncodeConfig::getCodeStreamValueByFrameChanged);
}

// The window system's own shows (a minimized window restored) keep the
// open tab and what the operator typed.
void CEncodeConfig::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        m_tabs->setCurrentIndex(0);
    QWidget::showEvent(event);
}

// The media page saves through the container on its own: it is a
// configuration page, linked to the container when shown.
void CEncodeConfig::onApply()
{
    m_tabSet->apply();
}

void CEncodeConfig::onOk()
{
    onApply();
    emit returnToMainPanel();
}

void CEncodeConfig::onConcel()
{
    emit returnToMainPanel();
}

void CEncodeConfig::tabCurrentChanged(int) {}
