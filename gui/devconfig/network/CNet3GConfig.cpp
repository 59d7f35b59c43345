#include "CNet3GConfig.h"

#include "CMyIpAddrEdit.h"
#include "GuiLogging.h"
#include "NetAddressEditor.h"
#include "NetIpv4.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

namespace {

// NET_3G_CONFIG_INFO: the switch, the network type, four NUL-terminated
// texts of 64 bytes and the link's address, first octet first. Bytes after
// a text's terminator and 268-463 go back as the device sent them.
constexpr int kEnabled = 0;
constexpr int kType = 4;
constexpr int kAccessPoint = 8;
constexpr int kDialNumber = 72;
constexpr int kUserName = 136;
constexpr int kPassword = 200;
constexpr int kTextWidth = 64;
constexpr int kAddress = 264;
constexpr int kBoxWidth = 180;
constexpr int kLabelWidth = 120;

// Read and written with one conversion, so that a text in another script
// (an operator's APN or password) goes back unchanged; cut to its field.
constexpr TextField::Encoding kEncoding = TextField::Encoding::Local8Bit;

} // namespace

CNet3GConfig::CNet3GConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNet3GConfig"));
    resize(668, 429);
    createWidgets();
    createLayout();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    comboBoxWirelessType->clear();
    comboBoxWirelessType->addItems({tr("AUTO"), tr("TD-SCDMA"), tr("WCDMA"), tr("CDMA1X"), tr("GPRS"), tr("EVDO")});
    lineEditIPAddress->setEditEnabled(false);
    connect(checkBoxEnableWireless, &QCheckBox::stateChanged, this, &CNet3GConfig::onstateChanged);
}

void CNet3GConfig::createWidgets()
{
    checkBoxEnableWireless = namedChild<QCheckBox>("checkBoxEnableWireless", tr("Enable"));
    labelWirelessType = namedChild<QLabel>("labelWirelessType", tr("Type"));
    comboBoxWirelessType = new QComboBox(this);
    comboBoxWirelessType->setObjectName(QStringLiteral("comboBoxWirelessType"));
    labelWirelessAP = namedChild<QLabel>("labelWirelessAP", tr("AP"));
    lineEditWirelessAP = namedChild<QLineEdit>("lineEditWirelessAP", QString());
    labelWirelessDialNum = namedChild<QLabel>("labelWirelessDialNum", tr("Dial Num"));
    lineEditWirelessDialNum = namedChild<QLineEdit>("lineEditWirelessDialNum", QString());
    labelUserName = namedChild<QLabel>("labelUserName", tr("User Name"));
    lineEditUserName = namedChild<QLineEdit>("lineEditUserName", QString());
    labelPassWord = namedChild<QLabel>("labelPassWord", tr("Password"));
    lineEditPassWord = namedChild<QLineEdit>("lineEditPassWord", QString());
    lineEditPassWord->setEchoMode(QLineEdit::Password);
    label_8 = namedChild<QLabel>("label_8", QString(51, QLatin1Char('-')));
    labelIPAddress = namedChild<QLabel>("labelIPAddress", tr("IP"));
    lineEditIPAddress = NetAddressEditor::make(this, "lineEditIPAddress");
    for (QWidget *box : std::initializer_list<QWidget *>{comboBoxWirelessType, lineEditWirelessAP,
                                                         lineEditWirelessDialNum, lineEditUserName, lineEditPassWord})
        box->setMaximumWidth(kBoxWidth);
    for (QLabel *label : {labelWirelessType, labelWirelessAP, labelWirelessDialNum, labelUserName, labelPassWord,
                          labelIPAddress})
        label->setMaximumWidth(kLabelWidth);
}

void CNet3GConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(40, 40, 9, 9);
    grid->setVerticalSpacing(15);
    grid->addWidget(checkBoxEnableWireless, 0, 0);
    const std::pair<QLabel *, QWidget *> rows[] = {
        {labelWirelessType, comboBoxWirelessType}, {labelWirelessAP, lineEditWirelessAP},
        {labelWirelessDialNum, lineEditWirelessDialNum}, {labelUserName, lineEditUserName},
        {labelPassWord, lineEditPassWord}};
    int row = 1;
    for (const auto &[label, box] : rows) {
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row++, 1);
    }
    grid->addWidget(label_8, 6, 0, 1, 2);
    grid->addWidget(labelIPAddress, 7, 0);
    grid->addWidget(lineEditIPAddress, 7, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 8, 0);
}

void CNet3GConfig::enableLinkBoxes(bool enabled)
{
    for (QWidget *box : std::initializer_list<QWidget *>{comboBoxWirelessType, lineEditWirelessAP,
                                                         lineEditWirelessDialNum, lineEditUserName, lineEditPassWord})
        box->setEnabled(enabled);
    lineEditIPAddress->setEditEnabled(false);
}

void CNet3GConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update3GConfig";
    setControlsEnabled(ok != 0);
    checkBoxEnableWireless->setChecked(flagAt(kEnabled));
    enableLinkBoxes(flagAt(kEnabled));
    // A type outside the list selects nothing.
    const int type = int32At(kType);
    comboBoxWirelessType->setCurrentIndex(type >= 0 && type < comboBoxWirelessType->count() ? type : -1);
    lineEditWirelessAP->setText(textAt(kAccessPoint, kTextWidth, kEncoding));
    lineEditWirelessDialNum->setText(textAt(kDialNumber, kTextWidth, kEncoding));
    lineEditUserName->setText(textAt(kUserName, kTextWidth, kEncoding));
    lineEditPassWord->setText(textAt(kPassword, kTextWidth, kEncoding));
    lineEditIPAddress->setText(NetIpv4::toText(NetIpv4::fromField(int32At(kAddress))));
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CNet3GConfig::onstateChanged(int state)
{
    if (state == Qt::Unchecked)
        enableLinkBoxes(false);
    else if (state == Qt::Checked)
        enableLinkBoxes(true);
}

void CNet3GConfig::onSaveConfig()
{
    setFlagAt(kEnabled, checkBoxEnableWireless->isChecked());
    setInt32At(kType, comboBoxWirelessType->currentIndex());
    setTextAt(kAccessPoint, kTextWidth, lineEditWirelessAP->text(), TextField::Tail::Kept, kEncoding);
    setTextAt(kDialNumber, kTextWidth, lineEditWirelessDialNum->text(), TextField::Tail::Kept, kEncoding);
    setTextAt(kUserName, kTextWidth, lineEditUserName->text(), TextField::Tail::Kept, kEncoding);
    setTextAt(kPassword, kTextWidth, lineEditPassWord->text(), TextField::Tail::Kept, kEncoding);
    quint32 address = 0;
    if (!NetIpv4::parse(lineEditIPAddress->text(), &address))
        address = 0;
    setInt32At(kAddress, NetIpv4::toField(address));
    CConfigPageBase::onSaveConfig();
}
