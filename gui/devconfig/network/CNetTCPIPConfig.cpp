#include "CNetTCPIPConfig.h"

#include "CMyIpAddrEdit.h"
#include "ConfigDeviceContext.h"
#include "FancyMessageBox.h"
#include "GuiLogging.h"
#include "NetAddressEditor.h"
#include "NetConfigRecord.h"
#include "NetIpv4.h"
#include "NetPortCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

using namespace NetConfigRecord;

namespace {

constexpr int kTicked = Qt::Checked;
constexpr int kIpCameraType = 2; // offers the fourth transmission policy

} // namespace

CNetTCPIPConfig::CNetTCPIPConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetTCPIPConfig"));
    resize(834, 533);
    createWidgets();
    createLayout();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    connectSignals();
}

void CNetTCPIPConfig::createWidgets()
{
    label = namedChild<QLabel>("label", tr("Interface"));
    comboBoxInterfaces = new QComboBox(this);
    comboBoxInterfaces->setObjectName(QStringLiteral("comboBoxInterfaces"));
    comboBoxInterfaces->setMinimumWidth(150);
    checkBoxEnableDHCP = namedChild<QCheckBox>("checkBoxEnableDHCP", tr("Enable DHCP"));
    checkBoxEnableADAP = namedChild<QCheckBox>("checkBoxEnableADAP", tr("Enable ADAP"));
    const auto editor = [this](const char *name) { return NetAddressEditor::make(this, name); };
    label_2 = namedChild<QLabel>("label_2", tr("IP"));
    lineEditIP = editor("lineEditIP");
    label_3 = namedChild<QLabel>("label_3", tr("Submask"));
    lineEditSubmask = editor("lineEditSubmask");
    label_4 = namedChild<QLabel>("label_4", tr("Gateway"));
    lineEditGateway = editor("lineEditGateway");
    label_5 = namedChild<QLabel>("label_5", tr("Primary DNS"));
    lineEditPrimaryDNS = editor("lineEditPrimaryDNS");
    label_6 = namedChild<QLabel>("label_6", tr("Secondary DNS"));
    lineEditSecDNS = editor("lineEditSecDNS");
    m_portValidator = new QIntValidator(0, NetPortCheck::kMaxPort, this);
    const auto port = [this](const char *name) {
        auto *made = new QLineEdit(this);
        made->setObjectName(QLatin1String(name));
        made->setMaximumWidth(75);
        made->setValidator(m_portValidator);
        return made;
    };
    label_7 = namedChild<QLabel>("label_7", tr("TCP Port"));
    lineEditTCPPort = port("lineEditTCPPort");
    lineEditTCPPort->setFixedWidth(75);
    label_8 = namedChild<QLabel>("label_8", tr("Http Port"));
    lineEditHttpPort = port("lineEditHttpPort");
    labelOnvifPort = namedChild<QLabel>("labelOnvifPort", tr("Onvif Port"));
    lineEditOnvifPort = port("lineEditOnvifPort");
    lineEditOnvifPort->setMaximumHeight(20);
    label_9 = namedChild<QLabel>("label_9", tr("MAC Address"));
    lineEditMAC = new QLineEdit(this);
    lineEditMAC->setObjectName(QStringLiteral("lineEditMAC"));
    lineEditMAC->setReadOnly(true);
    lineEditMAC->setMinimumWidth(150);
    checkBoxEnableOnvifProtect = namedChild<QCheckBox>("checkBoxEnableOnvifProtect", tr("OnvifProtect"));
    checkBoxEnableHSD = namedChild<QCheckBox>("checkBoxEnableHSD", tr("Enable High Speed Download"));
    checkBoxEnableHSD->setMinimumWidth(250);
    label_10 = namedChild<QLabel>("label_10", tr("Network Transmission Policy"));
    label_10->setMinimumWidth(240);
    comboBoxTransPolicy = new QComboBox(this);
    comboBoxTransPolicy->setObjectName(QStringLiteral("comboBoxTransPolicy"));
    comboBoxTransPolicy->setMinimumWidth(120);
}

void CNetTCPIPConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(40, 40, 20, 20);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(15);
    grid->addWidget(label, 0, 0);
    grid->addWidget(comboBoxInterfaces, 0, 1);
    grid->addWidget(checkBoxEnableDHCP, 0, 2, 1, 2);
    grid->addWidget(checkBoxEnableADAP, 0, 4);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 6);
    const QList<QPair<QLabel *, CMyIpAddrEdit *>> addresses = {{label_2, lineEditIP},
                                                               {label_3, lineEditSubmask},
                                                               {label_4, lineEditGateway},
                                                               {label_5, lineEditPrimaryDNS},
                                                               {label_6, lineEditSecDNS}};
    for (int row = 0; row < addresses.size(); ++row) {
        grid->addWidget(addresses[row].first, row + 1, 0);
        grid->addWidget(addresses[row].second, row + 1, 1);
    }
    grid->addWidget(label_7, 6, 0);
    grid->addWidget(lineEditTCPPort, 6, 1, Qt::AlignLeft);
    grid->addWidget(label_8, 6, 2);
    grid->addWidget(lineEditHttpPort, 6, 3);
    grid->addWidget(labelOnvifPort, 6, 4);
    grid->addWidget(lineEditOnvifPort, 6, 5);
    grid->addWidget(label_9, 7, 0);
    grid->addWidget(lineEditMAC, 7, 1);
    grid->addWidget(checkBoxEnableOnvifProtect, 7, 2, 1, 2);
    grid->addWidget(checkBoxEnableHSD, 8, 0, 1, 2);
    grid->addWidget(label_10, 9, 0);
    grid->addWidget(comboBoxTransPolicy, 9, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 10, 0, 1, 7);
}

void CNetTCPIPConfig::connectSignals()
{
    connect(checkBoxEnableDHCP, &QCheckBox::stateChanged, this, &CNetTCPIPConfig::onEnableDHCP);
    connect(checkBoxEnableADAP, &QCheckBox::stateChanged, this, &CNetTCPIPConfig::onEnableADAP);
    connect(lineEditTCPPort, &QLineEdit::textChanged, this, &CNetTCPIPConfig::onTCPPortChanged);
    connect(lineEditHttpPort, &QLineEdit::textChanged, this, &CNetTCPIPConfig::onHttpPortChanged);
    connect(lineEditOnvifPort, &QLineEdit::textChanged, this, &CNetTCPIPConfig::onOnvifPortChanged);
}

void CNetTCPIPConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "updateTCPConfig";
    setControlsEnabled(ok != 0);
    checkBoxEnableDHCP->setChecked(false);
    checkBoxEnableADAP->setChecked(false);
    comboBoxInterfaces->clear();
    comboBoxInterfaces->addItem(tr("Wired Interface"));
    comboBoxInterfaces->setEnabled(false);
    // A hidden box still takes its state, and the editors follow it.
    checkBoxEnableDHCP->setHidden(!flagAt(kOffersDhcp));
    checkBoxEnableDHCP->setChecked(flagAt(kDhcpOn));
    checkBoxEnableADAP->setHidden(!flagAt(kOffersAdap));
    checkBoxEnableADAP->setChecked(flagAt(kAdapOn));
    checkBoxEnableOnvifProtect->setHidden(!flagAt(kOffersOnvifProtect));
    checkBoxEnableOnvifProtect->setChecked(flagAt(kOnvifProtectOn));
    showAddresses();
    showPorts();
    lineEditMAC->setText(textAt(kMac, kMacWidth));
    checkBoxEnableHSD->setChecked(flagAt(kHighSpeedDownload));
    showPolicies();
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CNetTCPIPConfig::showAddresses()
{
    const QList<QPair<CMyIpAddrEdit *, int>> fields = {{lineEditIP, kAddress},
                                                       {lineEditSubmask, kMask},
                                                       {lineEditGateway, kGateway},
                                                       {lineEditPrimaryDNS, kPrimaryDns},
                                                       {lineEditSecDNS, kSecondaryDns}};
    for (const auto &[editor, offset] : fields)
        editor->setText(NetIpv4::toText(NetIpv4::fromField(int32At(offset))));
}

void CNetTCPIPConfig::showPorts()
{
    lineEditTCPPort->setText(QString::number(int32At(kTcpPort)));
    lineEditHttpPort->setText(QString::number(int32At(kHttpPort)));
    const bool onvif = flagAt(kHasOnvifPort);
    labelOnvifPort->setVisible(onvif);
    lineEditOnvifPort->setVisible(onvif);
    if (onvif)
        lineEditOnvifPort->setText(QString::number(int32At(kOnvifPort)));
}

