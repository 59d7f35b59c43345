#include "CNetLocalSDKPlatformConfig.h"

#include "GuiLogging.h"
#include "NetFormRows.h"
#include "NetIpv4.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace {

// NET_LOCAL_SDK_PLATFORM_CONFIG_INFO: the switch and the carrier index
// (int32 each), four texts of 32 bytes, the platform's address (first
// octet first) and port.
constexpr int kEnabled = 0;
constexpr int kCarrier = 4;
constexpr int kNetService = 8;
constexpr int kId = 40;
constexpr int kUserName = 72;
constexpr int kPassword = 104;
constexpr int kTextWidth = 32;
constexpr int kAddress = 136;
constexpr int kPort = 140;

constexpr int kTextLength = 16;

// The carriers, in the order of their stored index.
const char *const kCarriers[] = {
    QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_AUTO"),
    QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_TELCOM"),
    QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_UNIONCOM"),
    QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_CNC"),
    QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_MOBILE"),
    QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_USER"),
};

} // namespace

CNetLocalSDKPlatformConfig::CNetLocalSDKPlatformConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetLocalSDKPlatformConfig"));
    resize(688, 372);
    createWidgets();
    createModeGroups();
    createLayout();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    for (QWidget *hidden : hiddenControls())
        hidden->hide();
    for (QLineEdit *limited : {lineEditNetService, lineEditID, lineEditPassWord, lineEditUserName})
        limited->setMaxLength(kTextLength);
    for (const char *carrier : kCarriers)
        comboBoxNetISP->addItem(tr(carrier));
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CNetLocalSDKPlatformConfig::onStateChanged);
}

void CNetLocalSDKPlatformConfig::createWidgets()
{
    const auto field = [this](const char *name) { return NetFormRows::field(this, name); };
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    labelNetISP = namedChild<QLabel>("labelNetISP", tr("NetISP"));
    comboBoxNetISP = new QComboBox(this);
    comboBoxNetISP->setObjectName(QStringLiteral("comboBoxNetISP"));
    comboBoxNetISP->setMaximumWidth(NetFormRows::kFieldWidth);
    labelDeviceName = namedChild<QLabel>("labelDeviceName", tr("DeviceName"));
    lineEditDeviceName = field("lineEditDeviceName");
    labelHostPort = namedChild<QLabel>("labelHostPort", tr("Port"));
    lineEditHostPort = field("lineEditHostPort");
    labelDomionID = namedChild<QLabel>("labelDomionID", tr("DomionID"));
    lineEditDomionID = field("lineEditDomionID");
    labelID = namedChild<QLabel>("labelID", tr("ID"));
    lineEditID = field("lineEditID");
    labelUserName = namedChild<QLabel>("labelUserName", tr("UserName"));
    lineEditUserName = field("lineEditUserName");
    labelPassWord = namedChild<QLabel>("labelPassWord", tr("Password"));
    lineEditPassWord = field("lineEditPassWord");
    lineEditPassWord->setEchoMode(QLineEdit::Password);
    labelIPAddress = namedChild<QLabel>("labelIPAddress", tr("IP"));
    lineEditIPAddress = field("lineEditIPAddress");
    labelNetService = namedChild<QLabel>("labelNetService", tr("NetService"));
    lineEditNetService = field("lineEditNetService");
}

void CNetLocalSDKPlatformConfig::createModeGroups()
{
    const auto group = [this](const char *name, const QString &title, QRadioButton *&first, const char *firstName,
                              const QString &firstText, QRadioButton *&second, const char *secondName,
                              const QString &secondText) {
        auto *made = new QGroupBox(title, this);
        made->setObjectName(QLatin1String(name));
        auto *row = new QHBoxLayout(made);
        first = new QRadioButton(firstText, made);
        first->setObjectName(QLatin1String(firstName));
        second = new QRadioButton(secondText, made);
        second->setObjectName(QLatin1String(secondName));
        row->addWidget(first);
        row->addWidget(second);
        return made;
    };
    groupBoxMediaMode = group("groupBoxMediaMode", tr("Media Mode"), radioButtonMediaUDP, "radioButtonMediaUDP",
                              tr("UDP"), radioButtonMediaTCP, "radioButtonMediaTCP", tr("TCP"));
    groupBoxPlaybackMode =
        group("groupBoxPlaybackMode", tr("Playback Mode"), radioButtonPlaybackTCP, "radioButtonPlaybackTCP",
              tr("TCP"), radioButtonPlaybackUDP, "radioButtonPlaybackUDP", tr("UDP"));
}

