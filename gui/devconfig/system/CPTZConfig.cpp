#include "CPTZConfig.h"

#include "ConfigDeviceContext.h"
#include "DeviceValueItem.h"
#include "GuiLogging.h"
#include "SerialLineCombos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

namespace {

// PTZ_CONFIG_INFO: 64 port entries of 60 bytes per port, each port followed
// by its protocol count and 100 names of 32 bytes.
constexpr int kPtzEntries = 3084;
constexpr int kPtzNameCount = 6924;
constexpr int kPtzNames = 6928;
constexpr int kRs485Entries = 10128;
constexpr int kRs485NameCount = 13968;
constexpr int kRs485Names = 13972;
constexpr int kEntrySize = 60;
// In an entry: protocol name, head address, then the line settings.
constexpr int kProtocol = 0;
constexpr int kAddress = 32;
constexpr int kLineSettings = 44;
constexpr int kNameWidth = 32;

constexpr int kMaxAddress = 255;
constexpr int kAddressLength = 4;
constexpr int kControlWidth = 100;
constexpr int kMargin = 40;

// A typed address above the head's range reads as the highest address, a
// negative one as the first; any other text stays as typed.
void clampAddress(QLineEdit *edit, const QString &text)
{
    bool number = false;
    const int value = text.toInt(&number);
    if (number && value > kMaxAddress)
        edit->setText(QString::number(kMaxAddress));
    else if (number && value < 0)
        edit->setText(QStringLiteral("1"));
}

} // namespace

CPTZConfig::CPTZConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CPTZConfig"));
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    resize(739, 398);
    ptz.entries = kPtzEntries;
    ptz.nameCount = kPtzNameCount;
    ptz.names = kPtzNames;
    rs485.entries = kRs485Entries;
    rs485.nameCount = kRs485NameCount;
    rs485.names = kRs485Names;
    createColumn(ptz, QString());
    createColumn(rs485, QStringLiteral("485"));
    createLayout();
    connect(ptz.address, &QLineEdit::textChanged, this, &CPTZConfig::onAddressChanged);
    connect(rs485.address, &QLineEdit::textChanged, this, &CPTZConfig::onAddress485Changed);
}

CPTZConfig::~CPTZConfig() = default;

void CPTZConfig::createColumn(PortColumn &column, const QString &suffix)
{
    column.protocol = new QComboBox(this);
    column.protocol->setObjectName("comboBoxProtocol" + suffix);
    column.protocol->setMaximumWidth(kControlWidth);
    column.address = new QLineEdit(this);
    column.address->setObjectName("lineEditAddress" + suffix);
    column.address->setMaximumWidth(kControlWidth);
    column.address->setMaxLength(kAddressLength);
    column.line = std::make_unique<SerialLineCombos>(this, suffix, kControlWidth);
}

void CPTZConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    grid->setSpacing(6);
    grid->setVerticalSpacing(15);
    auto *ptzHeader = namedChild<QLabel>("label_7", tr("PTZ"));
    auto *rs485Header = namedChild<QLabel>("label_8", tr("RS485"));
    ptzHeader->setAlignment(Qt::AlignCenter);
    rs485Header->setAlignment(Qt::AlignCenter);
    grid->addWidget(ptzHeader, 0, 1);
    grid->addWidget(rs485Header, 0, 2);
    const QList<QPair<const char *, QString>> captions = {
        {"label", tr("Protocol")},    {"label_2", tr("Address")},    {"label_3", tr("Baud Rate")},
        {"label_4", tr("Data Bits")}, {"label_5", tr("Stop Bits")}, {"label_6", tr("Parity")}};
    const auto controls = [](const PortColumn &column) {
        return QList<QWidget *>{column.protocol,          column.address,          column.line->baudRate,
                                column.line->dataBits,    column.line->stopBits,   column.line->parity};
    };
    const QList<QWidget *> ptzControls = controls(ptz);
    const QList<QWidget *> rs485Controls = controls(rs485);
    for (int row = 0; row < captions.size(); ++row) {
        grid->addWidget(namedChild<QLabel>(captions[row].first, captions[row].second), row + 1, 0);
        grid->addWidget(ptzControls[row], row + 1, 1);
        grid->addWidget(rs485Controls[row], row + 1, 2);
    }
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 3);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 8, 0);
    grid->addLayout(createButtonRow(QStringLiteral("NormalControlButton")), 9, 0, 1, 4);
}

int CPTZConfig::entryOffset(const PortColumn &column) const
{
    const int channel = g_configDeviceContext.channel;
    if (channel < 0 || channel >= kChannelEntries)
        return -1;
    return column.entries + kEntrySize * channel;
}

void CPTZConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "Update PTZ Config";
    setControlsEnabled(ok != 0);
    showColumn(ptz, entryOffset(ptz));
    showColumn(rs485, entryOffset(rs485));
    if (ok == 0)
        DeviceValueItem::removeAll(this); // the zeros of a failed read are no device value
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// A channel outside the record's entries shows the device's protocols and
// nothing of an entry.
void CPTZConfig::showColumn(PortColumn &column, int entry)
{
    const QString current = entry < 0 ? QString() : textAt(entry + kProtocol, kNameWidth);
    showDeviceNames(column.protocol, buffer(), length(), column.nameCount, column.names, current);
    if (entry < 0) {
        column.address->clear();
        column.line->clear();
        return;
    }
    column.address->setText(QString::number(int32At(entry + kAddress)));
    column.line->load(buffer(), length(), entry + kLineSettings);
}

void CPTZConfig::onSaveConfig()
{
    saveColumn(ptz, entryOffset(ptz));
    saveColumn(rs485, entryOffset(rs485));
    CConfigPageBase::onSaveConfig();
}

void CPTZConfig::saveColumn(const PortColumn &column, int entry)
{
    if (entry < 0)
        return;
    saveSelectedName(column.protocol, buffer(), length(), entry + kProtocol);
    setInt32At(entry + kAddress, column.address->text().toInt());
    column.line->save(buffer(), length(), entry + kLineSettings);
}

void CPTZConfig::onAddressChanged(const QString &text)
{
    clampAddress(ptz.address, text);
}

void CPTZConfig::onAddress485Changed(const QString &text)
{
    clampAddress(rs485.address, text);
}
