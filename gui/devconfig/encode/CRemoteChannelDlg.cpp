#include "CRemoteChannelDlg.h"

#include "CDeviceConfigTransport.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CMyIpAddrEdit.h"
#include "CRemoteNetSetDlg.h"
#include "FancyMessageBox.h"
#include "Ipv4Fields.h"
#include "SetwrightRecords.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace {

namespace Dc = DigitalChannelRecord;
using namespace RemoteSearchRecord;

// Wide enough for the six result columns and their captions side by side.
constexpr int kWidth = 660;
constexpr int kHeight = 687;
constexpr int kRemoteChannelCommand = 64;
constexpr int kSearchCommand = 65;
constexpr int kAddressChangeCommand = 66;
constexpr int kNatProtocolData = 3;
constexpr int kMacProtocolData = 2;
constexpr int kLocked = 3; // an entry of this device type keeps its source
constexpr int kKindOnvif = 1, kKindMac = 2, kKindOnvifToo = 128;
constexpr int kNetipSearchMode = 0x81; // what the "NETIP" choice sends
// The result columns' shares of the table's width (of 610): No., Device
// Name, MAC, IP Address, PortNum, SN.
const int kResultWidths[] = {52, 115, 140, 100, 80, 123};
constexpr int kResultWidthsTotal = 610;
const char *const kTcpOnlyFirmware[] = {"R07", "R08", "R09", "R10"};

