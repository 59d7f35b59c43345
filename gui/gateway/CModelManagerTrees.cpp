// CModelManager: the tree models 0-4 follow the gateway's notices.
#include "CModelManager.h"

#include "CGlobalData.h"
#include "CGlobalLogic.h"
#include "DeviceModelItems.h"
#include "GuiLogging.h"
#include "TextField.h"

#include <QStandardItemModel>

using namespace DeviceModelItems;

namespace {

constexpr int kTreeModels[] = {Model_DeviceTree, Model_CheckDeviceTree, Model_DecoderTree, Model_VideoSourceTree,
                               Model_FifthTree};
constexpr int kNameSlots = 64;
constexpr int kNameSlotBytes = 64;
constexpr int kDecoderEntryBytes = 214;
constexpr int kDecoderStateOffset = 164;
constexpr int kDecoderStateBytes = 50;

bool isCamera(const Tavrin_DeviceInfo &record) { return record.DeviceType == DEVICE_KIND_IPC; }
int channelCount(const Tavrin_DeviceInfo &record) { return record.AnalogChannels + record.DigitalChannels; }

// The text of a fixed-size slot of an answer, read within the answer's bytes.
QString slotText(const QByteArray &bytes, int offset, int size)
{
    if (offset < 0 || offset >= bytes.size())
        return QString();
    return TextField::read(bytes.constData() + offset, size_t(std::min<qsizetype>(size, bytes.size() - offset)));
}

QStandardItem *newDeviceItem(int type, const Tavrin_DeviceInfo &record, const char *icon)
{
    const QString name = fieldText(record.Name);
    auto *item = new QStandardItem(skinIcon(icon), name);
    item->setData(ItemKind_Device, Role_ItemKind);
    item->setData(isCamera(record) ? 1 : 0, Role_Camera);
    item->setData(record.ID, Role_Id);
    item->setData(name, Role_Name);
    item->setData(0, Role_Connected);
    item->setData(record.Vendor, Role_Vendor);
    item->setData(record.GroupID, Role_GroupId);
    item->setData(type, Role_ModelId);
    item->setEditable(false);
    item->setToolTip(name);
    return item;
}

QStandardItem *newChannelItem(int type, int deviceId, int channel)
{
    const QString text = CModelManager::tr("Channel") + QString::number(channel + 1);
    auto *item = new QStandardItem(skinIcon(ChannelIdleIcon), text);
    item->setData(ItemKind_Channel, Role_ItemKind);
    item->setData(0, Role_Camera);
    item->setData(1, Role_Usable);
    item->setData(channel, Role_Id);
    item->setData(deviceId, Role_Connected);
    item->setData(type, Role_ModelId);
    item->setEditable(false);
    item->setToolTip(text);
    return item;
}

void setDescendantsChecked(QStandardItem *item, Qt::CheckState state)
{
    for (int row = 0; row < item->rowCount(); ++row) {
        QStandardItem *child = item->child(row);
        if (!child)
            continue;
        if (child->isCheckable())
            child->setCheckState(state);
        setDescendantsChecked(child, state);
    }
}

Qt::CheckState childCheckState(QStandardItem *item)
{
    QStandardItem *parent = item->parent();
    if (!parent)
        return item->checkState();
    bool checked = false;
    bool unchecked = false;
    for (int row = 0; row < parent->rowCount(); ++row) {
        const Qt::CheckState state = parent->child(row)->checkState();
        if (state == Qt::PartiallyChecked)
            return Qt::PartiallyChecked;
        (state == Qt::Checked ? checked : unchecked) = true;
    }
    if (checked && unchecked)
        return Qt::PartiallyChecked;
    return checked ? Qt::Checked : Qt::Unchecked;
}

} // namespace