// A stored policy the list does not offer leaves it without a selection,
// and the save then keeps the device's value.
void CNetTCPIPConfig::showPolicies()
{
    comboBoxTransPolicy->clear();
    comboBoxTransPolicy->addItems({tr("Adaptive"), tr("QualityPre"), tr("FluencyPre")});
    if (g_configDeviceContext.deviceType == kIpCameraType)
        comboBoxTransPolicy->addItem(tr("TransMission"));
    const int stored = int32At(kTransPolicy);
    comboBoxTransPolicy->setCurrentIndex(stored >= 0 && stored < comboBoxTransPolicy->count() ? stored : -1);
}

void CNetTCPIPConfig::onEnableDHCP(int state)
{
    setAddressEditorsEnabled(!(state == kTicked || checkBoxEnableADAP->isChecked()));
}

void CNetTCPIPConfig::onEnableADAP(int state)
{
    setAddressEditorsEnabled(!(state == kTicked || checkBoxEnableDHCP->isChecked()));
}

// The editors' own parts: a page disabled after a failed read keeps them
// disabled whatever the boxes say.
void CNetTCPIPConfig::setAddressEditorsEnabled(bool enabled)
{
    for (CMyIpAddrEdit *editor : {lineEditIP, lineEditSubmask, lineEditGateway})
        editor->setEditEnabled(enabled);
}

void CNetTCPIPConfig::onTCPPortChanged(const QString &text)
{
    NetPortCheck::clampField(lineEditTCPPort, text);
}

void CNetTCPIPConfig::onHttpPortChanged(const QString &text)
{
    NetPortCheck::clampField(lineEditHttpPort, text);
}

void CNetTCPIPConfig::onOnvifPortChanged(const QString &text)
{
    NetPortCheck::clampField(lineEditOnvifPort, text);
}

// Each step stores what it checked; the first failing step shows why and
// sends nothing.
void CNetTCPIPConfig::onSaveConfig()
{
    if (!saveAddresses())
        return;
    savePorts();
    const QString conflict = NetPortCheck::conflict(m_record, kRecordSize, "CNetTCPIPConfig");
    if (!conflict.isEmpty()) {
        FancyMessageBox::showMessage(conflict);
        return;
    }
    setFlagAt(kHighSpeedDownload, checkBoxEnableHSD->isChecked());
    if (comboBoxTransPolicy->currentIndex() >= 0)
        setInt32At(kTransPolicy, comboBoxTransPolicy->currentIndex());
    setFlagAt(kOnvifProtectOn, checkBoxEnableOnvifProtect->isChecked());
    CConfigPageBase::onSaveConfig();
}

bool CNetTCPIPConfig::saveAddresses()
{
    quint32 address = 0, mask = 0, gateway = 0;
    if (!saveAddress(lineEditIP, kAddress, tr("IP address error"), &address)
        || !saveAddress(lineEditSubmask, kMask, tr("Submask address error"), &mask))
        return false;
    if (!NetIpv4::isContiguousMask(mask)) {
        FancyMessageBox::showMessage(tr("SetSubMarkFailed"));
        return false;
    }
    if (!saveAddress(lineEditGateway, kGateway, tr("Gateway address error"), &gateway))
        return false;
    if ((address & mask) != (gateway & mask)) {
        FancyMessageBox::showMessage(tr("SetGatewayFailed"));
        return false;
    }
    return saveAddress(lineEditPrimaryDNS, kPrimaryDns, tr("DNS address error"))
        && saveAddress(lineEditSecDNS, kSecondaryDns, tr("DNS address error"));
}

bool CNetTCPIPConfig::saveAddress(CMyIpAddrEdit *editor, int offset, const QString &error, quint32 *address)
{
    quint32 value = 0;
    if (!NetIpv4::parse(editor->text(), &value)) {
        FancyMessageBox::showMessage(error);
        return false;
    }
    setInt32At(offset, NetIpv4::toField(value));
    if (address)
        *address = value;
    return true;
}

void CNetTCPIPConfig::savePorts()
{
    setFlagAt(kDhcpOn, checkBoxEnableDHCP->isChecked());
    setFlagAt(kAdapOn, checkBoxEnableADAP->isChecked());
    setInt32At(kTcpPort, lineEditTCPPort->text().toInt());
    setInt32At(kHttpPort, lineEditHttpPort->text().toInt());
    if (flagAt(kHasOnvifPort))
        setInt32At(kOnvifPort, lineEditOnvifPort->text().toInt());
}