QRect CNetLocalSDKPlatformConfig::titleRect(const QGroupBox *box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
}

// The boxes hold only hidden choices, so their titles alone set their
// width; the size a box asks for leaves out how far in the skin draws the
// title, which then lost its last letters. Known once the skin's style is
// on the boxes.
void CNetLocalSDKPlatformConfig::showEvent(QShowEvent *event)
{
    for (QGroupBox *box : {groupBoxMediaMode, groupBoxPlaybackMode}) {
        box->ensurePolished();
        const QRect title = titleRect(box);
        box->setMinimumWidth(title.right() + 1 + title.left());
    }
    CConfigPageBase::showEvent(event);
}

void CNetLocalSDKPlatformConfig::createLayout()
{
    QGridLayout *grid = NetFormRows::grid(this);
    grid->addWidget(checkBoxEnable, 0, 0);
    NetFormRows::lay(grid,
                     {{labelNetISP, comboBoxNetISP},
                      {labelHostPort, lineEditHostPort},
                      {labelID, lineEditID},
                      {labelUserName, lineEditUserName},
                      {labelPassWord, lineEditPassWord},
                      {labelIPAddress, lineEditIPAddress},
                      {labelNetService, lineEditNetService}},
                     1);
    grid->addWidget(labelDeviceName, 1, 2);
    grid->addWidget(lineEditDeviceName, 1, 3);
    grid->addWidget(labelDomionID, 2, 2);
    grid->addWidget(lineEditDomionID, 2, 3);
    grid->addWidget(groupBoxMediaMode, 3, 2, 2, 2);
    grid->addWidget(groupBoxPlaybackMode, 6, 2, 2, 2);
    NetFormRows::pushTopLeft(grid, 2, 4, 7);
}

QList<QWidget *> CNetLocalSDKPlatformConfig::hiddenControls() const
{
    return {lineEditDeviceName,  lineEditDomionID,       radioButtonMediaUDP,
            radioButtonMediaTCP, radioButtonPlaybackTCP, radioButtonPlaybackUDP};
}

QList<NetRecordFields::Field> CNetLocalSDKPlatformConfig::fields() const
{
    using NetRecordFields::text;
    using TextField::Tail;
    return {text(lineEditNetService, kNetService, kTextWidth, Tail::Zeroed),
            text(lineEditID, kId, kTextWidth, Tail::Zeroed),
            text(lineEditPassWord, kPassword, kTextWidth, Tail::Zeroed),
            text(lineEditUserName, kUserName, kTextWidth, Tail::Zeroed),
            NetRecordFields::number(lineEditHostPort, kPort)};
}

void CNetLocalSDKPlatformConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update NetLocalSDKPlatformConfig";
    setControlsEnabled(ok != 0);
    checkBoxEnable->setChecked(int32At(kEnabled) != 0);
    const int carrier = int32At(kCarrier);
    comboBoxNetISP->setCurrentIndex(carrier >= 0 && carrier < comboBoxNetISP->count() ? carrier : -1);
    NetRecordFields::show(this, fields());
    lineEditIPAddress->setText(NetIpv4::toText(NetIpv4::fromField(int32At(kAddress))));
    onStateChanged(checkBoxEnable->checkState());
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CNetLocalSDKPlatformConfig::onStateChanged(int state)
{
    QList<QWidget *> governed{comboBoxNetISP,   lineEditHostPort,  lineEditID,        lineEditUserName,
                              lineEditPassWord, lineEditIPAddress, lineEditNetService};
    for (QWidget *control : governed + hiddenControls())
        control->setEnabled(state == Qt::Checked);
}

// An address that does not parse (a host name, IPv6) is stored as 0.0.0.0.
void CNetLocalSDKPlatformConfig::onSaveConfig()
{
    setInt32At(kEnabled, checkBoxEnable->isChecked() ? 1 : 0);
    setInt32At(kCarrier, comboBoxNetISP->currentIndex());
    quint32 address = 0;
    if (!NetIpv4::parse(lineEditIPAddress->text(), &address))
        address = 0;
    setInt32At(kAddress, NetIpv4::toField(address));
    NetRecordFields::store(this, fields());
    CConfigPageBase::onSaveConfig();
}
