#include "CNetAlarmCenterConfig.h"

#include "CMaskedIpv4Validator.h"
#include "GuiLogging.h"
#include "NetEntryList.h"
#include "NetFormRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

namespace {

// Within an entry: the switch, the protocol name ("NONE": no protocol in
// this slot), the server address, its port and the two report switches.
// Bytes 140-271 and 274-275 go back as read.
constexpr int kEnabled = 0;
constexpr int kProtocol = 1;
constexpr int kProtocolWidth = 67;
constexpr int kAddress = 68;
constexpr int kAddressWidth = 68;
constexpr int kWrittenAddressWidth = 16; // a dotted address and its terminator
constexpr int kPort = 136;
constexpr int kAlarmReport = 272;
constexpr int kLogReport = 273;

const char *const kNoProtocol = "NONE";

int entryOffset(int entry)
{
    return CNetAlarmCenterConfig::kEntrySize * entry;
}

} // namespace

CNetAlarmCenterConfig::CNetAlarmCenterConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetAlarmCenterConfig"));
    resize(538, 356);
    createWidgets();
    createLayout();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    lineEditServerName->setInputMask(QStringLiteral("000.000.000.000"));
    lineEditServerName->setValidator(new CMaskedIpv4Validator(lineEditServerName));
    lineEditFtpHostPort->setValidator(new QIntValidator(1, 65535, lineEditFtpHostPort));
    connect(checkBoxEnableAlarmCenter, &QCheckBox::stateChanged, this, &CNetAlarmCenterConfig::onstateChanged);
    connect(comboBoxProtoType, &QComboBox::currentIndexChanged, this, &CNetAlarmCenterConfig::updateChangedType);
}

void CNetAlarmCenterConfig::createWidgets()
{
    const auto field = [this](const char *name) { return NetFormRows::field(this, name, false); };
    labelProtoType = namedChild<QLabel>("labelProtoType", tr("Type"));
    comboBoxProtoType = new QComboBox(this);
    comboBoxProtoType->setObjectName(QStringLiteral("comboBoxProtoType"));
    comboBoxProtoType->setMaximumWidth(NetFormRows::kFieldWidth);
    checkBoxEnableAlarmCenter = namedChild<QCheckBox>("checkBoxEnableAlarmCenter", tr("Enable"));
    labelServerName = namedChild<QLabel>("labelServerName", tr("Server Address"));
    lineEditServerName = field("lineEditServerName");
    labelFtpHostPort = namedChild<QLabel>("labelFtpHostPort", tr("Server Port"));
    lineEditFtpHostPort = field("lineEditFtpHostPort");
    checkBoxEnableAlarmReport = namedChild<QCheckBox>("checkBoxEnableAlarmReport", tr("Alarm Report"));
    checkBoxEnableLogReport = namedChild<QCheckBox>("checkBoxEnableLogReport", tr("Log Report"));
}

void CNetAlarmCenterConfig::createLayout()
{
    QGridLayout *grid = NetFormRows::grid(this);
    grid->addWidget(labelProtoType, 0, 0);
    grid->addWidget(comboBoxProtoType, 0, 1);
    grid->addWidget(checkBoxEnableAlarmCenter, 0, 2);
    grid->addWidget(labelServerName, 2, 0);
    grid->addWidget(lineEditServerName, 2, 1);
    grid->addWidget(labelFtpHostPort, 3, 0);
    grid->addWidget(lineEditFtpHostPort, 3, 1);
    grid->addWidget(checkBoxEnableAlarmReport, 5, 0);
    grid->addWidget(checkBoxEnableLogReport, 6, 0);
    NetFormRows::pushTopLeft(grid, 0, 3, 6);
}

QList<QWidget *> CNetAlarmCenterConfig::governedControls() const
{
    return {lineEditServerName, lineEditFtpHostPort, checkBoxEnableAlarmReport, checkBoxEnableLogReport};
}

// The list is refilled from the fresh record without storing what the
// controls showed before into it; the first listed protocol is shown.
void CNetAlarmCenterConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "updateAlarmCenterConfig";
    setControlsEnabled(ok != 0);
    m_shownPosition = 0;
    QStringList names;
    for (int entry = 0; entry < kEntryCount; ++entry)
        names << textAt(entryOffset(entry) + kProtocol, kProtocolWidth);
    NetEntryList::fill(comboBoxProtoType, names, QLatin1String(kNoProtocol));
    const int entry = NetEntryList::entryAt(comboBoxProtoType, 0);
    showEntry(entry);
    onstateChanged(flagAt(entryOffset(entry) + kEnabled) ? Qt::Checked : Qt::Unchecked);
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// The enabled states follow "Enable" through onstateChanged.
void CNetAlarmCenterConfig::updateChangedType(int index)
{
    if (index < 0)
        return;
    if (index != m_shownPosition)
        storeEntry(NetEntryList::entryAt(comboBoxProtoType, m_shownPosition));
    showEntry(NetEntryList::entryAt(comboBoxProtoType, index));
    m_shownPosition = index;
}

void CNetAlarmCenterConfig::showEntry(int entry)
{
    const int base = entryOffset(entry);
    checkBoxEnableAlarmCenter->setChecked(flagAt(base + kEnabled));
    lineEditServerName->setText(textAt(base + kAddress, kAddressWidth));
    m_shownAddress = lineEditServerName->text();
    lineEditFtpHostPort->setText(QString::number(int32At(base + kPort)));
    checkBoxEnableAlarmReport->setChecked(flagAt(base + kAlarmReport));
    checkBoxEnableLogReport->setChecked(flagAt(base + kLogReport));
}

// The address is written with its terminator and the rest of its field left
// as it was; an address the operator did not change stays as the device
// sent it.
void CNetAlarmCenterConfig::storeEntry(int entry)
{
    const int base = entryOffset(entry);
    setFlagAt(base + kEnabled, checkBoxEnableAlarmCenter->isChecked());
    if (lineEditServerName->text() != m_shownAddress) {
        setTextAt(base + kAddress, kWrittenAddressWidth, lineEditServerName->text(), TextField::Tail::Kept,
                  TextField::Encoding::Latin1);
        m_shownAddress = lineEditServerName->text();
    }
    setInt32At(base + kPort, lineEditFtpHostPort->text().toInt());
    setFlagAt(base + kAlarmReport, checkBoxEnableAlarmReport->isChecked());
    setFlagAt(base + kLogReport, checkBoxEnableLogReport->isChecked());
}

void CNetAlarmCenterConfig::onstateChanged(int state)
{
    for (QWidget *control : governedControls())
        control->setEnabled(state != Qt::Unchecked);
}

void CNetAlarmCenterConfig::onSaveConfig()
{
    storeEntry(NetEntryList::entryAt(comboBoxProtoType, comboBoxProtoType->currentIndex()));
    CConfigPageBase::onSaveConfig();
}
