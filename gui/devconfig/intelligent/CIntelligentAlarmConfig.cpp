#include "CIntelligentAlarmConfig.h"

#include "CConfigTabs.h"
#include "ContainerButton.h"
#include "CBlurCheckAlarmConfig.h"
#include "CFaceDetectConfig.h"
#include "CLPRDetectConfig.h"
#include "ConfigDeviceContext.h"

#include <QFrame>
#include <QGridLayout>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>

CIntelligentAlarmConfig::CIntelligentAlarmConfig(QWidget *parent) : QWidget(parent), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CIntelligentAlarmConfig"));
    m_tabs->setStyleSheet(QStringLiteral("QTabWidget{background:transparent;}"));
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *spacer = new QFrame(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const auto button = [this](const QString &text) {
        return makeContainerButton(this, text, QStringLiteral("CommonToolButton"));
    };
    toolButtonApply = button(tr("Apply"));
    toolButtonOK = button(tr("OK"));
    toolButtonCancel = button(tr("Cancel"));
    m_tabSet = new CConfigTabs(m_tabs, toolButtonApply, toolButtonOK);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_tabs, 0, 0, 1, 4);
    grid->addWidget(spacer, 1, 0);
    grid->addWidget(toolButtonApply, 1, 1);
    grid->addWidget(toolButtonOK, 1, 2);
    grid->addWidget(toolButtonCancel, 1, 3);
    connect(toolButtonApply, &QToolButton::clicked, this, &CIntelligentAlarmConfig::onApply);
    connect(toolButtonOK, &QToolButton::clicked, this, &CIntelligentAlarmConfig::onOk);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CIntelligentAlarmConfig::returnToMainPanel);
    for (QToolButton *made : {toolButtonApply, toolButtonOK, toolButtonCancel})
        made->setObjectName(QStringLiteral("NormalControlButton"));
}

// The tabs are rebuilt before the show itself: Qt shows the children first,
// and a page of the previous device would read its record once more.
void CIntelligentAlarmConfig::setVisible(bool visible)
{
    if (visible && isHidden()) {
        rebuildTabs();
        m_tabsFresh = true;
    }
    QWidget::setVisible(visible);
}

// A show through the parent's window, which does not pass setVisible.
void CIntelligentAlarmConfig::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_tabsFresh && !event->spontaneous())
        rebuildTabs();
    m_tabsFresh = false;
}

void CIntelligentAlarmConfig::rebuildTabs()
{
    m_tabSet->clear();
    if (hasAbility(kBlurAbility)) {
        if (!m_blur)
            m_blur = new CBlurCheckAlarmConfig(this);
        m_tabSet->addTab(m_blur, tr("Blur Detect"));
    }
    if (hasAbility(kPlateAbility)) {
        if (!m_plate) {
            m_plate = new CLPRDetectConfig(this);
            connect(m_plate, &CLPRDetectConfig::catchPicture, this, &CIntelligentAlarmConfig::catchPicture);
            connect(this, &CIntelligentAlarmConfig::updateCapturePic, m_plate, &CLPRDetectConfig::onUpdateCapturePic);
        }
        m_tabSet->addTab(m_plate, tr("Plate Detect"));
    }
    if (hasAbility(kFaceAbility)) {
        if (!m_face) {
            m_face = new CFaceDetectConfig(this);
            connect(m_face, &CFaceDetectConfig::catchPicture, this, &CIntelligentAlarmConfig::catchPicture);
            connect(this, &CIntelligentAlarmConfig::updateCapturePic, m_face, &CFaceDetectConfig::onUpdateCapturePic);
        }
        m_tabSet->addTab(m_face, tr("Face Detect"));
    }
    m_tabs->setCurrentIndex(0);
}

void CIntelligentAlarmConfig::onApply()
{
    m_tabSet->apply();
}

// Back to the panel whether or not the page accepted its save.
void CIntelligentAlarmConfig::onOk()
{
    onApply();
    emit returnToMainPanel();
}
