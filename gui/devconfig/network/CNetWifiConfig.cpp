#include "CNetWifiConfig.h"

#include "CGlobalLogic.h"
#include "CMyIpAddrEdit.h"
#include "FancyMessageBox.h"
#include "GuiLogging.h"
#include "NetAddressEditor.h"
#include "NetIpv4.h"
#include "RecordField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <cstring>

namespace {

// NET_WIFI_CONFIG_INFO. Texts are NUL-terminated; bytes after a text's
// terminator go back as the device sent them.
constexpr int kOffersDhcp = 0;
constexpr int kDhcpOn = 67;
constexpr int kEnabled = 168;
constexpr int kSsid = 169;
constexpr int kSsidWidth = 36;
constexpr int kPickMarker = 208; // zeroed when a picked network is saved
constexpr int kPickCopy = 212;
constexpr int kEncryption = 244;
constexpr int kTypeWidth = 32;
constexpr int kAuthMode = 276;
constexpr int kKeyType = 308;
constexpr int kKey = 312;
constexpr int kKeyWidth = 128;
constexpr int kAddress = 440;
constexpr int kMask = 444;
constexpr int kGateway = 448;

// An entry of the search answer.
constexpr int kEntrySsid = 0;
constexpr int kEntrySignal = 36;
constexpr int kEntryCopied = 44;
constexpr int kEntryEncryption = 76;
constexpr int kEntryAuthMode = 108;
constexpr int kFirstEntry = 4;

constexpr int kHex = 0;
constexpr int kAscii = 1;
constexpr int kFieldWidth = 150;
constexpr int kColumnWidth = 150;
constexpr int kRowHeight = 20;

const QString kWep = QStringLiteral("WEP");

// One conversion for every text of the page, both ways, so that a name or
// key in another script survives a fill and a save.
constexpr TextField::Encoding kEncoding = TextField::Encoding::Local8Bit;

QString entryText(const QByteArray &entry, int offset, int width)
{
    return RecordField::textAt(entry.constData(), int(entry.size()), offset, width, kEncoding);
}

// Copies a text field of the picked entry whole into the record: the text up
// to its terminator, the rest of the field zeroed.
void copyEntryField(char *record, int recordOffset, const QByteArray &entry, int entryOffset, int width)
{
    QByteArray field = entry.mid(entryOffset, width);
    const qsizetype end = field.indexOf('\0');
    if (end >= 0)
        field.truncate(end);
    std::memset(record + recordOffset, 0, size_t(width));
    std::memcpy(record + recordOffset, field.constData(), size_t(field.size()));
}

quint32 parsedAddress(const CMyIpAddrEdit *editor)
{
    quint32 address = 0;
    if (!NetIpv4::parse(editor->text(), &address))
        address = 0;
    return address;
}

} // namespace

CNetWifiConfig::CNetWifiConfig(QWidget *parent) : CConfigPageBase(parent), m_searchAnswer(kSearchSize, '\0')
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetWifiConfig"));
    resize(689, 581);
    createWidgets();
    createLayout();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setupList();
    comboBoxKeyType->clear();
    comboBoxKeyType->addItems({tr("Hex"), tr("ASCII")});
    lineEditSSID->setEnabled(false);
    showKeyType(false);
    // Only the encryption's label shows; the type itself is never edited.
    comboBoxEncrypType->hide();
    connect(checkBoxEnableWifi, &QCheckBox::stateChanged, this, &CNetWifiConfig::onstateChangedWifi);
    connect(checkBoxEnableNetDHCP, &QCheckBox::stateChanged, this, &CNetWifiConfig::onstateChangedDHCP);
    connect(comboBoxKeyType, &QComboBox::currentIndexChanged, this, &CNetWifiConfig::onIndexChangedKeyType);
    connect(toolButtonSearch, &QToolButton::clicked, this, &CNetWifiConfig::onbtnSearch);
    connect(tableViewAPList, &QTableView::clicked, this, &CNetWifiConfig::onClickedRow);
}

