#include "CNetARSPConfig.h"

#include "CMyIpAddrEdit.h"
#include "GuiLogging.h"
#include "NetAddressEditor.h"
#include "NetEntryList.h"
#include "NetFormRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

namespace {

// Within an entry: the switch, the server type's name ("None": no type in
// this slot), the update interval, the server address (a dotted IPv4 text),
// its port, the user name and the password. Bytes 72-135 go back as read;
// nothing is written after a text's terminator.
constexpr int kEnabled = 0;
constexpr int kTypeName = 1;
constexpr int kTypeNameWidth = 67;
constexpr int kUpdateInterval = 68;
constexpr int kAddress = 136;
constexpr int kAddressWidth = 68;
constexpr int kWrittenAddressWidth = 16; // a dotted address and its terminator
constexpr int kPort = 204;
constexpr int kUserName = 208;
constexpr int kUserNameWidth = 64;
constexpr int kPassword = 272;
constexpr int kPasswordWidth = 72; // up to the end of the entry

const char *const kNoType = "None";
// The device's name of a type and the name the operator knows it by.
const char *const kNanRui = "NanRui";
const char *const kIpServer = "IPServer";

int entryOffset(int entry)
{
    return CNetARSPConfig::kEntrySize * entry;
}

} // namespace

CNetARSPConfig::CNetARSPConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetARSPConfig"));
    resize(645, 450);
    createWidgets();
    createLayout();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    for (QWidget *unused : QList<QWidget *>{labelDomainName, lineEditDomainName, labelArspTip})
        unused->hide();
    lineEditHostPort->setValidator(new QIntValidator(1, 65535, lineEditHostPort));
    connect(checkBoxEnableDDNS, &QCheckBox::stateChanged, this, &CNetARSPConfig::onstateChanged);
    connect(comboBoxDDNSType, &QComboBox::currentIndexChanged, this, &CNetARSPConfig::onchangedDDNSType);
}

void CNetARSPConfig::createWidgets()
{
    const auto field = [this](const char *name) { return NetFormRows::field(this, name, false); };
    labelDDNSType = namedChild<QLabel>("labelDDNSType", tr("DDNS Type"));
    comboBoxDDNSType = new QComboBox(this);
    comboBoxDDNSType->setObjectName(QStringLiteral("comboBoxDDNSType"));
    comboBoxDDNSType->setMaximumWidth(NetFormRows::kFieldWidth);
    checkBoxEnableDDNS = namedChild<QCheckBox>("checkBoxEnableDDNS", tr("Enable"));
    labelHostIP = namedChild<QLabel>("labelHostIP", tr("Server Address"));
    lineEditHostIP = NetAddressEditor::make(this, "lineEditHostIP");
    labelHostPort = namedChild<QLabel>("labelHostPort", tr("Server Port"));
    lineEditHostPort = field("lineEditHostPort");
    labelUpdateInterval = namedChild<QLabel>("labelUpdateInterval", tr("Update Interval"));
    lineEditUpdateInterval = field("lineEditUpdateInterval");
    labelFtpUser = namedChild<QLabel>("labelFtpUser", tr("UserName"));
    lineEditFtpUser = field("lineEditFtpUser");
    lineEditFtpUser->setMaxLength(kUserNameWidth - 1);
    labelPassWord = namedChild<QLabel>("labelPassWord", tr("Password"));
    lineEditPassWord = field("lineEditPassWord");
    lineEditPassWord->setEchoMode(QLineEdit::Password);
    lineEditPassWord->setMaxLength(kPasswordWidth - 1);
    labelDomainName = namedChild<QLabel>("labelDomainName", tr("Domain"));
    lineEditDomainName = field("lineEditDomainName");
    labelArspTip = namedChild<QLabel>("labelArspTip", tr("Tip"));
}

