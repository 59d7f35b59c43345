#include "CDeviceTree.h"

#include "CDeviceTreeDelegate.h"
#include "CDeviceTreeView.h"
#include "CGlobalData.h"
#include "CGlobalLogic.h"
#include "CMessageBox.h"
#include "CModelManager.h"
#include "FancyMessageBox.h"
#include "FilterWidget.h"
#include "FuncWidgetType.h"
#include "IPageNavigator.h"

#include <QCursor>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QMenu>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
const int kFilterHeight = 25;
const int kIndentation = 15;
const int kAutoExpandDelayMs = 800;

CDeviceTree::UrlOpener &urlOpener()
{
    static CDeviceTree::UrlOpener opener = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return opener;
}

bool readRecord(long device, Tavrin_DeviceInfo &record)
{
    return CGlobalLogic::Instance()->getDeviceInfo(int(device), &record) > 0;
}

bool hasTalkVendor(int vendor, bool dahuaToo)
{
    return isMakerProtocolVendor(vendor) || (dahuaToo && vendor == DEVICE_VENDOR_DAHUA);
}

bool isTalking(long device)
{
    const DeviceItemInfo *entry = CGlobalData::Instance()->getDeviceItem(int(device));
    return entry && entry->talking != 0;
}

QAction *addEntry(QMenu &menu, const QString &text, int operation, bool checkable = false, bool checked = false)
{
    QAction *action = menu.addAction(text);
    action->setData(operation);
    action->setCheckable(checkable);
    action->setChecked(checked);
    return action;
}

