// CModelManager: the tables (LAN search, added devices, upgrade list), the
// saved views, the alarm list and the devices' status blocks.
#include "CModelManager.h"

#include "CGlobalData.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CSearchDeviceThread.h"
#include "DeviceModelItems.h"
#include "TextField.h"

#include <QDateTime>
#include <QStandardItemModel>

using namespace DeviceModelItems;

namespace {

// Columns of the added-device table.
enum AddedColumn { AddedName = 1, AddedCloud = 2, AddedAddress = 3, AddedVersion = 4, AddedGroup = 5,
                   AddedConnect = 6, AddedConnections = 9, AddedColumns = 11 };
// Columns of the upgrade table.
enum UpgradeColumn { UpgradeName = 1, UpgradeStatus = 2, UpgradeType = 3, UpgradeGroup = 4, UpgradeColumns = 7 };
constexpr int AlarmProcessedColumn = 1;

const QColor kUnprocessedText(255, 255, 255);
const QColor kUnprocessedBackground(255, 0, 0);
const QColor kProcessedText(0, 0, 0);
const QColor kProcessedBackground(219, 221, 225);

QString addressText(const QString &address, int port) { return QStringLiteral("%1:%2").arg(address).arg(port); }

QString addedDeviceKey(const Tavrin_DeviceInfo &record)
{
    return fieldText(record.CloudID) + QLatin1Char('_') + fieldText(record.MAC);
}

QString lanDeviceKey(const Tavrin_LanDeviceInfo &record)
{
    const QString serial = fieldText(record.SerialNo);
    switch (record.Vendor) {
    case DEVICE_VENDOR_ONVIF:
    case DEVICE_VENDOR_OTHER_5: return serial + QLatin1Char('_') + serial;
    case DEVICE_VENDOR_MAKER_8:
    case DEVICE_VENDOR_MAKER_9:
    case DEVICE_VENDOR_MAKER_10: return serial + QLatin1Char('_') + fieldText(record.MAC);
    default: return QString();
    }
}

bool showsSerial(int vendor) { return isMakerProtocolVendor(vendor) || vendor == DEVICE_VENDOR_OTHER_5; }

// Two texts name the same thing only when both say something.
bool sameText(const QString &a, const QString &b) { return !a.isEmpty() && a == b; }

void setAddedDeviceRoles(QStandardItem *item, const Tavrin_DeviceInfo &record)
{
    item->setData(record.ID, Role_Id);
    item->setData(fieldText(record.Name), Role_DeviceName);
    item->setData(fieldText(record.Address), Role_Address);
    item->setData(record.Port, Role_Port);
    item->setData(fieldText(record.CloudID), Role_Serial);
    item->setData(record.DeviceType, Role_TableDeviceType);
    item->setData(record.Vendor, Role_Vendor);
    item->setData(addedDeviceKey(record), Role_Name);
    item->setData(record.GroupID, Role_GroupId);
    item->setData(fieldText(record.UserName), Role_UserName);
    item->setData(fieldText(record.Password), Role_Password);
}

QList<QStandardItem *> rowItems(QStandardItemModel *model, int row)
{
    QList<QStandardItem *> items;
    for (int column = 0; column < model->columnCount(); ++column)
        items << model->item(row, column);
    return items;
}

QList<int> rowsOfDevice(QStandardItemModel *model, long deviceId)
{
    QList<int> rows;
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->item(row)->data(Role_Id).toLongLong() == deviceId)
            rows << row;
    return rows;
}

} // namespace

// ---------------------------------------------------------------------------
// LAN search

void CModelManager::onStartSearchDevice()
{
    // The thread read its show-added flag when this search began.
    const auto *search = qobject_cast<const CSearchDeviceThread *>(sender());
    m_lanSearchShowsAdded = search && search->searchShowsAddedDevices();
    removeModelRows(m_models[Model_LanDevices], -1);
    changeDeviceCount(0, 0);
}