qint32 intAt(const QByteArray &bytes, int offset)
{
    qint32 value = 0;
    if (offset >= 0 && offset + 4 <= bytes.size())
        std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

void putInt(QByteArray &bytes, int offset, qint32 value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

QByteArray fieldBytes(const QByteArray &bytes, int offset, int width)
{
    const QByteArray field = bytes.mid(offset, width);
    return field.left(int(qstrnlen(field.constData(), uint(field.size()))));
}

QString localText(const QByteArray &bytes, int offset, int width)
{
    return QString::fromLocal8Bit(fieldBytes(bytes, offset, width));
}

void putText(QByteArray &bytes, int offset, int width, const QString &text)
{
    QByteArray local = text.toLocal8Bit().left(width - 1);
    std::memset(bytes.data() + offset, 0, size_t(width));
    std::memcpy(bytes.data() + offset, local.constData(), size_t(local.size()));
}

QStandardItem *centredCell(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    return item;
}

// An extended search entry in the layout of the local records.
QByteArray convertNetDevListEntry(const QByteArray &list, int entry)
{
    QByteArray record(kNetCommonBytes, '\0');
    const int at = extendedEntry(entry);
    const QByteArray name = fieldBytes(list, at + kLanDeviceName, kLanDeviceNameBytes).left(kLanDeviceNameBytes - 1);
    std::memcpy(record.data() + kLanDeviceName, name.constData(), size_t(name.size()));
    std::memcpy(record.data() + kLanAddress, list.constData() + at + kLanAddress, 12);
    std::memcpy(record.data() + kLanWebPort, list.constData() + at + kEntryPortInts, kLanPortInts * 4);
    record[kLanCarriedByte] = list.at(at + kEntryCarriedByte);
    const QByteArray mac = fieldBytes(list, at + kEntryMacText, kEntryMacTextBytes).left(kLanMacTextBytes - 1);
    std::memcpy(record.data() + kLanMacText, mac.constData(), size_t(mac.size()));
    return record;
}

} // namespace

CRemoteChannelDlg::CRemoteChannelDlg(QWidget *parent, int)
    : CBoxDialog(QStringLiteral("CRemoteChannelDlg"), parent), m_info(kInfoSize, '\0'),
      m_entry(kEntryBytes, '\0'), m_keptRecord(kNetCommonBytes, '\0'), m_extended(kExtendedSize, '\0'),
      m_request(kIpSetSize, '\0')
{
    setWindowTitle(tr("Remote Channel Config"));
    resize(kWidth, kHeight);
    createWidgets();
    createLayout();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_netSet = new CRemoteNetSetDlg(this);
    connectSignals();
}

void CRemoteChannelDlg::createWidgets()
{
    const auto edit = [this](const char *name) {
        auto *made = new QLineEdit(this);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    const auto box = [this](const char *name) {
        auto *made = new QComboBox(this);
        made->setObjectName(QLatin1String(name));
        made->setMinimumWidth(120);
        return made;
    };
    const auto button = [this](const char *name, const QString &text) {
        auto *made = new QToolButton(this);
        made->setObjectName(QLatin1String(name));
        made->setText(text);
        made->setMinimumSize(80, 30);
        return made;
    };
    lineEditCfgName = edit("lineEditCfgName");
    comboBoxDevType = box("comboBoxDevType");
    comboBoxProtocol = box("comboBoxProtocol");
    lineEditRemoteChannel = edit("lineEditRemoteChannel");
    labelStream = new QLabel(tr("Stream"), this);
    labelStream->setObjectName(QStringLiteral("labelStream"));
    comboBoxStream = box("comboBoxStream");
    labelIPAddress = new QLabel(tr("IPAddress"), this);
    labelIPAddress->setObjectName(QStringLiteral("labelIPAddress"));
    lineEditIPAddress = new CMyIpAddrEdit(this);
    lineEditIPAddress->setObjectName(QStringLiteral("lineEditIPAddress"));
    lineEditIPAddress->setMinimumSize(160, 25);
    lineEditOtherAddress = edit("lineEditOtherAddress");
    lineEditOtherAddress->hide();
    toolButtonNetCommonConfig = button("toolButtonNetCommonConfig", tr("NetConfig"));
    labelPortNum = new QLabel(tr("PortNum"), this);
    labelPortNum->setObjectName(QStringLiteral("labelPortNum"));
    lineEditPortNum = edit("lineEditPortNum");
    lineEditUserName = edit("lineEditUserName");
    lineEditPassword = edit("lineEditPassword");
    lineEditPassword->setEchoMode(QLineEdit::Password);
    toolButtonSearch = button("toolButtonSearch", tr("Search"));
    labelProtocol1 = new QLabel(tr("Protocol"), this);
    labelProtocol1->setObjectName(QStringLiteral("labelProtocol1"));
    comboBoxProtocol1 = box("comboBoxProtocol1");
    m_model = new QStandardItemModel(0, 6, this);
    m_model->setHorizontalHeaderLabels(
        {tr("No."), tr("Device Name"), tr("MAC"), tr("IP Address"), tr("PortNum"), tr("SN")});
    tableViewDevice = new QTableView(this);
    tableViewDevice->setObjectName(QStringLiteral("tableViewDevice"));
    tableViewDevice->setModel(m_model);
    tableViewDevice->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableViewDevice->setSelectionMode(QAbstractItemView::SingleSelection);
    tableViewDevice->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableViewDevice->verticalHeader()->hide();
    tableViewDevice->horizontalHeader()->setSectionsClickable(true);
    tableViewDevice->horizontalHeader()->setSortIndicatorShown(true);
    tableViewDevice->viewport()->installEventFilter(this);
    tableViewDevice->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    tableViewDevice->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    toolButtonOk = button("toolButtonOk", tr("OK"));
    toolButtonCancel = button("toolButtonCancel", tr("Cancel"));
}

// The six columns share the width the table shows in fixed proportions, so
// that every caption and the last column (the serial number) show whole
// and no scroll bar hides a column.
void CRemoteChannelDlg::fitResultColumns()
{
    const int width = tableViewDevice->viewport()->width();
    int used = 0;
    for (int column = 0; column < 5; ++column) {
        const int share = width * kResultWidths[column] / kResultWidthsTotal;
        tableViewDevice->setColumnWidth(column, share);
        used += share;
    }
    tableViewDevice->setColumnWidth(5, std::max(0, width - used));
}

bool CRemoteChannelDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tableViewDevice->viewport() && event->type() == QEvent::Resize)
        fitResultColumns();
    return CBoxDialog::eventFilter(watched, event);
}

