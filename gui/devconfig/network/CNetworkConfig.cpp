#include "CNetworkConfig.h"

#include "CNet3GConfig.h"
#include "CNetARSPConfig.h"
#include "CNetAlarmCenterConfig.h"
#include "CNetDASConfig.h"
#include "CNetDDNSConfig.h"
#include "CNetDomainServerSetConfig.h"
#include "CNetEmailConfig.h"
#include "CNetFTPConfig.h"
#include "CNetGodEyeConfig.h"
#include "CNetIPFiliter.h"
#include "CNetIpv6Config.h"
#include "CNetKeyBoardConfig.h"
#include "CNetLocalSDKPlatformConfig.h"
#include "CNetMobileConfig.h"
#include "CNetNTPConfig.h"
#include "CNetOrvantaCloudConfig.h"
#include "CNetPMSConfig.h"
#include "CNetPPOEConfig.h"
#include "CNetPhoneConfig.h"
#include "CNetPhoneMultiMediaMsgConfig.h"
#include "CNetRTSPConfig.h"
#include "CNetSPVMNConfig.h"
#include "CNetSerialTransConfig.h"
#include "CNetTCPIPConfig.h"
#include "CNetUPNPConfig.h"
#include "CNetVPNConfig.h"
#include "CNetWifiConfig.h"
#include "CConfigTabs.h"
#include "ContainerButton.h"
#include "ConfigDeviceContext.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHideEvent>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <iterator>

namespace {

constexpr int kAlwaysOffered = -1;

template <typename Page>
CConfigPageBase *make(CNetworkConfig *container)
{
    return new Page(container);
}

// The mail test's answer, which the page base does not carry.
void linkEmail(CNetworkConfig *container, CConfigPageBase *page)
{
    QObject::connect(container, &CNetworkConfig::updateNetEmailTestResult, static_cast<CNetEmailConfig *>(page),
                     &CNetEmailConfig::onUpdateNetEmailTestResult);
}

// The DDNS registration's answer and the status that follows it.
void linkDdns(CNetworkConfig *container, CConfigPageBase *page)
{
    QObject::connect(container, &CNetworkConfig::updateDDNSStatus, static_cast<CNetDDNSConfig *>(page),
                     &CNetDDNSConfig::onUpdateConfigByType);
}

// The Wi-Fi search: the page's request out, the device's answer (its own
// copy) back.
void linkWifi(CNetworkConfig *container, CConfigPageBase *page)
{
    auto *wifi = static_cast<CNetWifiConfig *>(page);
    QObject::connect(wifi, &CNetWifiConfig::emitSearchWifiDevices, container, &CNetworkConfig::emitSearchWifiDevices);
    QObject::connect(container, &CNetworkConfig::getSeviceWifiDevices, wifi, &CNetWifiConfig::ongetSeviceWifiDevices);
}

// The push-message clear's request and its answer. The page's clear stays
// hidden, so the answer (which names no device) never arrives unasked.
void linkPms(CNetworkConfig *container, CConfigPageBase *page)
{
    auto *pms = static_cast<CNetPMSConfig *>(page);
    QObject::connect(pms, &CNetPMSConfig::emitclearPhoneInfoNum, container, &CNetworkConfig::emitclearPhoneInfoNum);
    QObject::connect(container, &CNetworkConfig::updateNetPMSClearPhoneInfoNum, pms,
                     &CNetPMSConfig::onUpdateNetPMSClearPhoneInfoNum);
}

} // namespace