void CModelManager::onDeviceSearched(Tavrin_LanDeviceInfo record, int mode)
{
    const QString ipv4 = fieldText(record.IPAddress);
    const QString serial = fieldText(record.SerialNo);
    QStandardItemModel *added = m_models[Model_AddedDevices];
    // "Show the devices had been added" lists them like any other found device.
    for (int row = 0; !m_lanSearchShowsAdded && row < added->rowCount(); ++row) {
        const QStandardItem *item = added->item(row);
        // An added device without a serial must not hide every serial-less LAN device.
        if (sameText(item->data(Role_Address).toString(), ipv4) || sameText(item->data(Role_Serial).toString(), serial))
            return;
    }
    changeDeviceCount(0, +1);
    const bool ipv6 = mode == 1;
    const QString address = ipv6 ? fieldText(record.IPv6Address) : ipv4;
    const QString mask = ipv6 ? fieldText(record.IPv6Mask) : fieldText(record.SubMask);
    const QString gateway = ipv6 ? fieldText(record.IPv6Gateway) : fieldText(record.Gateway);
    const QString mac = fieldText(record.MAC);
    const auto setAddressRoles = [&](QStandardItem *item) {
        item->setData(address, Role_Address);
        item->setData(record.TCPPort, Role_Port);
        item->setData(mask, Role_Mask);
        item->setData(gateway, Role_Gateway);
        item->setData(mac, Role_Mac);
        item->setData(serial, Role_Serial);
    };

    QStandardItem *check = tableItem(QString());
    check->setCheckable(true);
    setAddressRoles(check);
    check->setData(address, Role_DeviceName);
    check->setData(record.DeviceType, Role_TableDeviceType);
    check->setData(record.Vendor, Role_Vendor);
    check->setData(lanDeviceKey(record), Role_Name);
    check->setData(0, Role_Status);
    check->setData(0, Role_GroupId);
    check->setData(QStringLiteral("admin"), Role_UserName);
    check->setData(QString(), Role_Password);

    QStandardItem *addressItem = tableItem(addressText(address, record.TCPPort), isMakerProtocolVendor(record.Vendor));
    setAddressRoles(addressItem);
    QList<QStandardItem *> row{check, tableItem(address, true),
                               tableItem(showsSerial(record.Vendor) ? serial : tr("Not Available")), addressItem};
    if (m_hasVendorColumn) {
        QStandardItem *vendor = tableItem(vendorCaption(record.Vendor));
        vendor->setData(record.Vendor, Role_Vendor);
        row << vendor;
    }
    QStandardItem *group = tableItem(tr("Default Group"), true);
    group->setData(0, Role_GroupId);
    row << group;
    m_models[Model_LanDevices]->appendRow(row);
}

// ---------------------------------------------------------------------------
// Added devices and the upgrade list

QString CModelManager::groupText(int groupId, bool emptyWhenMissing) const
{
    Tavrin_DeviceGroupInfo group;
    if (groupId == 0)
        return tr("Default Group");
    if (CGlobalLogic::Instance()->getGroupInfo(groupId, &group) > 0)
        return fieldText(group.Name);
    return emptyWhenMissing ? QString() : tr("Default Group");
}

void CModelManager::addDeviceRows(const Tavrin_DeviceInfo &record)
{
    refreshDeviceStatusBlock(record.ID);
    const Tavrin_DeviceStatusInfo block = deviceStatusBlock(record.ID);
    const QString name = fieldText(record.Name);
    const QString group = groupText(record.GroupID, true);
    const auto tipped = [](const QString &text, bool editable = false) {
        QStandardItem *item = tableItem(text, editable);
        item->setToolTip(text);
        return item;
    };

    QStandardItem *check = tableItem(QString());
    check->setCheckable(true);
    setAddedDeviceRoles(check, record);
    check->setData(0, Role_Status);
    const QString cloud = isMakerProtocolVendor(record.Vendor) ? fieldText(record.CloudID) : tr("Not Available");
    QList<QStandardItem *> added{check,
                                 tipped(name, true),
                                 tipped(cloud),
                                 tipped(addressText(fieldText(record.Address), record.Port)),
                                 tipped(fieldText(block.Version)),
                                 tipped(group),
                                 tipped(tr("Not Connected")),
                                 tableItem(QString()),
                                 tableItem(QString()),
                                 tipped(QString::number(block.ConnectionCount)),
                                 tableItem(QString())};
    m_models[Model_AddedDevices]->appendRow(added);

    QStandardItem *upgradeCheck = tableItem(QString());
    upgradeCheck->setCheckable(true);
    upgradeCheck->setData(record.ID, Role_Id);
    m_models[Model_UpgradeDevices]->appendRow({upgradeCheck, tableItem(name), tableItem(tr("Not Connected")),
                                               tableItem(deviceTypeText(record.DeviceType)), tableItem(group),
                                               tableItem(QString()), tableItem(QString())});
}

QList<QStandardItem *> CModelManager::addedDeviceRow(long deviceId) const
{
    QStandardItemModel *model = m_models[Model_AddedDevices];
    const QList<int> rows = rowsOfDevice(model, deviceId);
    return rows.isEmpty() ? QList<QStandardItem *>() : rowItems(model, rows.first());
}