void CModelManager::onGroupAdded(Tavrin_DeviceGroupInfo group)
{
    const QString text = group.ID == 0 ? tr("Default Group") : fieldText(group.Name);
    for (int type : kTreeModels) {
        auto *item = new QStandardItem(skinIcon(GroupIcon), text);
        item->setData(ItemKind_Group, Role_ItemKind);
        item->setData(group.ID, Role_Id);
        item->setData(text, Role_Name);
        item->setData(type, Role_ModelId);
        item->setEditable(false);
        item->setToolTip(text);
        item->setCheckable(type == Model_CheckDeviceTree);
        m_models[type]->appendRow(item);
    }
}

void CModelManager::onGroupRemoved(long groupId)
{
    for (int type : kTreeModels)
        if (QStandardItem *group = findGroupItem(type, int(groupId)))
            removeModelRows(m_models[type], group->row());
}

void CModelManager::onDeviceAdded(Tavrin_DeviceInfo record)
{
    Tavrin_DeviceInfo stored;
    if (CGlobalLogic::Instance()->getDeviceInfo(record.ID, &stored) <= 0)
        return;
    changeDeviceCount(1, +1);
    addDeviceToTrees(record);
    addDeviceRows(record);
    auto entry = std::make_unique<DeviceItemInfo>();
    entry->treeItem = findDeviceItem(Model_DeviceTree, record.ID);
    entry->deviceId = record.ID;
    CGlobalData::Instance()->addDeviceItem(std::move(entry));
    // A device logged in before the models knew it (start-up loads the list
    // after the login) has had its online notice already; take its state now.
    if (stored.LoginHandle > 0) {
        onDeviceStatusChanged(record.ID, 1);
        onDeviceConnected(record.ID);
    }
}

void CModelManager::addDeviceToTrees(const Tavrin_DeviceInfo &record)
{
    const char *icon = isCamera(record) ? IpcDisconnectedIcon : DvrDisconnectedIcon;
    for (int type : {Model_DeviceTree, Model_CheckDeviceTree, Model_FifthTree}) {
        QStandardItem *group = findGroupItem(type, record.GroupID);
        if (!group)
            continue;
        QStandardItem *device = newDeviceItem(type, record, icon);
        if (type == Model_CheckDeviceTree) {
            device->setCheckable(true);
            for (int channel = 0; !isCamera(record) && channel < channelCount(record); ++channel) {
                QStandardItem *item = newChannelItem(type, record.ID, channel);
                item->setCheckable(true);
                device->appendRow(item);
            }
        }
        group->appendRow(device);
    }
}

void CModelManager::onDeviceRemoved(Tavrin_DeviceInfo record)
{
    changeDeviceCount(1, -1);
    for (int type : kTreeModels) {
        QStandardItem *device = findDeviceItem(type, record.ID);
        if (!findGroupItem(type, record.GroupID) || !device || !device->parent())
            continue;
        device->parent()->removeRow(device->row());
    }
    removeDeviceRows(record);
}

void CModelManager::onUpdateDeviceInfo(Tavrin_DeviceInfo record)
{
    const QString name = fieldText(record.Name);
    for (int type : kTreeModels) {
        QStandardItem *device = findDeviceItem(type, record.ID);
        if (!device)
            continue;
        if (device->data(Role_GroupId).toUInt() != static_cast<unsigned>(record.GroupID))
            moveToGroup(type, device, record.GroupID);
        device->setText(name);
        device->setData(ItemKind_Device, Role_ItemKind);
        device->setData(isCamera(record) ? 1 : 0, Role_Camera);
        device->setData(record.ID, Role_Id);
        device->setData(name, Role_Name);
        device->setData(record.Vendor, Role_Vendor);
        device->setData(record.DeviceType, Role_DeviceType);
        device->setToolTip(deviceToolTip(record.ID, name));
    }
    updateDeviceRows(record);
}

// The device's name, and under it why it is away when a login was refused.
QString CModelManager::deviceToolTip(long deviceId, const QString &name) const
{
    const int refusal = m_loginRefusals.value(deviceId, 0);
    return refusal < 0 ? name + QLatin1Char('\n') + CGlobalLogic::getErrorString(refusal) : name;
}