// The pages this build holds, in tab order; TCP/IP comes first.
const CNetworkConfig::PageKind CNetworkConfig::kPageKinds[] = {
    {QT_TRANSLATE_NOOP("CNetworkConfig", "TCP/IP"), kAlwaysOffered, make<CNetTCPIPConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "IPV6"), 87, make<CNetIpv6Config>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "DAS"), 64, make<CNetDASConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "Cloud"), 67, make<CNetOrvantaCloudConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "Email"), 45, make<CNetEmailConfig>, linkEmail},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "FTP"), 54, make<CNetFTPConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "DDNS"), 44, make<CNetDDNSConfig>, linkDdns},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "PPPoE"), 48, make<CNetPPOEConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "RTSP"), 61, make<CNetRTSPConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "IPFiliter"), 42, make<CNetIPFiliter>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "NTP"), 47, make<CNetNTPConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "3G"), 51, make<CNet3GConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "Alarm Center"), 56, make<CNetAlarmCenterConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "ARSP"), 50, make<CNetARSPConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "TransFunction"), 152, make<CNetSerialTransConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "Mobile"), 52, make<CNetMobileConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "UPNP"), 53, make<CNetUPNPConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "Wifi"), 55, make<CNetWifiConfig>, linkWifi},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "Domain Server"), 74, make<CNetDomainServerSetConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "God Eye"), 66, make<CNetGodEyeConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "Key Board"), 69, make<CNetKeyBoardConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "LocalSDKPlatForm"), 65, make<CNetLocalSDKPlatformConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "Phone"), 62, make<CNetPhoneConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "PhoneMultiMsg"), 63, make<CNetPhoneMultiMediaMsgConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "SPVMN"), 70, make<CNetSPVMNConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "VPN"), 68, make<CNetVPNConfig>, nullptr},
    {QT_TRANSLATE_NOOP("CNetworkConfig", "PMS"), 71, make<CNetPMSConfig>, linkPms},
};

CNetworkConfig::CNetworkConfig(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetworkConfig"));
    for (size_t i = 0; i < std::size(kPageKinds); ++i)
        m_pages.append(nullptr);
    createLayout();
    connect(toolButtonApply, &QToolButton::clicked, this, &CNetworkConfig::onApply);
    connect(toolButtonOK, &QToolButton::clicked, this, &CNetworkConfig::onOk);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CNetworkConfig::onCancel);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CNetworkConfig::returnToMainPanel);
}

void CNetworkConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setStyleSheet(QStringLiteral("QTabWidget{background:transparent;}"));
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(m_tabs, 0, 0, 1, 4);
    auto *stretch = new QFrame(this);
    stretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    grid->addWidget(stretch, 1, 0);
    grid->addWidget(toolButtonApply = makeContainerButton(this, tr("Apply")), 1, 1);
    grid->addWidget(toolButtonOK = makeContainerButton(this, tr("OK")), 1, 2);
    grid->addWidget(toolButtonCancel = makeContainerButton(this, tr("Cancel")), 1, 3);
    m_tabSet = new CConfigTabs(m_tabs, toolButtonApply, toolButtonOK);
}

CConfigPageBase *CNetworkConfig::page(const QString &label) const
{
    for (size_t i = 0; i < std::size(kPageKinds); ++i)
        if (label == QLatin1String(kPageKinds[i].label))
            return m_pages[int(i)];
    return nullptr;
}

// The window system's own shows and hides (a minimized window restored)
// keep the tabs and what the operator typed.
void CNetworkConfig::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        rebuildTabs();
}

// Emptied on leaving, so that the next show does not first show (and make
// read) the page that was current before the tabs are rebuilt; emptied
// without showing a page on the way, so that leaving reads nothing.
void CNetworkConfig::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_tabSet->clear();
}

// The tabs of the device bound now; pages not offered stay alive, hidden.
// TCP/IP is current afterwards, so it reads its record at every show.
void CNetworkConfig::rebuildTabs()
{
    m_tabSet->clear();
    for (const PageKind &kind : kPageKinds) {
        if (kind.ability != kAlwaysOffered && !hasAbility(kind.ability))
            continue;
        m_tabSet->addTab(pageOf(kind), QCoreApplication::translate("CNetworkConfig", kind.label));
    }
    m_tabs->setCurrentIndex(0);
}

CConfigPageBase *CNetworkConfig::pageOf(const PageKind &kind)
{
    CConfigPageBase *&made = m_pages[int(&kind - kPageKinds)];
    if (!made) {
        made = kind.create(this);
        if (kind.link)
            kind.link(this, made);
    }
    return made;
}

void CNetworkConfig::onApply()
{
    m_tabSet->apply();
}

// Back to the function panel also when the page refused to save: its own
// message tells why.
void CNetworkConfig::onOk()
{
    onApply();
    emit returnToMainPanel();
}

void CNetworkConfig::onCancel() {}