void CModelManager::updateDeviceRows(const Tavrin_DeviceInfo &record)
{
    const Tavrin_DeviceStatusInfo block = deviceStatusBlock(record.ID);
    const QString name = fieldText(record.Name);
    const QString group = groupText(record.GroupID, false);
    const QList<QStandardItem *> row = addedDeviceRow(record.ID);
    if (row.size() == AddedColumns) {
        const QString serial = fieldText(record.CloudID);
        setTextAndTip(row[AddedName], name);
        setTextAndTip(row[AddedCloud],
                      isMakerProtocolVendor(record.Vendor) && !serial.isEmpty() ? serial : tr("Not Available"));
        setTextAndTip(row[AddedAddress], addressText(fieldText(record.Address), record.Port));
        setTextAndTip(row[AddedVersion], fieldText(block.Version));
        setTextAndTip(row[AddedGroup], group);
        setTextAndTip(row[AddedConnections], QString::number(block.ConnectionCount));
        setAddedDeviceRoles(row[0], record);
    }
    QStandardItemModel *upgrade = m_models[Model_UpgradeDevices];
    const QList<int> upgradeRows = rowsOfDevice(upgrade, record.ID);
    if (!upgradeRows.isEmpty()) {
        const int at = upgradeRows.first();
        setCellText(upgrade->item(at, UpgradeName), name);
        setCellText(upgrade->item(at, UpgradeType), deviceTypeText(record.DeviceType));
        setCellText(upgrade->item(at, UpgradeGroup), group);
        upgrade->item(at)->setData(record.ID, Role_Id);
    }
}

void CModelManager::removeDeviceRows(const Tavrin_DeviceInfo &record)
{
    QStandardItemModel *added = m_models[Model_AddedDevices];
    for (int row = added->rowCount() - 1; row >= 0; --row) {
        if (added->item(row)->data(Role_Id).toLongLong() != record.ID)
            continue;
        if (added->item(row)->data(Role_Status).toInt() > 0)
            changeDeviceCount(2, -1);
        removeModelRows(added, row);
    }
    emit removeDevice(record.ID);
    QStandardItemModel *upgrade = m_models[Model_UpgradeDevices];
    const QList<int> rows = rowsOfDevice(upgrade, record.ID);
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        removeModelRows(upgrade, *it);
    CGlobalData::Instance()->removeDeviceItem(record.ID);
    m_statusBlocks.remove(record.ID);
    m_loginRefusals.remove(record.ID);
}

// A refused login stays the device's reason to be away until it logs in:
// the plain "offline" notice that comes with it must not hide why.
void CModelManager::onDeviceStatusChanged(long deviceId, int status)
{
    if (status >= 1)
        m_loginRefusals.remove(deviceId);
    else if (status < 0)
        m_loginRefusals[deviceId] = status;
    const int refusal = m_loginRefusals.value(deviceId, 0);
    QString text;
    if (status >= 1)
        text = tr("Connected");
    else if (refusal < 0)
        text = CGlobalLogic::getErrorString(refusal);
    else
        text = tr("Offline");
    showDeviceToolTips(deviceId);
    const QList<QStandardItem *> row = addedDeviceRow(deviceId);
    if (row.size() == AddedColumns) {
        const int last = row[0]->data(Role_Status).toInt();
        if (last > 0 && status < 1)
            changeDeviceCount(2, -1);
        else if (last <= 0 && status >= 1)
            changeDeviceCount(2, +1);
        setCellText(row[AddedConnect], text);
        row[0]->setData(status, Role_Status);
        row[0]->setToolTip(text);
        Tavrin_DeviceInfo record;
        if (status < 1 && CGlobalLogic::Instance()->getDeviceInfo(deviceId, &record) > 0
            && m_statusBlocks.value(deviceId).Version[0] != '\0') {
            // Only the shown copy is cleared; the library's block is its own.
            m_statusBlocks[deviceId] = Tavrin_DeviceStatusInfo();
            showDeviceStatusBlock(deviceId);
        }
    }
    QStandardItemModel *upgrade = m_models[Model_UpgradeDevices];
    for (int at : rowsOfDevice(upgrade, deviceId))
        setCellText(upgrade->item(at, UpgradeStatus), text);
}

void CModelManager::onUpdateOemDeviceStatusInfo(long deviceId)
{
    refreshDeviceStatusBlock(deviceId);
    showDeviceStatusBlock(deviceId);
}

void CModelManager::refreshDeviceStatusBlock(long deviceId)
{
    // A report that comes back after the device went offline must not bring
    // the cleared values back.
    Tavrin_DeviceInfo record;
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    if (gateway->getDeviceInfo(deviceId, &record) <= 0)
        return;
    Tavrin_DeviceStatusInfo block;
    if (record.LoginHandle > 0 && gateway->getDeviceStatusBlock(deviceId, &block) > 0)
        m_statusBlocks[deviceId] = block;
}

