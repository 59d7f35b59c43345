#include "CNetIPFiliter.h"

#include "CMyIpAddrEdit.h"
#include "GuiLogging.h"
#include "NetAddressEditor.h"
#include "FancyMessageBox.h"
#include "NetIpv4.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QNetworkInterface>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace {

// NET_IP_FILTER_CONFIG_INFO: the switch, then 64 banned and 64 trusted
// addresses of 4 bytes, first octet first; four zero bytes are an empty slot.
constexpr int kEnabled = 0;
constexpr int kBlackList = 4;
constexpr int kWhiteList = 260;
constexpr int kAddressSize = 4;

constexpr int kBlackType = 0;
constexpr int kWhiteType = 1;
constexpr int kRowHeight = 20;

QList<QHostAddress> interfaceAddresses()
{
    return QNetworkInterface::allAddresses();
}

CNetIPFiliter::LocalAddresses g_localAddresses = interfaceAddresses;

} // namespace

void CNetIPFiliter::setLocalAddresses(LocalAddresses source)
{
    g_localAddresses = source ? source : interfaceAddresses;
}

CNetIPFiliter::CNetIPFiliter(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetIPFiliter"));
    resize(702, 439);
    createWidgets();
    createLayout();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    comboBoxRestrictType->addItems({tr("Black list"), tr("White list")});
    setUpTable();
    connect(toolButtonAddIPAddress, &QToolButton::clicked, this, &CNetIPFiliter::onAddIPAddress);
    connect(toolButtonDeleteIPaddress, &QToolButton::clicked, this, &CNetIPFiliter::onDeleteIPAddress);
    connect(checkBoxEnableIPFiliter, &QCheckBox::stateChanged, this, &CNetIPFiliter::onstateChanged);
    connect(comboBoxRestrictType, &QComboBox::currentIndexChanged, this,
            &CNetIPFiliter::onCurrentChangedIndexRestrictType);
}

void CNetIPFiliter::createWidgets()
{
    checkBoxEnableIPFiliter = namedChild<QCheckBox>("checkBoxEnableIPFiliter", tr("Enable"));
    label_2 = namedChild<QLabel>("label_2", tr("Restrict Type"));
    label_2->setMaximumWidth(120);
    comboBoxRestrictType = new QComboBox(this);
    comboBoxRestrictType->setObjectName(QStringLiteral("comboBoxRestrictType"));
    comboBoxRestrictType->setMaximumWidth(150);
    lineEditIPAddress = NetAddressEditor::make(this, "lineEditIPAddress");
    lineEditIPAddress->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const auto button = [this](const QString &text) {
        auto *made = new QToolButton(this);
        made->setText(text);
        made->setObjectName(QStringLiteral("NormalFunctionToolButton"));
        return made;
    };
    toolButtonAddIPAddress = button(tr("Add"));
    toolButtonDeleteIPaddress = button(tr("Delete"));
    tableViewIPAddressList = new QTableView(this);
    tableViewIPAddressList->setObjectName(QStringLiteral("tableViewIPAddressList"));
    tableViewIPAddressList->setMaximumWidth(300);
}

void CNetIPFiliter::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setVerticalSpacing(15);
    grid->setContentsMargins(40, 40, 9, 9);
    grid->addWidget(checkBoxEnableIPFiliter, 0, 0);
    auto *type = new QHBoxLayout;
    type->setSpacing(6);
    type->addWidget(label_2);
    type->addWidget(comboBoxRestrictType);
    type->addStretch(1);
    grid->addLayout(type, 1, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    auto *address = new QHBoxLayout;
    address->setSpacing(6);
    address->addWidget(lineEditIPAddress);
    address->addWidget(toolButtonAddIPAddress);
    address->addWidget(toolButtonDeleteIPaddress);
    address->addStretch(1);
    grid->addLayout(address, 2, 0);
    grid->addWidget(tableViewIPAddressList, 4, 0, 1, 3);
}

void CNetIPFiliter::setUpTable()
{
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({tr("No."), tr("IP")});
    QTableView *table = tableViewIPAddressList;
    table->setModel(m_model);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSortIndicatorShown(true);
    // "No." as wide as its caption beside the sort arrow needs in the
    // skin's font (at least 40 pixels); the addresses take the rest of the
    // table, so that no scroll bar hides them.
    table->horizontalHeader()->setMinimumSectionSize(40);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
}

