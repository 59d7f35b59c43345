#include "CLogInfoWidget.h"

#include "CGlobalLogic.h"
#include "CLogInfoClient.h"
#include "CLogInfoDevice.h"
#include "TextField.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMap>
#include <QScrollArea>
#include <QTabWidget>

namespace {
// The tab pages keep their fixed filter widths: in a window narrower than
// a page, the page scrolls instead of widening the main window.
QScrollArea *scrolling(QWidget *page, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    return area;
}
} // namespace

CLogInfoWidget::CLogInfoWidget(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("MainWidget_CLogInfoWidget"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(35, 30, 35, 30);
    m_tabs = new QTabWidget(this);
    m_tabs->setStyleSheet(QStringLiteral("QTabWidget{background:transparent;}"));
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_client = new CLogInfoClient(this);
    m_device = new CLogInfoDevice(this);
    m_tabs->addTab(scrolling(m_client, this), tr("Client"));
    m_tabs->addTab(scrolling(m_device, this), tr("Device"));
    layout->addWidget(m_tabs);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CLogInfoWidget::ontabShowChanged);
    connect(this, &CLogInfoWidget::updateDevicesInfo, m_device, &CLogInfoDevice::onUpdateDevicesInfo);
}

void CLogInfoWidget::ontabShowChanged(int)
{
    refillDevices();
}

void CLogInfoWidget::showEvent(QShowEvent *event)
{
    CDropWidget::showEvent(event);
    refillDevices();
}

// The devices logged in now, by ascending ID. Items are added without their
// ID first; the two phases of updateDevicesInfo let the device page keep its
// device across the refill.
void CLogInfoWidget::refillDevices()
{
    QMap<int, QString> devices;
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    Tavrin_DeviceInfo device;
    for (int more = gateway->getFirstDevice(&device, 0); more != 0; more = gateway->getNextDevice(&device, 0)) {
        if (device.LoginHandle > 0)
            devices.insert(device.ID, fieldText(device.Name));
    }
    emit updateDevicesInfo(0);
    QComboBox *combo = m_device->deviceCombo();
    combo->clear();
    for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
        combo->addItem(it.value(), QVariant());
        combo->setItemData(combo->count() - 1, it.key(), Qt::UserRole);
    }
    emit updateDevicesInfo(1);
}
