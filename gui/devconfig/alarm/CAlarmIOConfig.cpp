#include "CAlarmIOConfig.h"

#include "CAlarmInputConfig.h"
#include "CAlarmOutputConfig.h"
#include "CConfigTabs.h"
#include "TabPageFrame.h"

#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>

CAlarmIOConfig::CAlarmIOConfig(QWidget *parent) : QWidget(parent), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CAlarmIOConfig"));
    const TabPageFrame::Buttons buttons = TabPageFrame::layOut(this, m_tabs);
    toolButtonApply = buttons.apply;
    toolButtonOK = buttons.ok;
    toolButtonCancel = buttons.cancel;
    m_tabSet = new CConfigTabs(m_tabs, toolButtonApply, toolButtonOK);
    connect(toolButtonApply, &QToolButton::clicked, this, &CAlarmIOConfig::onApply);
    connect(toolButtonOK, &QToolButton::clicked, this, &CAlarmIOConfig::onOk);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CAlarmIOConfig::returnToMainPanel);
}

// Every show starts from newly made pages, which read their records as they
// are shown; the pages of the previous show are deleted with their tabs.
// The pages are replaced before the show itself: Qt shows the children
// first, and the old current page would read its record once more.
void CAlarmIOConfig::setVisible(bool visible)
{
    if (visible && isHidden())
        replacePages();
    QWidget::setVisible(visible);
}

// A first show through the parent's window, which does not pass setVisible.
void CAlarmIOConfig::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_input)
        replacePages();
}

void CAlarmIOConfig::replacePages()
{
    m_tabSet->clear();
    delete m_input;
    delete m_output;
    m_input = new CAlarmInputConfig(this);
    m_tabSet->addTab(m_input, tr("Alarm Input"));
    m_output = new CAlarmOutputConfig(this);
    m_tabSet->addTab(m_output, tr("Alarm Output"));
    m_tabs->setCurrentIndex(0);
}

void CAlarmIOConfig::onApply()
{
    m_tabSet->apply();
}

void CAlarmIOConfig::onOk()
{
    onApply();
    emit returnToMainPanel();
}