bool isHostName(const QString &text)
{
    static const QRegularExpression name(
        QStringLiteral("^(?=.{1,253}$)([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    return name.match(text).hasMatch();
}
} // namespace

CDeviceTree::CDeviceTree(QWidget *parent, int mode) : QFrame(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("DeviceTreeFrame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 3);
    layout->setSpacing(0);
    m_filter = new FilterWidget(this, 1);
    m_filter->setFilterHeight(kFilterHeight);
    auto *filterRow = new QHBoxLayout;
    filterRow->setContentsMargins(0, 0, 0, 0);
    filterRow->setSpacing(0);
    filterRow->addWidget(m_filter);
    layout->addLayout(filterRow);

    m_view = new CDeviceTreeView(this, mode);
    m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_view->setIndentation(kIndentation);
    m_view->setItemDelegate(new CDeviceTreeDelegate(m_view, m_view));
    QStandardItemModel *model = CModelManager::Instance()->getModel(modelType());
    m_view->setModel(model);
    m_view->setAllColumnsShowFocus(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setAutoExpandDelay(kAutoExpandDelayMs);
    m_view->setAnimated(true);
    m_view->setHeaderHidden(true);
    m_view->expandAll();
    m_view->setDragDropMode(QAbstractItemView::NoDragDrop);
    layout->addWidget(m_view);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);

    connect(m_view, &QTreeView::doubleClicked, this, &CDeviceTree::onDoubleClicked);
    connect(m_view, &CDeviceTreeView::leftClicked, this, &CDeviceTree::onLeftClicked);
    connect(m_view, &CDeviceTreeView::rightClicked, this, &CDeviceTree::onRightClicked);
    connect(model, &QAbstractItemModel::rowsInserted, this, &CDeviceTree::onRowsInsert);
    connect(m_view, &CDeviceTreeView::checkChanged, this, &CDeviceTree::onCheckChanged);
    connect(this, &CDeviceTree::config, CGlobalLogic::Instance(), &CGlobalLogic::config);
    connect(m_view, &CDeviceTreeView::dragStart, this, &CDeviceTree::dragStart);
    connect(m_filter, &FilterWidget::filterChanged, this, &CDeviceTree::onFliterChanged);
}

int CDeviceTree::modelType() const
{
    switch (m_mode) {
    case 0: case 3: case 7: case 8: case 9:
        return Model_DeviceTree;
    default:
        return Model_CheckDeviceTree;
    }
}

void CDeviceTree::selectDevice(long device)
{
    m_view->selectDevice(device);
}

void CDeviceTree::selectItem(QStandardItem *item)
{
    if (item)
        m_view->setCurrentIndex(item->index());
}

QUrl CDeviceTree::deviceWebUrl(const QString &address)
{
    const QString host = address.trimmed();
    QHostAddress ip;
    if (!ip.setAddress(host) && !isHostName(host))
        return QUrl();
    if (!ip.isNull() && !ip.scopeId().isEmpty())
        return QUrl(); // a zone names an interface of this machine, not the device
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(ip.isNull() ? host : ip.toString(), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() ? url : QUrl();
}

void CDeviceTree::setUrlOpener(UrlOpener opener)
{
    if (opener)
        urlOpener() = std::move(opener);
    else
        urlOpener() = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

void CDeviceTree::onLeftClicked(const QModelIndex &index)
{
    if (m_mode == 1) {
        emit GetRecordDevice(index.data(Role_Connected).toLongLong(), index.data(Role_Id).toInt());
    } else if (m_mode == 2 || (m_mode >= 4 && m_mode <= 6) || m_mode == 9) {
        emit GetRecordLocal(index.data(Role_Connected).toLongLong(), index.data(Role_Id).toInt());
    } else {
        const QPair<long, int> source = CDeviceTreeView::sourceOf(index);
        emit channelClicked(source.first, source.second);
    }
}

void CDeviceTree::onDoubleClicked(const QModelIndex &index)
{
    if (m_mode != 0 && m_mode != 7 && m_mode != 9)
        return;
    const int kind = index.data(Role_ItemKind).toInt();
    if (m_mode == 0 && kind != ItemKind_Device && kind != ItemKind_Channel)
        return;
    long device = 0;
    int channel = 0;
    bool playing = false;
    if (kind == ItemKind_Channel) {
        device = index.data(Role_Connected).toLongLong();
        channel = index.data(Role_Id).toInt();
        playing = index.data(Role_Playing).toInt() == 1;
        if (index.data(Role_Usable).toInt() == 0)
            return;
    } else if (kind == ItemKind_Device) {
        device = index.data(Role_Id).toLongLong();
        if (index.data(Role_Camera).toInt() != 1)
            return;
        playing = index.data(Role_Playing).toInt() == 1;
        if (index.data(Role_Connected).toInt() <= 0 && (m_mode == 0 || m_mode == 9))
            return;
    }
    int operation = DeviceOp_AddToChronotab;
    if (m_mode != 9) {
        Tavrin_DeviceInfo record;
        const bool subStream = readRecord(device, record)
            && (record.LoginType == DEVICE_LOGIN_BY_CLOUD_SERIAL || record.LoginType == DEVICE_LOGIN_BY_UUID);
        operation = playing && m_mode == 0 ? DeviceOp_Close : subStream ? DeviceOp_OpenSub : DeviceOp_OpenMain;
    }
    onDeviceOperation(operation, device, channel, Triggered_DoubleClick);
}

void CDeviceTree::fillMenu(QMenu &menu, const QModelIndex &index)
{
    if (m_mode != 0 && m_mode != 7)
        return;
    const int kind = index.data(Role_ItemKind).toInt();
    const bool camera = index.data(Role_Camera).toInt() == 1;
    const bool online = index.data(Role_Connected).toInt() > 0;
    if (kind == ItemKind_Group) {
        if (m_mode != 0)
            return;
        if (index.data(Role_Id).toInt() != 0)
            addEntry(menu, tr("Remove"), DeviceOp_RemoveGroup);
        addEntry(menu, tr("Sync all device System Time"), DeviceOp_SyncGroupTime);
        addEntry(menu, tr("Auto Realplay Main Stream"), DeviceOp_GroupMain);
        addEntry(menu, tr("Auto Realplay Sub Stream"), DeviceOp_GroupSub);
        return;
    }
    if (kind == ItemKind_Channel || (kind == ItemKind_Device && camera && online))
        fillChannelMenu(menu, index, kind == ItemKind_Device);
    else if (kind == ItemKind_Device && !camera && online && m_mode == 0)
        fillRecorderMenu(menu, index.data(Role_Id).toLongLong());
    const int cameraFlag = index.data(Role_Camera).toInt();
    if (kind == ItemKind_Device && (cameraFlag == 0 || cameraFlag == 1) && m_mode == 0) {
        if (online)
            addEntry(menu, tr("Logout"), DeviceOp_Logout);
        else
            addEntry(menu, tr("Login"), DeviceOp_Login);
    }
}

void CDeviceTree::fillChannelMenu(QMenu &menu, const QModelIndex &index, bool camera)
{
    if (index.data(Role_Usable).toInt() > 0) {
        QAction *main = addEntry(menu, tr("Main Stream"), DeviceOp_OpenMain, true);
        QAction *extra = addEntry(menu, tr("Extra Stream"), DeviceOp_OpenSub, true);
        if (m_mode == 0) {
            const int stream = index.data(Role_Stream).toInt();
            main->setChecked(stream == 0);
            extra->setChecked(stream == 1);
            if (stream != 2)
                addEntry(menu, tr("Close"), DeviceOp_Close);
        }
    }
    if (m_mode == 0 && camera)
        addDeviceEntries(menu, index.data(Role_Id).toLongLong(), true);
}

void CDeviceTree::fillRecorderMenu(QMenu &menu, long device)
{
    addEntry(menu, tr("OpenAll By Main Stream"), DeviceOp_OpenAllMain);
    addEntry(menu, tr("OpenAll By Sub Stream"), DeviceOp_OpenAllSub);
    addEntry(menu, tr("CloseAll Channels"), DeviceOp_CloseAll);
    addEntry(menu, tr("Reboot Device"), DeviceOp_Reboot);
    addEntry(menu, tr("Sync The System Time"), DeviceOp_SyncTime);
    Tavrin_DeviceInfo record;
    if (readRecord(device, record) && hasTalkVendor(record.Vendor, false))
        addEntry(menu, tr("Talk"), DeviceOp_Talk, true, isTalking(device));
    addEntry(menu, tr("Config"), DeviceOp_Config);
}

// The camera's device entries, for the vendors whose devices answer them.
void CDeviceTree::addDeviceEntries(QMenu &menu, long device, bool withTalkForDahua)
{
    Tavrin_DeviceInfo record;
    if (!readRecord(device, record) || !hasTalkVendor(record.Vendor, withTalkForDahua))
        return;
    addEntry(menu, tr("Reboot Device"), DeviceOp_Reboot);
    addEntry(menu, tr("Sync The System Time"), DeviceOp_SyncTime);
    addEntry(menu, tr("Talk"), DeviceOp_Talk, true, isTalking(device));
    addEntry(menu, tr("Config"), DeviceOp_Config);
}

void CDeviceTree::onRightClicked(const QModelIndex &index)
{
    m_menuIndex = index;
    QMenu menu(this);
    fillMenu(menu, index);
    if (menu.isEmpty())
        return;
    connect(&menu, &QMenu::triggered, this, &CDeviceTree::onCommand);
    menu.exec(QCursor::pos());
}

void CDeviceTree::onCommand(QAction *action)
{
    int operation = action->data().toInt();
    if (!m_menuIndex.isValid())
        return;
    const int kind = m_menuIndex.data(Role_ItemKind).toInt();
    if (m_mode == 0 && kind != ItemKind_Group && kind != ItemKind_Device && kind != ItemKind_Channel)
        return;
    long id = m_menuIndex.data(Role_Id).toLongLong();
    int channel = 0;
    if (kind == ItemKind_Channel) {
        id = m_menuIndex.data(Role_Connected).toLongLong();
        channel = m_menuIndex.data(Role_Id).toInt();
    }
    if (operation > DeviceOp_Logout) {
        channel = operation - DeviceOp_AlarmOut;
        operation = DeviceOp_AlarmOut;
    }
    onDeviceOperation(operation, id, channel, Triggered_Menu);
}

void CDeviceTree::onDeviceOperation(int operation, long id, int channel, Triggered_Source source)
{
    switch (operation) {
    case DeviceOp_OpenMain: emit realPlay(id, channel, 0, source); break;
    case DeviceOp_OpenSub: emit realPlay(id, channel, 1, source); break;
    case DeviceOp_Close: emit stopRealPlay(id, channel); break;
    case DeviceOp_OpenAllMain: emit playDevice(id, 0); break;
    case DeviceOp_OpenAllSub: emit playDevice(id, 1); break;
    case DeviceOp_CloseAll: emit stopDevice(id); break;
    case DeviceOp_Reboot: emit rebootDevice(id); break;
    case DeviceOp_SyncTime: emit synDeviceTime(id); break;
    case DeviceOp_RemoveGroup: askToRemoveGroup(id); break;
    case DeviceOp_Talk: emit talk(id); break;
    case DeviceOp_Config: configure(id); break;
    case DeviceOp_SyncGroupTime: emit syncDeviceTimeByGroup(id); break;
    case DeviceOp_AddToChronotab: addToChronotab(id, channel); break;
    case DeviceOp_GroupMain: emit autoRealPlayByGroup(id, 0); break;
    case DeviceOp_GroupSub: emit autoRealPlayByGroup(id, 1); break;
    case DeviceOp_Login: emit loginDevice(id); break;
    case DeviceOp_Logout: emit logoutDevice(id); break;
    case DeviceOp_AlarmOut: emit devAlarmOut(id, channel); break;
    default: break;
    }
}

// The group goes with all its devices: only for an operator who may manage
// devices, and only after a question.
void CDeviceTree::askToRemoveGroup(long group)
{
    const IPageNavigator *navigator = IPageNavigator::instance();
    if (!navigator || !navigator->hasPower(FuncWidget_DeviceManager)) {
        FancyMessageBox::showMessage(tr("No Power!"));
        return;
    }
    const QStandardItem *item = CModelManager::Instance()->findGroupItem(modelType(), int(group));
    if (!item)
        return;
    const QString question = tr("Delete group \"%1\" and its %2 devices?").arg(item->text()).arg(item->rowCount());
    if (CMessageBox::question(this, tr("Prompt"), question, tr("Yes"), tr("No"), QString(), 1, 1) == 0)
        emit removeGroup(group);
}

void CDeviceTree::configure(long device)
{
    Tavrin_DeviceInfo record;
    if (!readRecord(device, record) || isMakerProtocolVendor(record.Vendor)) {
        emit config(device);
        return;
    }
    if (record.LoginType != DEVICE_LOGIN_BY_ADDRESS && record.LoginType != DEVICE_LOGIN_BY_ADDRESS_6) {
        FancyMessageBox::showMessage(tr("Device Not Support"));
        return;
    }
    const QUrl url = deviceWebUrl(QString::fromUtf8(record.Address, int(qstrnlen(record.Address, sizeof record.Address))));
    if (!url.isValid() || !urlOpener()(url))
        FancyMessageBox::showMessage(tr("Device Not Support"));
}

void CDeviceTree::addToChronotab(long device, int channel)
{
    QString name;
    if (m_mode == DeviceTreeMode_Chronotab) {
        QStandardItem *item = CModelManager::Instance()->findDeviceItem(Model_DeviceTree, device);
        if (!item)
            return;
        if (QStandardItem *child = item->child(channel))
            name = child->text();
    }
    emit addDeviceToChronotab(device, channel, name);
}

void CDeviceTree::onCheckChanged(const QModelIndex &index)
{
    if (m_mode < 4 || m_mode > 6)
        return;
    emit clearSourcetable();
    emit changedCheck(index);
}

void CDeviceTree::onRowsInsert(const QModelIndex &parent, int, int)
{
    m_view->expand(parent);
}

void CDeviceTree::onFliterChanged(const QString &text)
{
    QStandardItemModel *model = CModelManager::Instance()->getModel(modelType());
    const bool vendorRule = m_mode == DeviceTreeMode_ChannelAlarm || m_mode == DeviceTreeMode_DeviceConfig;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *group = model->item(row);
        if (group->data(Role_ItemKind).toInt() != ItemKind_Group)
            continue;
        for (int child = 0; child < group->rowCount(); ++child) {
            QStandardItem *device = group->child(child);
            Tavrin_DeviceInfo record;
            readRecord(device->data(Role_Id).toLongLong(), record);
            const bool hidden = !device->data(Role_Name).toString().contains(text, Qt::CaseSensitive)
                || (vendorRule && !isMakerProtocolVendor(record.Vendor));
            m_view->setRowHidden(child, group->index(), hidden);
        }
    }
}