void CModelManager::showDeviceToolTips(long deviceId)
{
    for (int type : kTreeModels)
        if (QStandardItem *device = findDeviceItem(type, deviceId))
            device->setToolTip(deviceToolTip(deviceId, device->data(Role_Name).toString()));
}

void CModelManager::moveToGroup(int type, QStandardItem *device, int groupId)
{
    QStandardItem *group = findGroupItem(type, groupId);
    QStandardItem *parent = device->parent();
    if (!group || !parent)
        return;
    group->appendRow(parent->takeRow(device->row()));
    device->setData(groupId, Role_GroupId);
}

void CModelManager::onDeviceConnected(long deviceId)
{
    Tavrin_DeviceInfo record;
    const int read = CGlobalLogic::Instance()->getDeviceInfo(deviceId, &record);
    qCDebug(lcGateway) << "device connected" << deviceId << fieldText(record.Address) << record.DeviceType;
    if (read < 0)
        return;
    if (record.DeviceType == DEVICE_KIND_DECODER && record.DigitalChannels > 0)
        addToDecoderPanel(Model_DecoderTree, record, DvrConnectedIcon);
    if (isCamera(record) || record.AnalogChannels > 0)
        addToDecoderPanel(Model_VideoSourceTree, record, IpcConnectedIcon);
    for (int type : kTreeModels)
        if (QStandardItem *device = findDeviceItem(type, deviceId))
            connectTreeDevice(type, device, record);
    if (!isCamera(record)) {
        emit getChannelName(deviceId, nullptr);
        requestDecoderStatus(deviceId);
    }
    if (isMakerProtocolVendor(record.Vendor))
        CGlobalLogic::Instance()->getOemDeviceStatusInfo(deviceId);
}

void CModelManager::addToDecoderPanel(int type, const Tavrin_DeviceInfo &record, const char *icon)
{
    QStandardItem *group = findGroupItem(type, record.GroupID);
    if (!group || findDeviceItem(type, record.ID))
        return;
    QStandardItem *device = newDeviceItem(type, record, icon);
    device->setData(record.DeviceType, Role_DeviceType);
    group->appendRow(device);
}

void CModelManager::connectTreeDevice(int type, QStandardItem *device, const Tavrin_DeviceInfo &record)
{
    // A repeated connection notice (the gateway also sends one before a
    // configuration write) leaves the main tree as it is.
    if (type == Model_DeviceTree && device->data(Role_Connected).toInt() > 0)
        return;
    if (type != Model_DeviceTree)
        removeChildRows(device, -1);
    device->setData(1, Role_Connected);
    device->setData(isCamera(record) ? 1 : 0, Role_Camera);
    device->setData(1, Role_Usable);
    device->setIcon(skinIcon(isCamera(record) ? IpcConnectedIcon : DvrConnectedIcon));
    if (isCamera(record) || type == Model_DecoderTree || type == Model_FifthTree) {
        removeChildRows(device, -1);
        device->setData(2, Role_Stream);
        return;
    }
    const int channels = type == Model_VideoSourceTree ? record.AnalogChannels : channelCount(record);
    for (int channel = 0; channel < channels; ++channel) {
        QStandardItem *item = newChannelItem(type, record.ID, channel);
        item->setData(2, Role_Stream);
        item->setData(record.Vendor, Role_Vendor);
        item->setCheckable(type != Model_DeviceTree && type != Model_VideoSourceTree);
        device->appendRow(item);
    }
}

void CModelManager::onDeviceDisconnected(long deviceId)
{
    for (int type : kTreeModels) {
        QStandardItem *device = findDeviceItem(type, deviceId);
        if (!device)
            continue;
        device->setData(0, Role_Connected);
        device->setIcon(skinIcon(device->data(Role_Camera).toInt() == 1 ? IpcDisconnectedIcon : DvrDisconnectedIcon));
        if (type == Model_DeviceTree)
            removeChildRows(device, -1);
    }
}

void CModelManager::onRealPlayStarted(long deviceId, int channel, int stream)
{
    setPlaying(deviceId, channel, true, stream);
}