void CRemoteChannelDlg::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, bandHeight() + 15, 20, 15);
    grid->setSpacing(10);
    const auto label = [this](const QString &text) { return new QLabel(text, this); };
    grid->addWidget(label(tr("CfgName")), 0, 0);
    grid->addWidget(lineEditCfgName, 0, 1);
    grid->addWidget(label(tr("DevType")), 0, 2);
    grid->addWidget(comboBoxDevType, 0, 3);
    grid->addWidget(label(tr("Protocol")), 1, 0);
    grid->addWidget(comboBoxProtocol, 1, 1);
    grid->addWidget(label(tr("RemoteChannel")), 1, 2);
    grid->addWidget(lineEditRemoteChannel, 1, 3);
    grid->addWidget(labelStream, 2, 0);
    grid->addWidget(comboBoxStream, 2, 1);
    grid->addWidget(labelIPAddress, 3, 0);
    grid->addWidget(lineEditIPAddress, 3, 1);
    grid->addWidget(lineEditOtherAddress, 3, 1);
    grid->addWidget(toolButtonNetCommonConfig, 3, 3, Qt::AlignLeft);
    grid->addWidget(labelPortNum, 4, 0);
    grid->addWidget(lineEditPortNum, 4, 1);
    grid->addWidget(label(tr("UserName")), 5, 0);
    grid->addWidget(lineEditUserName, 5, 1);
    grid->addWidget(label(tr("Password")), 5, 2);
    grid->addWidget(lineEditPassword, 5, 3);
    grid->addWidget(labelProtocol1, 6, 0);
    grid->addWidget(comboBoxProtocol1, 6, 1);
    grid->addWidget(toolButtonSearch, 6, 3, Qt::AlignLeft);
    grid->addWidget(tableViewDevice, 7, 0, 1, 4);
    grid->setRowStretch(7, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(toolButtonOk);
    buttons->addWidget(toolButtonCancel);
    grid->addLayout(buttons, 8, 0, 1, 4);
}

void CRemoteChannelDlg::connectSignals()
{
    connect(toolButtonOk, &QToolButton::clicked, this, &CRemoteChannelDlg::onbtnOK);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CRemoteChannelDlg::onbtnCancel);
    connect(toolButtonSearch, &QToolButton::clicked, this, &CRemoteChannelDlg::onbtnSearch);
    connect(toolButtonNetCommonConfig, &QToolButton::clicked, this, &CRemoteChannelDlg::onbtnSetNetConfig);
    connect(comboBoxProtocol, &QComboBox::currentIndexChanged, this, &CRemoteChannelDlg::onProtocolChanged);
    connect(tableViewDevice, &QTableView::clicked, this, &CRemoteChannelDlg::onClickedRow);
    connect(this, &CRemoteChannelDlg::searchStateChanged, tableViewDevice, &QWidget::setDisabled);
    for (QToolButton *button : {toolButtonOk, toolButtonCancel, toolButtonSearch, toolButtonNetCommonConfig})
        button->setObjectName(QStringLiteral("NormalControlButton"));
}

bool CRemoteChannelDlg::infoFlag(int offset) const
{
    return m_info.at(offset) != 0;
}

// ---------------------------------------------------------------------------
// Set-up and the recorder's information

void CRemoteChannelDlg::setRemoteChannelConfig(const QByteArray *entry, int number, int, long device, int channel)
{
    m_device = device;
    m_channel = channel;
    if (entry) {
        m_entry = entry->leftJustified(kEntryBytes, '\0', true);
        if (intAt(m_entry, Dc::kProtocol) == kNatProtocolData)
            putInt(m_entry, Dc::kPort, CMainIni::getDefaultPort().toInt());
        m_newEntry = -1;
    } else {
        m_entry.fill('\0', kEntryBytes);
        lineEditIPAddress->setText(QString());
        m_newEntry = number;
    }
    m_extendedSearch = false;
    m_infoRead = false;
    m_selectedRow = m_previousRow = -1;
    CDeviceConfigTransport::instance()->getDeviceConfig(device, -1, kRemoteChannelCommand, m_info.data(),
                                                        kInfoSize, -1);
}

void CRemoteChannelDlg::onUpdateDeviceCofnig(long, int, int, const QByteArray &data, int)
{
    if (data.size() != kInfoSize)
        return;
    m_info = data;
    m_infoRead = true;
    comboBoxDevType->clear();
    comboBoxDevType->addItems({tr("IPC"), tr("DVR"), tr("HVR")});
    fillProtocolBoxes();
    comboBoxStream->clear();
    comboBoxStream->addItems({tr("MainStream"), tr("ExtStream")});
    lineEditRemoteChannel->setText(QStringLiteral("1"));
    if (m_newEntry >= 0)
        lineEditCfgName->setText(QStringLiteral("chConfig%1").arg(m_newEntry + 1));
    lineEditUserName->setText(QStringLiteral("admin"));
    lineEditPortNum->setText(CMainIni::getDefaultPort());
    m_extendedSearch = infoFlag(kExtendedSearch);
    toolButtonNetCommonConfig->setEnabled(false);
    toolButtonNetCommonConfig->setVisible(infoFlag(kAddressChange));
    lineEditIPAddress->setText(QString());
    lineEditOtherAddress->clear();
    lineEditPassword->setText(CMainIni::getDefaultPwd());
    if (m_entry.at(Dc::kAddress) != 0)
        fillFromEntry();
}