void CNetWifiConfig::createWidgets()
{
    tableViewAPList = new QTableView(this);
    tableViewAPList->setObjectName(QStringLiteral("tableViewAPList"));
    tableViewAPList->setMinimumWidth(500);
    tableViewAPList->setContextMenuPolicy(Qt::NoContextMenu);
    toolButtonSearch = new QToolButton(this);
    toolButtonSearch->setObjectName(QStringLiteral("NormalFunctionToolButton"));
    toolButtonSearch->setText(tr("Search"));
    toolButtonSearch->setFixedSize(80, 30);
    checkBoxEnableWifi = namedChild<QCheckBox>("checkBoxEnableWifi", tr("Enable"));
    checkBoxEnableNetDHCP = namedChild<QCheckBox>("checkBoxEnableNetDHCP", tr("DHCP"));
    labelSSID = namedChild<QLabel>("labelSSID", tr("SSID"));
    lineEditSSID = namedChild<QLineEdit>("lineEditSSID", QString());
    lineEditSSID->setMaximumWidth(kFieldWidth);
    lineEditSSID->setContextMenuPolicy(Qt::NoContextMenu);
    labelEncrypType = namedChild<QLabel>("labelEncrypType", tr("Encryp Type"));
    comboBoxEncrypType = new QComboBox(this);
    comboBoxEncrypType->setObjectName(QStringLiteral("comboBoxEncrypType"));
    comboBoxEncrypType->setMaximumWidth(kFieldWidth);
    labelKeyType = namedChild<QLabel>("labelKeyType", tr("Key Type"));
    comboBoxKeyType = new QComboBox(this);
    comboBoxKeyType->setObjectName(QStringLiteral("comboBoxKeyType"));
    comboBoxKeyType->setMaximumWidth(kFieldWidth);
    labelPPPoEPassword = namedChild<QLabel>("labelPPPoEPassword", tr("PPPoE Password"));
    lineEditPPPoEPassWord = namedChild<QLineEdit>("lineEditPPPoEPassWord", QString());
    lineEditPPPoEPassWord->setEchoMode(QLineEdit::Password);
    lineEditPPPoEPassWord->setMaximumWidth(kFieldWidth);
    lineEditPPPoEPassWord->setContextMenuPolicy(Qt::NoContextMenu);
    labelIPAddress = namedChild<QLabel>("labelIPAddress", tr("IP"));
    lineEditIPAddress = NetAddressEditor::make(this, "lineEditIPAddress");
    labelNetWask = namedChild<QLabel>("labelNetWask", tr("SubMask"));
    lineEditNetMask = NetAddressEditor::make(this, "lineEditNetMask");
    labelDefaultGateWay = namedChild<QLabel>("labelDefaultGateWay", tr("Default GateWay"));
    lineEditDefaultGateWay = NetAddressEditor::make(this, "lineEditDefaultGateWay");
}

void CNetWifiConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setVerticalSpacing(15);
    grid->addWidget(tableViewAPList, 0, 0, 1, 3);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(toolButtonSearch);
    searchRow->addStretch();
    grid->addLayout(searchRow, 1, 0, 1, 3);
    grid->addWidget(checkBoxEnableWifi, 3, 0);
    grid->addWidget(checkBoxEnableNetDHCP, 3, 1);
    grid->addWidget(labelSSID, 4, 0);
    grid->addWidget(lineEditSSID, 4, 1, 1, 2);
    grid->addWidget(labelEncrypType, 5, 0);
    grid->addWidget(comboBoxEncrypType, 5, 1, 1, 2);
    grid->addWidget(labelKeyType, 6, 0);
    grid->addWidget(comboBoxKeyType, 6, 1, 1, 2);
    grid->addWidget(labelPPPoEPassword, 7, 0);
    grid->addWidget(lineEditPPPoEPassWord, 7, 1, 1, 2);
    grid->addWidget(labelIPAddress, 8, 0);
    grid->addWidget(lineEditIPAddress, 8, 1);
    grid->addWidget(labelNetWask, 9, 0);
    grid->addWidget(lineEditNetMask, 9, 1);
    grid->addWidget(labelDefaultGateWay, 10, 0);
    grid->addWidget(lineEditDefaultGateWay, 10, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 4);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 11, 0);
}

void CNetWifiConfig::setupList()
{
    m_model = new QStandardItemModel(this);
    m_model->setHorizontalHeaderLabels({tr("SSID"), tr("AuthMode"), tr("Signal")});
    tableViewAPList->setModel(m_model);
    tableViewAPList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int column = 0; column < 3; ++column)
        tableViewAPList->setColumnWidth(column, kColumnWidth);
    tableViewAPList->horizontalHeader()->setStretchLastSection(true);
    tableViewAPList->horizontalHeader()->setSortIndicatorShown(true);
    tableViewAPList->setSelectionMode(QAbstractItemView::SingleSelection);
    tableViewAPList->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableViewAPList->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    tableViewAPList->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
}