void CNetIPFiliter::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update IPFiliterConfig";
    setControlsEnabled(ok != 0);
    checkBoxEnableIPFiliter->setChecked(flagAt(kEnabled));
    onstateChanged(flagAt(kEnabled) ? Qt::Checked : Qt::Unchecked);
    // Every fill starts on the black list.
    const QSignalBlocker quiet(comboBoxRestrictType);
    comboBoxRestrictType->setCurrentIndex(kBlackType);
    showList(kBlackList);
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CNetIPFiliter::onSaveConfig()
{
    setFlagAt(kEnabled, checkBoxEnableIPFiliter->isChecked());
    CConfigPageBase::onSaveConfig();
}

void CNetIPFiliter::onCurrentChangedIndexRestrictType(int index)
{
    if (index == kBlackType)
        showList(kBlackList);
    else if (index == kWhiteType)
        showList(kWhiteList);
    else
        m_model->removeRows(0, m_model->rowCount());
}

// The list without its empty slots.
void CNetIPFiliter::showList(int listOffset)
{
    m_model->removeRows(0, m_model->rowCount());
    for (int slot = 0; slot < kSlots; ++slot)
        if (const quint32 address = slotAddress(listOffset, slot))
            appendRow(address);
}

void CNetIPFiliter::appendRow(quint32 address)
{
    auto *tick = new QStandardItem;
    tick->setCheckable(true);
    tick->setTextAlignment(Qt::AlignCenter);
    auto *text = new QStandardItem(NetIpv4::toText(address));
    text->setTextAlignment(Qt::AlignCenter);
    m_model->appendRow({tick, text});
}

quint32 CNetIPFiliter::slotAddress(int listOffset, int slot) const
{
    return NetIpv4::fromField(int32At(listOffset + kAddressSize * slot));
}

int CNetIPFiliter::shownListOffset() const
{
    return comboBoxRestrictType->currentIndex() == kWhiteType ? kWhiteList : kBlackList;
}

void CNetIPFiliter::onAddIPAddress()
{
    const QString typed = lineEditIPAddress->text();
    if (typed == QLatin1String("...")) {
        FancyMessageBox::showMessage(tr("Please input IpAdress"));
        return;
    }
    quint32 address = 0;
    if (!NetIpv4::parse(typed, &address))
        address = 0; // a partly filled editor
    const QString refused = refusal(address);
    if (!refused.isEmpty()) {
        FancyMessageBox::showMessage(refused);
        return;
    }
    appendRow(address);
    rewriteShownList();
}

// The computer's own addresses, then both lists slot by slot, then room.
QString CNetIPFiliter::refusal(quint32 address) const
{
    for (const QHostAddress &own : g_localAddresses()) {
        bool isIpv4 = false;
        if (own.toIPv4Address(&isIpv4) == address && isIpv4)
            return tr("IP is HostIP!");
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        if (slotAddress(kBlackList, slot) == address)
            return tr("IP is existed in BannedList !");
        if (slotAddress(kWhiteList, slot) == address)
            return tr("IP is existed in TrustList !");
    }
    // A 65th row would never reach the device.
    if (m_model->rowCount() >= kSlots)
        return tr("The list holds 64 addresses at most!");
    return QString();
}

void CNetIPFiliter::onDeleteIPAddress()
{
    QList<int> ticked;
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (m_model->item(row, 0)->checkState() == Qt::Checked)
            ticked.prepend(row);
    if (ticked.isEmpty()) {
        FancyMessageBox::showMessage(tr("Please select one item!"));
        return;
    }
    for (int row : ticked) // from the last, so the others keep their rows
        m_model->removeRow(row);
    rewriteShownList();
}

void CNetIPFiliter::rewriteShownList()
{
    const int listOffset = shownListOffset();
    for (int slot = 0; slot < kSlots; ++slot) {
        quint32 address = 0;
        if (slot < m_model->rowCount())
            NetIpv4::parse(m_model->item(slot, 1)->text(), &address);
        setInt32At(listOffset + kAddressSize * slot, NetIpv4::toField(address));
    }
}

void CNetIPFiliter::onstateChanged(int state)
{
    if (state != Qt::Unchecked && state != Qt::Checked)
        return;
    const bool enabled = state == Qt::Checked;
    comboBoxRestrictType->setEnabled(enabled);
    lineEditIPAddress->setEditEnabled(enabled);
    toolButtonAddIPAddress->setEnabled(enabled);
    toolButtonDeleteIPaddress->setEnabled(enabled);
    tableViewIPAddressList->setEnabled(enabled);
}