void CRemoteChannelDlg::fillProtocolBoxes()
{
    const QByteArray deviceText = fieldBytes(m_info, kDeviceText, kDeviceTextBytes);
    const bool tcpOnly = std::any_of(std::begin(kTcpOnlyFirmware), std::end(kTcpOnlyFirmware),
                                     [&](const char *name) { return deviceText.contains(name); });
    const bool mac = infoFlag(kMacProtocol);
    const bool nat = infoFlag(kNatProtocol);
    const bool selectable = infoFlag(kProtocolSelectable);
    {
        const QSignalBlocker blocker(comboBoxProtocol);
        comboBoxProtocol->clear();
        if (tcpOnly) {
            comboBoxProtocol->addItem(tr("TCP"), 0);
        } else {
            comboBoxProtocol->addItem(tr("NETIP"), 0);
            comboBoxProtocol->addItem(tr("ONVIF"), 1);
            if (mac)
                comboBoxProtocol->addItem(tr("MAC"), kMacProtocolData);
            if (nat)
                comboBoxProtocol->addItem(tr("NAT"), kNatProtocolData);
        }
        comboBoxProtocol->setEnabled(!tcpOnly && (selectable || mac || nat));
        comboBoxProtocol->setCurrentIndex(0);
    }
    onProtocolChanged(0);
    comboBoxProtocol1->clear();
    comboBoxProtocol1->addItem(tr("NETIP"), 0);
    comboBoxProtocol1->addItem(tr("ONVIF"), 0xfffe);
    if (mac)
        comboBoxProtocol1->addItem(tr("MAC"), 0xffff);
    comboBoxProtocol1->addItem(tr("All"), 0x10000);
    comboBoxProtocol1->setEnabled(selectable || mac);
}

void CRemoteChannelDlg::fillFromEntry()
{
    lineEditCfgName->setText(localText(m_entry, Dc::kConfigName, Dc::kConfigNameBytes));
    lineEditUserName->setText(localText(m_entry, Dc::kUserName, Dc::kUserNameBytes));
    lineEditPassword->setText(localText(m_entry, Dc::kPassword, Dc::kPasswordBytes));
    lineEditPortNum->setText(QString::number(intAt(m_entry, Dc::kPort)));
    lineEditRemoteChannel->setText(QString::number(intAt(m_entry, Dc::kRemoteChannel) + 1));
    const QString address = localText(m_entry, Dc::kAddress, Dc::kAddressBytes);
    lineEditIPAddress->setText(address);
    lineEditOtherAddress->setText(address);
    comboBoxDevType->setCurrentIndex(intAt(m_entry, Dc::kDeviceType));
    comboBoxStream->setCurrentIndex(intAt(m_entry, Dc::kStreamType));
    selectProtocolData(intAt(m_entry, Dc::kProtocol));
    toolButtonNetCommonConfig->setEnabled(false);
    if (intAt(m_entry, Dc::kDeviceType) == kLocked) {
        for (QWidget *widget : std::initializer_list<QWidget *>{toolButtonSearch, comboBoxDevType,
                                                                 lineEditRemoteChannel, toolButtonNetCommonConfig,
                                                                 comboBoxProtocol})
            widget->setEnabled(false);
        lineEditIPAddress->setEditEnabled(false);
    }
    const bool hideStream = infoFlag(kHideStreamChoice);
    labelStream->setVisible(!hideStream);
    comboBoxStream->setVisible(!hideStream);
}

void CRemoteChannelDlg::selectProtocolData(int data)
{
    const int index = comboBoxProtocol->findData(data);
    if (index >= 0)
        comboBoxProtocol->setCurrentIndex(index);
}

int CRemoteChannelDlg::protocolData() const
{
    return comboBoxProtocol->currentData().toInt();
}

// ---------------------------------------------------------------------------
// Protocol