QString CNetWifiConfig::signalText(int level)
{
    switch (level) {
    case 1: return tr("VeryLow");
    case 2: return tr("Low");
    case 3: return tr("Good");
    case 4: return tr("VeryGood");
    case 5: return tr("Excellent");
    default: return tr("NoSignal");
    }
}

void CNetWifiConfig::showKeyType(bool shown)
{
    labelKeyType->setVisible(shown);
    comboBoxKeyType->setVisible(shown);
}

void CNetWifiConfig::showEncryption(const QString &type)
{
    comboBoxEncrypType->clear();
    if (!type.isEmpty())
        comboBoxEncrypType->addItem(type);
}

// The pick is cleared: a network picked for one device must never be saved
// into the record of the next one.
void CNetWifiConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "updateWIFIConfig";
    setControlsEnabled(ok != 0);
    checkBoxEnableNetDHCP->setChecked(false);
    lineEditSSID->setEnabled(false);
    checkBoxEnableWifi->setChecked(flagAt(kEnabled));
    lineEditSSID->setText(textAt(kSsid, kSsidWidth, kEncoding));
    lineEditIPAddress->setText(NetIpv4::toText(NetIpv4::fromField(int32At(kAddress))));
    lineEditNetMask->setText(NetIpv4::toText(NetIpv4::fromField(int32At(kMask))));
    lineEditDefaultGateWay->setText(NetIpv4::toText(NetIpv4::fromField(int32At(kGateway))));
    m_model->removeRows(0, m_model->rowCount());
    m_picked.clear();
    const QString encryption = textAt(kEncryption, kTypeWidth, kEncoding);
    showEncryption(encryption);
    if (encryption != kWep) {
        comboBoxKeyType->setCurrentIndex(kAscii);
        m_keyType = kAscii;
        showKeyType(false);
    } else {
        comboBoxKeyType->setCurrentIndex(int32At(kKeyType));
        m_keyType = int32At(kKeyType);
        showKeyType(true);
    }
    comboBoxEncrypType->setCurrentIndex(0);
    // A key-type change above empties the password box.
    lineEditPPPoEPassWord->setText(textAt(kKey, kKeyWidth, kEncoding));
    checkBoxEnableNetDHCP->setVisible(byteAt(kOffersDhcp) != 0);
    checkBoxEnableNetDHCP->setChecked(flagAt(kDhcpOn));
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CNetWifiConfig::onstateChangedWifi(int state)
{
    const bool on = state > 0;
    lineEditPPPoEPassWord->setEnabled(on);
    comboBoxEncrypType->setEnabled(on);
    comboBoxKeyType->setEnabled(on);
    const bool editable = on && !checkBoxEnableNetDHCP->isChecked();
    for (CMyIpAddrEdit *editor : {lineEditIPAddress, lineEditNetMask, lineEditDefaultGateWay})
        editor->setEditEnabled(editable);
}

void CNetWifiConfig::onstateChangedDHCP(int state)
{
    const bool editable = checkBoxEnableWifi->isChecked() && state == 0;
    for (CMyIpAddrEdit *editor : {lineEditIPAddress, lineEditNetMask, lineEditDefaultGateWay})
        editor->setEditEnabled(editable);
}

// A key typed for one key type means nothing for the other.
void CNetWifiConfig::onIndexChangedKeyType(int index)
{
    if (index == -1 || comboBoxKeyType->currentIndex() == m_keyType)
        return;
    lineEditPPPoEPassWord->clear();
    m_keyType = comboBoxKeyType->currentIndex();
}

void CNetWifiConfig::onbtnSearch()
{
    emit emitSearchWifiDevices(nullptr);
}

// A search that ends without an answer is told; the list stays as it was.
void CNetWifiConfig::onNotifyUpdateResult(int cmd, int result)
{
    if (cmd != kSearchCommand) {
        CConfigPageBase::onNotifyUpdateResult(cmd, result);
        return;
    }
    if (result < 1)
        FancyMessageBox::showMessage(tr("Search") + QLatin1Char(' ') + CGlobalLogic::getErrorString(result));
}

