#include "CBallastConfigWidget.h"

#include "BallastLook.h"
#include "CBallastSetWidget.h"
#include "CDeviceConfigTransport.h"
#include "CDeviceTreeWidget.h"

#include <QEvent>
#include <QHBoxLayout>

namespace {

constexpr int kTreeOnlyMode = 8;

} // namespace

CBallastConfigWidget::CBallastConfigWidget(QWidget *parent)
    : CDropWidget(parent), m_tree(new CDeviceTreeWidget(this, kTreeOnlyMode)), m_setWidget(new CBallastSetWidget(this))
{
    setObjectName(QStringLiteral("MainWidget_BallastConfigWidget"));
    m_tree->setMinimumSize(180, 200);
    m_tree->setMaximumSize(180, 600);
    m_tree->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_tree->setStyleSheet(QStringLiteral("background-color: rgba(0,0,0,0);color:rgb(255,255,255);"));
    m_setWidget->setObjectName(QStringLiteral("BallastSet"));
    m_setWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 10);
    layout->setSpacing(10);
    layout->addWidget(m_tree);
    layout->addWidget(m_setWidget);
    connect(this, &CBallastConfigWidget::deviceChanged, m_setWidget, &CBallastSetWidget::deviceChanged);
    connect(this, &CBallastConfigWidget::updateBallastThreadStatus, m_setWidget,
            &CBallastSetWidget::updateBallastStatusThread);
    connect(m_tree, &CDeviceTreeWidget::channelClicked, this, &CBallastConfigWidget::onBindDeviceChannel);
}

void CBallastConfigWidget::onBindDeviceChannel(long device, int channel)
{
    if (device != m_device || channel != m_channel) {
        m_device = device;
        m_channel = channel;
        // A channel row is checked to be of a recorder family that carries
        // the controller; a device row binds without the check.
        if (channel != -1 && !isLightingRecorder(device))
            emit updateBallastThreadStatus(false);
    }
    emit deviceChanged(device, channel);
}

bool CBallastConfigWidget::isLightingRecorder(long device) const
{
    Tavrin_DeviceInfo record;
    if (CDeviceConfigTransport::instance()->getDeviceInfo(device, &record) <= 0)
        return false;
    return record.Vendor == 0 || record.Vendor == 8 || record.Vendor == 9;
}

void CBallastConfigWidget::onBallastSetBtnClicked() {}

bool CBallastConfigWidget::event(QEvent *event)
{
    // Shown, the page polls the controller's status; hidden, it stops.
    if (event->type() == QEvent::Show)
        emit updateBallastThreadStatus(true);
    else if (event->type() == QEvent::Hide)
        emit updateBallastThreadStatus(false);
    return CDropWidget::event(event);
}

void CBallastConfigWidget::paintEvent(QPaintEvent *) { BallastLook::paintBackground(this, 0); }