// NAT sources are named by their serial and MAC sources by their MAC text:
// both are typed into the plain field, which OK stores.
void CRemoteChannelDlg::showNatWidgets(bool nat)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{labelPortNum, lineEditPortNum, labelProtocol1,
                                                             comboBoxProtocol1, toolButtonSearch, tableViewDevice})
        widget->setVisible(!nat);
}

void CRemoteChannelDlg::onProtocolChanged(int)
{
    const int data = protocolData();
    const bool plain = data == kNatProtocolData || data == kMacProtocolData;
    lineEditOtherAddress->setVisible(plain);
    lineEditIPAddress->setVisible(!plain);
    labelIPAddress->setText(data == kNatProtocolData ? tr("SeriesID")
                                                     : data == kMacProtocolData ? tr("MACAddress") : tr("IPAddress"));
    showNatWidgets(data == kNatProtocolData);
    if (data == kNatProtocolData || m_listedForm != SearchForm::Local || m_selectedRow < 0
        || m_selectedRow >= m_localMap.size())
        return;
    const QByteArray record = m_local.mid(std::next(m_localMap.cbegin(), m_selectedRow).value(), kNetCommonBytes);
    if (intAt(record, kLanDeviceKind) != kKindMac)
        return;
    if (data == 0)
        lineEditIPAddress->setText(Ipv4Fields::dottedAt(record, kLanAddress));
    else if (data == kMacProtocolData)
        lineEditOtherAddress->setText(localText(record, kLanMacText, kLanMacTextBytes));
}

// ---------------------------------------------------------------------------
// Search

void CRemoteChannelDlg::onbtnSearch()
{
    emit searchStateChanged(true);
    clearResults();
    // Both forms ask the recorder itself (channel -1): the search is of its
    // LAN, and the container passes on search answers of the recorder only.
    if (!m_extendedSearch) {
        m_sentForm = SearchForm::Local;
        QByteArray request(kLocalSize, '\0');
        CDeviceConfigTransport::instance()->getDeviceConfig(m_device, -1, kSearchCommand, request.data(), kLocalSize,
                                                            -1);
        return;
    }
    m_sentForm = SearchForm::Extended;
    const int choice = comboBoxProtocol1->currentData().toInt();
    const int mode = choice == 0 ? kNetipSearchMode : choice;
    CDeviceConfigTransport::instance()->getDeviceConfig(m_device, -1, kSearchCommand, m_extended.data(),
                                                        kExtendedSize, mode);
}

// The answer is read by the form of the search that was sent: an answer of
// another size is refused rather than read in the wrong layout.
void CRemoteChannelDlg::onUpdateSearchDevice(long, int, int, const QByteArray &data, int, int)
{
    if (m_sentForm == SearchForm::None)
        return;
    emit searchStateChanged(false);
    const SearchForm form = m_sentForm;
    m_sentForm = SearchForm::None;
    const int expected = form == SearchForm::Local ? kLocalSize : kExtendedSize;
    if (data.size() != expected) {
        FancyMessageBox::showMessage(tr("The device search answer has an unexpected size (%1 bytes).")
                                         .arg(data.size()));
        return;
    }
    clearResults();
    m_listedForm = form;
    if (form == SearchForm::Local)
        listLocalResults(data);
    else
        listExtendedResults(data);
}

// The answer's unused records are zeros: they are no device. The rows go
// by the four address bytes read as a little-endian signed number: the
// last byte counts most, and one of 128 or more comes first (192.168.1.200
// before 192.168.1.10). A repeated address keeps the later record.
void CRemoteChannelDlg::listLocalResults(const QByteArray &data)
{
    m_local = data;
    for (int i = 0; i < kLocalEntries; ++i) {
        const int offset = i * kNetCommonBytes;
        const QByteArray record = m_local.mid(offset, kNetCommonBytes);
        if (record.count('\0') == record.size())
            continue;
        m_localMap.insert(qFromLittleEndian<qint32>(record.constData() + kLanAddress), offset);
    }
    for (int offset : std::as_const(m_localMap))
        appendResult(m_local, offset, QString());
}

void CRemoteChannelDlg::listExtendedResults(const QByteArray &data)
{
    m_extended = data;
    const int count = std::clamp(intAt(m_extended, kDeviceCount), 0, kMaxExtendedEntries);
    for (int j = 0; j < count; ++j) {
        const int at = extendedEntry(j);
        const QByteArray serial = fieldBytes(m_extended, at + kEntrySerialText, kExtendedEntryBytes - kEntrySerialText);
        appendResult(convertNetDevListEntry(m_extended, j), 0, QString::fromLatin1(serial));
    }
}