void CNetARSPConfig::createLayout()
{
    QGridLayout *grid = NetFormRows::grid(this);
    grid->addWidget(labelDDNSType, 0, 0);
    grid->addWidget(comboBoxDDNSType, 0, 1);
    grid->addWidget(checkBoxEnableDDNS, 0, 2);
    NetFormRows::lay(grid,
                     {{labelHostIP, lineEditHostIP},
                      {labelHostPort, lineEditHostPort},
                      {labelUpdateInterval, lineEditUpdateInterval},
                      {labelFtpUser, lineEditFtpUser},
                      {labelPassWord, lineEditPassWord},
                      {labelDomainName, lineEditDomainName}},
                     3);
    grid->addWidget(labelArspTip, 9, 0);
    NetFormRows::pushTopLeft(grid, 0, 3, 9);
}

// The texts are read and written in one character set, so that a user name
// or password the operator leaves alone goes back as the device sent it.
QList<NetRecordFields::Field> CNetARSPConfig::fields() const
{
    using NetRecordFields::number;
    using NetRecordFields::text;
    using TextField::Tail;
    return {number(lineEditHostPort, kPort), number(lineEditUpdateInterval, kUpdateInterval),
            text(lineEditFtpUser, kUserName, kUserNameWidth, Tail::Kept),
            text(lineEditPassWord, kPassword, kPasswordWidth, Tail::Kept)};
}

// The list is refilled from the fresh record without storing what the
// controls showed before into it; the first listed type is shown.
void CNetARSPConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "updateARSPConfig";
    setControlsEnabled(ok != 0);
    m_shownPosition = 0;
    QStringList names;
    for (int entry = 0; entry < kEntryCount; ++entry)
        names << textAt(entryOffset(entry) + kTypeName, kTypeNameWidth);
    NetEntryList::fill(comboBoxDDNSType, names, QLatin1String(kNoType),
                       {{QString::fromLatin1(kNanRui), QString::fromLatin1(kIpServer)}});
    const int entry = NetEntryList::entryAt(comboBoxDDNSType, 0);
    showEntry(entry);
    setServerFieldsEnabled(flagAt(entryOffset(entry) + kEnabled));
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// The enabled states follow "Enable" through onstateChanged.
void CNetARSPConfig::onchangedDDNSType(int index)
{
    if (index < 0)
        return;
    if (index != m_shownPosition)
        storeEntry(NetEntryList::entryAt(comboBoxDDNSType, m_shownPosition));
    showEntry(NetEntryList::entryAt(comboBoxDDNSType, index));
    m_shownPosition = index;
}

void CNetARSPConfig::showEntry(int entry)
{
    const int base = entryOffset(entry);
    checkBoxEnableDDNS->setChecked(flagAt(base + kEnabled));
    lineEditHostIP->setText(textAt(base + kAddress, kAddressWidth));
    m_shownAddress = lineEditHostIP->text();
    NetRecordFields::show(this, fields(), base);
}

// The address is written with its terminator and the rest of its field left
// as it was; an address the operator did not change stays as the device
// sent it.
void CNetARSPConfig::storeEntry(int entry)
{
    const int base = entryOffset(entry);
    setFlagAt(base + kEnabled, checkBoxEnableDDNS->isChecked());
    if (lineEditHostIP->text() != m_shownAddress) {
        setTextAt(base + kAddress, kWrittenAddressWidth, lineEditHostIP->text(), TextField::Tail::Kept,
                  TextField::Encoding::Latin1);
        m_shownAddress = lineEditHostIP->text();
    }
    NetRecordFields::store(this, fields(), base);
}

// Partly ticked changes nothing.
void CNetARSPConfig::onstateChanged(int state)
{
    if (state == Qt::Checked || state == Qt::Unchecked)
        setServerFieldsEnabled(state == Qt::Checked);
}

void CNetARSPConfig::setServerFieldsEnabled(bool enabled)
{
    lineEditHostIP->setEditEnabled(enabled);
    for (QLineEdit *edit : {lineEditHostPort, lineEditUpdateInterval, lineEditFtpUser, lineEditPassWord})
        edit->setEnabled(enabled);
}

void CNetARSPConfig::onSaveConfig()
{
    storeEntry(NetEntryList::entryAt(comboBoxDDNSType, comboBoxDDNSType->currentIndex()));
    CConfigPageBase::onSaveConfig();
}