void CModelManager::onRealPlayStoped(long deviceId, int channel)
{
    setPlaying(deviceId, channel, false, 2);
}

void CModelManager::setPlaying(long deviceId, int channel, bool playing, int stream)
{
    for (int type : {Model_DeviceTree, Model_CheckDeviceTree}) {
        QStandardItem *device = findDeviceItem(type, deviceId);
        if (!device)
            continue;
        const bool camera = device->data(Role_Camera).toInt() == 1;
        QStandardItem *item = camera ? device : device->child(channel);
        if (!item)
            continue;
        item->setIcon(skinIcon(camera ? (playing ? IpcPlayingIcon : IpcConnectedIcon)
                                      : (playing ? ChannelPlayingIcon : ChannelIdleIcon)));
        item->setData(playing ? 1 : 0, Role_Playing);
        item->setData(stream, Role_Stream);
    }
}

void CModelManager::onUpdateChannelName(long deviceId, QByteArray names, int length)
{
    Tavrin_DeviceInfo record;
    if (length < 1 || CGlobalLogic::Instance()->getDeviceInfo(deviceId, &record) < 0 || isCamera(record))
        return;
    const int count = std::min(channelCount(record), kNameSlots);
    for (int type : {Model_DeviceTree, Model_CheckDeviceTree, Model_DecoderTree, Model_VideoSourceTree}) {
        QStandardItem *device = findDeviceItem(type, deviceId);
        for (int channel = 0; device && channel < count; ++channel)
            if (QStandardItem *item = device->child(channel))
                setTextAndTip(item, slotText(names, channel * kNameSlotBytes, kNameSlotBytes));
    }
}

void CModelManager::onUpdateDecoderStatus(long deviceId, QByteArray states, int length)
{
    Tavrin_DeviceInfo record;
    if (length < 1 || CGlobalLogic::Instance()->getDeviceInfo(deviceId, &record) < 0 || isCamera(record))
        return;
    const int first = record.AnalogChannels;
    const int end = first + std::min(record.DigitalChannels, kNameSlots);
    for (int type : {Model_DeviceTree, Model_CheckDeviceTree, Model_DecoderTree, Model_VideoSourceTree}) {
        QStandardItem *device = findDeviceItem(type, deviceId);
        for (int channel = first; device && channel < end; ++channel) {
            QStandardItem *item = device->child(channel);
            if (!item)
                continue;
            const int entry = channel - first;
            const QString state = slotText(states, entry * kDecoderEntryBytes + kDecoderStateOffset, kDecoderStateBytes);
            if (state == QLatin1String("Connected")) {
                item->setData(1, Role_Usable);
                item->setIcon(skinIcon(item->data(Role_Stream).toInt() != 2 ? ChannelPlayingIcon : ChannelIdleIcon));
            } else {
                item->setData(0, Role_Usable);
                item->setIcon(skinIcon(ChannelNoSourceIcon));
            }
        }
    }
}

void CModelManager::onOutputModeConfigChanged(long deviceId, int)
{
    emit getChannelName(deviceId, nullptr);
}

void CModelManager::onTreeItemChanged(QStandardItem *item)
{
    if (!item || !item->isCheckable())
        return;
    if (item->data(Role_ItemKind).toInt() == ItemKind_Channel) {
        onTreeCheckChildChanged(item);
        return;
    }
    const Qt::CheckState state = item->checkState() == Qt::Checked ? Qt::Checked : Qt::Unchecked;
    item->setCheckState(state);
    setDescendantsChecked(item, state);
}

void CModelManager::onTreeCheckChildChanged(QStandardItem *item)
{
    QStandardItem *parent = item->parent();
    const Qt::CheckState state = childCheckState(item);
    if (!parent || !parent->isCheckable())
        return;
    if (state != Qt::PartiallyChecked)
        parent->setCheckState(state);
    else if (parent->isAutoTristate() || parent->isUserTristate())
        parent->setCheckState(Qt::PartiallyChecked);
}