void CRemoteChannelDlg::appendResult(const QByteArray &record, int offset, const QString &serial)
{
    const int row = m_model->rowCount();
    m_model->appendRow({centredCell(QString::number(row + 1)),
                        centredCell(localText(record, offset + kLanDeviceName, kLanDeviceNameBytes)),
                        centredCell(localText(record, offset + kLanMacText, kLanMacTextBytes)),
                        centredCell(Ipv4Fields::dottedAt(record, offset + kLanAddress)),
                        centredCell(QString::number(intAt(record, offset + kLanDevicePort))),
                        centredCell(serial)});
}

void CRemoteChannelDlg::clearResults()
{
    m_localMap.clear();
    m_model->removeRows(0, m_model->rowCount());
    m_listedForm = SearchForm::None;
    m_selectedRow = m_previousRow = -1;
}

void CRemoteChannelDlg::onRequestFailed(int cmd, int result)
{
    const QString reason = CGlobalLogic::getErrorString(result);
    if (cmd == kSearchCommand && m_sentForm != SearchForm::None) {
        m_sentForm = SearchForm::None;
        emit searchStateChanged(false);
        FancyMessageBox::showMessage(tr("Device search failed") + QLatin1Char(' ') + reason);
    } else if (cmd == kRemoteChannelCommand) {
        FancyMessageBox::showMessage(tr("Remote channel information could not be read") + QLatin1Char(' ') + reason);
    }
}

// ---------------------------------------------------------------------------
// A found device

QByteArray CRemoteChannelDlg::selectedRecord() const
{
    if (m_selectedRow < 0)
        return QByteArray(kNetCommonBytes, '\0');
    if (m_listedForm == SearchForm::Extended)
        return convertNetDevListEntry(m_extended, m_selectedRow);
    if (m_listedForm == SearchForm::Local && m_selectedRow < m_localMap.size())
        return m_local.mid(std::next(m_localMap.cbegin(), m_selectedRow).value(), kNetCommonBytes);
    return QByteArray(kNetCommonBytes, '\0');
}

void CRemoteChannelDlg::onClickedRow(const QModelIndex &index)
{
    if (!index.isValid() || m_listedForm == SearchForm::None)
        return;
    m_previousRow = m_selectedRow;
    m_selectedRow = index.row();
    const QByteArray record = selectedRecord();
    lineEditIPAddress->setText(Ipv4Fields::dottedAt(record, kLanAddress));
    lineEditPortNum->setText(QString::number(intAt(record, kLanDevicePort)));
    const int kind = intAt(record, kLanDeviceKind);
    if (m_listedForm == SearchForm::Local) {
        if (kind == kKindOnvif)
            toolButtonNetCommonConfig->setEnabled(false);
        else if (kind == 0 || kind == kKindMac)
            toolButtonNetCommonConfig->setEnabled(true);
        return;
    }
    const int protocol = kind == 0 ? 0 : kind == kKindMac ? kMacProtocolData
        : kind == kKindOnvif || kind == kKindOnvifToo ? 1 : -1;
    if (protocol >= 0) {
        selectProtocolData(infoFlag(kNatProtocol) ? kNatProtocolData : protocol);
        toolButtonNetCommonConfig->setEnabled(protocol != 1);
    }
    if (protocolData() == kMacProtocolData) {
        lineEditOtherAddress->setText(localText(record, kLanMacText, kLanMacTextBytes));
        labelIPAddress->setText(tr("MACAddress"));
    }
}

