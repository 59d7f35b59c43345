#include "CAlarmIOConfig.h"

#include "CAlarmInputConfig.h"
#include "CAlarmOutputConfig.h"

#include <QFrame>
#include <QGridLayout>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>

CAlarmIOConfig::CAlarmIOConfig(QWidget *parent) : QWidget(parent), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CAlarmIOConfig"));
    m_tabs->setStyleSheet(QStringLiteral("QTabWidget{background:transparent;}"));
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *spacer = new QFrame(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const auto button = [this](const QString &text) {
        auto *made = new QToolButton(this);
        made->setText(text);
        made->setFixedSize(80, 35);
        made->setObjectName(QStringLiteral("NormalControlButton"));
        return made;
    };
    toolButtonApply = button(tr("Apply"));
    toolButtonOK = button(tr("OK"));
    toolButtonCancel = button(tr("Cancel"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_tabs, 0, 0, 1, 4);
    grid->addWidget(spacer, 1, 0);
    grid->addWidget(toolButtonApply, 1, 1);
    grid->addWidget(toolButtonOK, 1, 2);
    grid->addWidget(toolButtonCancel, 1, 3);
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
    m_tabs->clear();
    delete m_input;
    delete m_output;
    m_input = new CAlarmInputConfig(this);
    m_tabs->addTab(m_input, tr("Alarm Input"));
    m_output = new CAlarmOutputConfig(this);
    m_tabs->addTab(m_output, tr("Alarm Output"));
    m_tabs->setCurrentIndex(0);
}

void CAlarmIOConfig::onApply()
{
    if (auto *page = qobject_cast<CConfigPageBase *>(m_tabs->currentWidget()))
        page->onSaveConfig();
}

void CAlarmIOConfig::onOk()
{
    onApply();
    emit returnToMainPanel();
}
