#include "CVideoDetectConfig.h"

#include "CConfigTabs.h"
#include "CVDBlindDetect.h"
#include "CVDMotionDetect.h"
#include "CVDVideoLoss.h"
#include "ConfigDeviceContext.h"
#include "TabPageFrame.h"

#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>

CVideoDetectConfig::CVideoDetectConfig(QWidget *parent) : QWidget(parent), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CVideoDetectConfig"));
    const TabPageFrame::Buttons buttons = TabPageFrame::layOut(this, m_tabs);
    toolButtonApply = buttons.apply;
    toolButtonOK = buttons.ok;
    toolButtonCancel = buttons.cancel;
    m_tabSet = new CConfigTabs(m_tabs, toolButtonApply, toolButtonOK);
    connect(toolButtonApply, &QToolButton::clicked, this, &CVideoDetectConfig::onApply);
    connect(toolButtonOK, &QToolButton::clicked, this, &CVideoDetectConfig::onOk);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CVideoDetectConfig::returnToMainPanel);
    createPages();
}

// Made at once rather than on the first show: the function panel offers a
// function only when its page holds its forms. They stay hidden, and read
// nothing, until a tab shows them.
void CVideoDetectConfig::createPages()
{
    m_motion = new CVDMotionDetect(this);
    connect(m_motion, &CVDMotionDetect::catchPicture, this, &CVideoDetectConfig::catchPicture);
    connect(this, &CVideoDetectConfig::updateCapturePic, m_motion, &CVDMotionDetect::onUpdateCapturePic);
    m_masking = new CVDBlindDetect(this);
    m_videoLoss = new CVDVideoLoss(this);
    for (QWidget *page : QList<QWidget *>{m_motion, m_masking, m_videoLoss})
        page->hide();
}

// The tabs follow the device bound at this show; the current tab's page
// reads its record as it is shown. They are rebuilt before the show itself:
// Qt shows the children first, and the old current page would read its
// record once more.
void CVideoDetectConfig::setVisible(bool visible)
{
    if (visible && isHidden()) {
        rebuildTabs();
        m_tabsFresh = true;
    }
    QWidget::setVisible(visible);
}

// A show through the parent's window, which does not pass setVisible. The
// window system's own shows (a minimized window restored) keep the tabs
// and what the operator typed.
void CVideoDetectConfig::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_tabsFresh && !event->spontaneous())
        rebuildTabs();
    m_tabsFresh = false;
}

void CVideoDetectConfig::rebuildTabs()
{
    m_tabSet->clear();
    if (hasAbility(kMotionAbility))
        m_tabSet->addTab(m_motion, tr("Motion Detect"));
    if (hasAbility(kMaskingAbility))
        m_tabSet->addTab(m_masking, tr("Camera Masking"));
    if (hasAbility(kVideoLossAbility))
        m_tabSet->addTab(m_videoLoss, tr("Video Loss"));
    m_tabs->setCurrentIndex(0);
}

void CVideoDetectConfig::onApply()
{
    m_tabSet->apply();
}

void CVideoDetectConfig::onOk()
{
    onApply();
    emit returnToMainPanel();
}