void CRemoteChannelDlg::onbtnSetNetConfig()
{
    const QString typed = lineEditIPAddress->text();
    const QString configured = localText(m_entry, Dc::kAddress, Dc::kAddressBytes);
    m_netSet->loginName = lineEditUserName->text();
    m_netSet->loginPassword = lineEditPassword->text();
    if (!configured.isEmpty()) {
        m_netSet->addressText = configured;
        m_netSet->fallbackNetmask = Ipv4Fields::addressAt(m_info, kRecorderNetmask);
        m_netSet->fallbackGateway = Ipv4Fields::addressAt(m_info, kRecorderGateway);
        m_netSet->hasDeviceRecord = false;
        m_netSet->deviceTypeCode = 3;
        if (typed != configured) {
            m_netSet->deviceRecord = m_previousRow == m_selectedRow ? m_keptRecord : selectedRecord();
            m_netSet->deviceTypeCode = comboBoxDevType->currentIndex();
            m_netSet->hasDeviceRecord = true;
        }
    } else {
        m_netSet->deviceRecord = selectedRecord();
        m_netSet->hasDeviceRecord = true;
        m_netSet->deviceTypeCode = comboBoxDevType->currentIndex();
    }
    m_netSet->recorderAddress = Ipv4Fields::addressAt(m_info, kRecorderAddress);
    m_netSet->recorderNetmask = Ipv4Fields::addressAt(m_info, kRecorderNetmask);
    m_netSet->recorderGateway = Ipv4Fields::addressAt(m_info, kRecorderGateway);
    m_netSet->recorderChannel = m_channel;
    if (m_netSet->exec() != QDialog::Accepted)
        return;
    m_request = m_netSet->ipSetRequest;
    m_changeSent = true;
    CDeviceConfigTransport::instance()->setDeviceConfig(m_device, m_channel, kAddressChangeCommand,
                                                        m_request.constData(), kIpSetSize);
}

void CRemoteChannelDlg::onUpdateModifyDeviceIP(long, int, int, int result)
{
    // Only the result of the change this dialog sent is its own.
    if (!m_changeSent)
        return;
    m_changeSent = false;
    if (result > 0) {
        FancyMessageBox::showMessage(tr("Modify Device IP Success!"));
        const Ipv4Fields::Address address = Ipv4Fields::addressAt(m_request, kDeviceRecord + kLanAddress);
        const QString text = Ipv4Fields::dotted(address);
        m_netSet->addressText = text;
        m_lastNewAddress = text;
        if (m_selectedRow >= 0 && m_selectedRow < m_model->rowCount())
            m_model->setItem(m_selectedRow, 3, centredCell(text));
        lineEditIPAddress->setText(text);
        if (m_listedForm == SearchForm::Extended && m_selectedRow >= 0 && m_selectedRow < kMaxExtendedEntries)
            Ipv4Fields::setAddressAt(m_extended, extendedEntry(m_selectedRow) + kLanAddress, address);
    } else {
        FancyMessageBox::showMessage(tr("Modify Device IP failed!"));
    }
    std::memcpy(m_request.data() + kDeviceRecord, m_netSet->deviceRecord.constData(), kNetCommonBytes);
    m_keptRecord = m_netSet->deviceRecord;
}

// ---------------------------------------------------------------------------
// OK and Cancel

void CRemoteChannelDlg::onbtnOK()
{
    const int protocol = protocolData();
    const bool plain = protocol == kNatProtocolData || protocol == kMacProtocolData;
    const QString address = plain ? lineEditOtherAddress->text().trimmed() : lineEditIPAddress->text();
    if (plain && address.isEmpty()) {
        FancyMessageBox::showMessage(protocol == kNatProtocolData ? tr("Please enter the SeriesID.")
                                                                  : tr("Please enter the MAC address."));
        return;
    }
    if (!plain && address == QLatin1String("...")) {
        FancyMessageBox::showMessage(tr("Please enter the IP address."));
        return;
    }
    putText(m_entry, Dc::kConfigName, Dc::kConfigNameBytes, lineEditCfgName->text());
    putInt(m_entry, Dc::kRemoteChannel, lineEditRemoteChannel->text().toInt() - 1);
    putInt(m_entry, Dc::kStreamType, comboBoxStream->currentIndex());
    putInt(m_entry, Dc::kProtocol, protocol);
    putText(m_entry, Dc::kAddress, Dc::kAddressBytes, address);
    putInt(m_entry, Dc::kPort, lineEditPortNum->text().toInt());
    putText(m_entry, Dc::kUserName, Dc::kUserNameBytes, lineEditUserName->text());
    putText(m_entry, Dc::kPassword, Dc::kPasswordBytes, lineEditPassword->text());
    // A type the box does not offer (3 and above) stays as it was.
    if (comboBoxDevType->currentIndex() >= 0)
        putInt(m_entry, Dc::kDeviceType, comboBoxDevType->currentIndex());
    clearResults();
    accept();
}

void CRemoteChannelDlg::onbtnCancel()
{
    clearResults();
    reject();
}