// The answer is the gateway's own copy; it is copied here, on the GUI
// thread, so the list and a later pick never read a buffer being written.
void CNetWifiConfig::ongetSeviceWifiDevices(const QByteArray &answer)
{
    m_searchAnswer.fill('\0');
    std::memcpy(m_searchAnswer.data(), answer.constData(), size_t(std::min<qsizetype>(answer.size(), kSearchSize)));
    m_model->removeRows(0, m_model->rowCount());
    const int count = std::min(searchCount(), kMaxEntries);
    for (int row = 0; row < count; ++row) {
        const QByteArray network = entry(row);
        const QString texts[] = {entryText(network, kEntrySsid, kSsidWidth),
                                 entryText(network, kEntryAuthMode, kTypeWidth),
                                 signalText(RecordField::int32At(network, kEntrySignal))};
        QList<QStandardItem *> items;
        for (const QString &text : texts) {
            auto *item = new QStandardItem(text);
            item->setTextAlignment(Qt::AlignCenter);
            items.append(item);
        }
        m_model->insertRow(row, items);
        tableViewAPList->setRowHeight(row, kRowHeight);
    }
}

int CNetWifiConfig::searchCount() const
{
    return RecordField::int32At(m_searchAnswer, 0);
}

QByteArray CNetWifiConfig::entry(int row) const
{
    return m_searchAnswer.mid(kFirstEntry + kEntrySize * row, kEntrySize);
}

void CNetWifiConfig::onClickedRow(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    if (row < 0 || row >= std::min(searchCount(), kMaxEntries)) {
        m_picked.clear();
        return;
    }
    m_picked = entry(row);
    const QString encryption = entryText(m_picked, kEntryEncryption, kTypeWidth);
    showEncryption(encryption);
    comboBoxEncrypType->setCurrentIndex(0);
    showKeyType(encryption == kWep);
    if (encryption == kWep)
        comboBoxKeyType->setCurrentIndex(kHex);
    lineEditSSID->setText(entryText(m_picked, kEntrySsid, kSsidWidth));
}

void CNetWifiConfig::onSaveConfig()
{
    setFlagAt(kEnabled, checkBoxEnableWifi->isChecked());
    setTextAt(kSsid, kSsidWidth, lineEditSSID->text(), TextField::Tail::Kept, kEncoding);
    setInt32At(kKeyType, kAscii);
    if (textAt(kEncryption, kTypeWidth, kEncoding) == kWep && checkBoxEnableWifi->isChecked()) {
        if (comboBoxKeyType->currentIndex() == kHex)
            setInt32At(kKeyType, kHex);
    }
    // The key is cut to its field (127 bytes and the terminator).
    setTextAt(kKey, kKeyWidth, lineEditPPPoEPassWord->text(), TextField::Tail::Kept, kEncoding);
    if (!saveAddresses())
        return;
    if (!m_picked.isEmpty())
        savePickedNetwork();
    if (byteAt(kOffersDhcp) != 0)
        setFlagAt(kDhcpOn, checkBoxEnableNetDHCP->isChecked());
    CConfigPageBase::onSaveConfig();
}

bool CNetWifiConfig::saveAddresses()
{
    const quint32 address = parsedAddress(lineEditIPAddress);
    const quint32 mask = parsedAddress(lineEditNetMask);
    const quint32 gateway = parsedAddress(lineEditDefaultGateWay);
    qCDebug(lcDevConfig) << "Wifi IP:" << NetIpv4::toText(address);
    qCDebug(lcDevConfig) << "Wifi Submask:" << NetIpv4::toText(mask);
    qCDebug(lcDevConfig) << "Wifi Gateway:" << NetIpv4::toText(gateway);
    setInt32At(kAddress, NetIpv4::toField(address));
    setInt32At(kMask, NetIpv4::toField(mask));
    setInt32At(kGateway, NetIpv4::toField(gateway));
    if ((address & mask) != (gateway & mask)) {
        FancyMessageBox::showMessage(tr("SetGatewayFailed!"));
        return false;
    }
    return true;
}

void CNetWifiConfig::savePickedNetwork()
{
    const bool wep = entryText(m_picked, kEntryEncryption, kTypeWidth) == kWep;
    setInt32At(kKeyType, wep ? comboBoxKeyType->currentIndex() : kAscii);
    setInt32At(kPickMarker, 0);
    copyEntryField(m_record, kAuthMode, m_picked, kEntryAuthMode, kTypeWidth);
    copyEntryField(m_record, kEncryption, m_picked, kEntryEncryption, kTypeWidth);
    copyEntryField(m_record, kSsid, m_picked, kEntrySsid, kSsidWidth);
    copyEntryField(m_record, kPickCopy, m_picked, kEntryCopied, kTypeWidth);
}