void CModelManager::showDeviceStatusBlock(long deviceId)
{
    Tavrin_DeviceInfo record;
    const QList<QStandardItem *> row = addedDeviceRow(deviceId);
    if (CGlobalLogic::Instance()->getDeviceInfo(deviceId, &record) <= 0 || row.size() != AddedColumns)
        return;
    const Tavrin_DeviceStatusInfo block = deviceStatusBlock(deviceId);
    setTextAndTip(row[AddedVersion], fieldText(block.Version));
    setTextAndTip(row[AddedConnections], QString::number(block.ConnectionCount));
    emit updateOemDeviceStatusInfo(deviceId);
}

// ---------------------------------------------------------------------------
// Saved views

void CModelManager::onViewProjectAdded(int id, const QString &name)
{
    auto *item = new QStandardItem(skinIcon(ViewIcon), name);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    item->setEditable(false);
    item->setToolTip(name);
    item->setData(id, Role_ViewProjectId);
    m_models[Model_ViewProjects]->appendRow(item);
}

// ---------------------------------------------------------------------------
// Alarm list

void CModelManager::checkAlarmListLimit()
{
    if (m_models[Model_AlarmList]->rowCount() >= CMainIni::getMaxAlarmInfoNum())
        onClearList();
}

void CModelManager::onAlarmInfo(Tavrin_LogInfo record)
{
    if (m_alarmTypeNames.isEmpty())
        m_alarmTypeNames = {tr("Video Loss"), tr("Exteranl"), tr("Motion Detect"), tr("VideoAnalyse"),
                            tr("Video Blind"), tr("Disk  Full"), tr("Disk Error"), tr("Blur Check"),
                            tr("Human Detect"), tr("Face Detect")};
    checkAlarmListLimit();
    QStandardItemModel *model = m_models[Model_AlarmList];
    const int n = model->rowCount();
    ++m_unprocessedAlarms;
    emit updateUnprocessedAlarmNum(n + 1, m_unprocessedAlarms);

    const int type = record.subLogType;
    const QString typeName = type >= 0 && type < m_alarmTypeNames.size() ? m_alarmTypeNames.at(type) : QString();
    QString state;
    // External inputs report 1 for the start, the other kinds 0.
    if (record.status == 0)
        state = type == 1 ? tr("Stop") : tr("Happen ");
    else if (record.status == 1)
        state = type == 1 ? tr("Happen") : tr("Stop");
    const QDateTime time(QDate(record.year, record.month, record.day),
                         QTime(record.hour, record.minute, record.second));
    QString device;
    if (record.deviceID > 0) {
        Tavrin_DeviceInfo info;
        if (CGlobalLogic::Instance()->getDeviceInfo(record.deviceID, &info) > 0)
            device = fieldText(info.Name);
    }
    const auto cell = [](const QString &text) {
        auto *item = new QStandardItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        return item;
    };
    QStandardItem *processed = tableItem(tr("Unprocess"));
    processed->setData(false, Role_AlarmProcessed);
    processed->setForeground(kUnprocessedText);
    processed->setBackground(kUnprocessedBackground);
    model->insertRow(n, {cell(QString::number(n + 1)), processed,
                         cell(QStringLiteral("%1 %2").arg(typeName, state)),
                         cell(time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))), cell(device),
                         cell(record.channel >= 0 ? QString::number(record.channel + 1) : QString())});
}

void CModelManager::onProcessSatusChanged(int row, bool processed)
{
    QStandardItemModel *model = m_models[Model_AlarmList];
    if (row == -1) {
        for (int at = 0; at < model->rowCount(); ++at)
            setProcessed(at, processed);
    } else if (row >= 0 && row < model->rowCount()) {
        setProcessed(row, processed);
    }
    emit updateUnprocessedAlarmNum(model->rowCount(), m_unprocessedAlarms);
}

void CModelManager::setProcessed(int row, bool processed)
{
    QStandardItem *item = m_models[Model_AlarmList]->item(row, AlarmProcessedColumn);
    if (!item)
        return;
    setCellText(item, processed ? tr("Processed") : tr("Unprocess"));
    if (item->data(Role_AlarmProcessed).toBool() == processed)
        return;
    item->setData(processed, Role_AlarmProcessed);
    item->setForeground(processed ? kProcessedText : kUnprocessedText);
    item->setBackground(processed ? kProcessedBackground : kUnprocessedBackground);
    m_unprocessedAlarms += processed ? -1 : 1;
}

void CModelManager::onClearList()
{
    removeModelRows(m_models[Model_AlarmList], -1);
    m_unprocessedAlarms = 0;
    emit updateUnprocessedAlarmNum(0, 0);
}
