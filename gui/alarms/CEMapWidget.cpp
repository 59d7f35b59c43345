#include "CEMapWidget.h"

#include "CDeviceTreeView.h"
#include "CEMapView.h"
#include "CEditMapSources.h"
#include "CFileChooser.h"
#include "CGlobalLogic.h"
#include "CMapFile.h"
#include "CModelManager.h"
#include "FancyMessageBox.h"
#include "MyMimeData.h"
#include "SkinColor.h"

#include <QCheckBox>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QMenu>
#include <QStandardItemModel>
#include <QTabWidget>
#include <tinyxml2.h>

namespace {
// Roles of the map tree's items.
constexpr int RoleMapId = Role_Name;        // the element's id
constexpr int RoleElement = Role_ItemKind;  // the element's name: "Map", "Camera", ...
constexpr int RoleMapName = Qt::UserRole + 36;
constexpr int RoleX = Qt::UserRole + 42;
constexpr int RoleY = Qt::UserRole + 43;
constexpr int TreeModelId = 0;
constexpr int OfflineChannelSpan = 64;

QStandardItemModel *mapModel()
{
    return CModelManager::Instance()->getModel(Model_EmapTree);
}

QString deviceName(int device)
{
    Tavrin_DeviceInfo info;
    if (CGlobalLogic::Instance()->getDeviceInfo(device, &info) < 0)
        return QString();
    return QString::fromLocal8Bit(info.Name, qstrnlen(info.Name, sizeof info.Name));
}

QString cameraText(const QString &channelId)
{
    const QPair<int, int> channel = CMapFile::parseChannelId(channelId);
    return QStringLiteral("%1:%2").arg(deviceName(channel.first)).arg(channel.second + 1);
}

// The skin's picture; a skin without one shows the e-map's own.
QIcon skinIcon(const QString &name)
{
    const QString path = getSkinPath() + name;
    if (QFile::exists(path))
        return QIcon(path);
    return QIcon(QStringLiteral(":/images") + name.mid(name.lastIndexOf(QLatin1Char('/'))));
}

// The first item with the id below parent, depth first, is removed.
bool removeMapTreeItem(QStandardItem *parent, const QString &id)
{
    for (int row = 0; row < parent->rowCount(); ++row) {
        QStandardItem *child = parent->child(row);
        if (child->data(RoleMapId).toString() == id) {
            parent->removeRow(row);
            return true;
        }
        if (removeMapTreeItem(child, id))
            return true;
    }
    return false;
}

// The tree item of the map (top-level or sub-map) with the id, depth first.
QStandardItem *findMapTreeItem(QStandardItem *parent, const QString &id)
{
    for (int row = 0; row < parent->rowCount(); ++row) {
        QStandardItem *child = parent->child(row);
        if (child->data(RoleElement).toString() != QLatin1String("Map"))
            continue;
        if (child->data(RoleMapId).toString() == id)
            return child;
        if (QStandardItem *found = findMapTreeItem(child, id))
            return found;
    }
    return nullptr;
}
} // namespace

CEMapWidget::CEMapWidget(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("MainWidget_CEMapWidget"));
    setWindowTitle(QStringLiteral("CEMapWidget"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    createWidgets();
    createActions();
    connectSignals();
    QDir().mkpath(CMapFile::mapsFolder());
    onUpdateMap(CMapFile::mapFilePath());
    m_mapTree->expandAll();
    m_showPreview->setChecked(true);
}

CEMapWidget::~CEMapWidget()
{
    // The view's scenes point into the document: they go first.
    delete m_view;
    m_view = nullptr;
}

void CEMapWidget::createWidgets()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    m_tabs->setFixedWidth(240);
    m_channelTree = new CDeviceTreeView(m_tabs, TreeModelId);
    m_channelTree->header()->hide();
    m_channelTree->setModel(CModelManager::Instance()->getModel(Model_DeviceTree));
    m_channelTree->expandAll();
    m_mapTree = new CDeviceTreeView(m_tabs, TreeModelId);
    m_mapTree->header()->hide();
    m_mapTree->setModel(mapModel());
    m_mapTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabs->addTab(m_mapTree, tr("Maps"));
    m_tabs->addTab(m_channelTree, tr("All Channels"));
    m_showPreview = new QCheckBox(tr("Show Priview When Alarm"), this);
    m_showPreview->setObjectName(QStringLiteral("checkBoxShowPriviewWhenAlarm"));
    m_view = new CEMapView(false, this);
    grid->addWidget(m_tabs, 0, 0);
    grid->addWidget(m_showPreview, 1, 0);
    grid->addWidget(m_view, 0, 1, 2, 1);
}

void CEMapWidget::createActions()
{
    m_removeAction = new QAction(tr("Remove"), this);
    m_addMapAction = new QAction(tr("Add Map"), this);
    connect(m_removeAction, &QAction::triggered, this, &CEMapWidget::onRemove);
    connect(m_addMapAction, &QAction::triggered, this, &CEMapWidget::onAddMap);
}

void CEMapWidget::connectSignals()
{
    connect(m_mapTree, &CDeviceTreeView::leftClicked, this, &CEMapWidget::onViewItemLClicked);
    connect(m_mapTree, &CDeviceTreeView::rightClicked, this, &CEMapWidget::onViewItemRClicked);
    connect(m_mapTree, &CDeviceTreeView::triggerBackContext, this, &CEMapWidget::onTriggerTreeBackContex);
    connect(m_channelTree, &CDeviceTreeView::leftClicked, this, &CEMapWidget::onChannelItemLClicked);
    connect(m_channelTree, &CDeviceTreeView::rightClicked, this, &CEMapWidget::onChannelItemLClicked);
    connect(m_channelTree, &CDeviceTreeView::dragStart, this, &CEMapWidget::onChannelDraged);
    connect(m_view, qOverload<QString>(&CEMapView::itemDoubleClicked), this, &CEMapWidget::onViewItemDoubleClicked);
    connect(m_view, &CEMapView::itemRemove, this, &CEMapWidget::onItemRemove);
    connect(m_view, &CEMapView::addMap, this,
            qOverload<const QString &, const QString &, const QString &, const QPoint &>(&CEMapWidget::onMapAdded));
    connect(m_view, &CEMapView::addItem, this, &CEMapWidget::onItemAdded);
    connect(m_view, &CEMapView::mapChanged, this, &CEMapWidget::onMapChanged);
    connect(this, &CEMapWidget::sig_mapAlarmPreSet, m_view, &CEMapView::onSetMapAlarmInfo);
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    connect(gateway, &CGlobalLogic::alarmInfo, this, &CEMapWidget::onEmapAlarm);
    connect(gateway, &CGlobalLogic::updateDeviceInfo, this, &CEMapWidget::onUpdateDeviceInfo);
    connect(gateway, &CGlobalLogic::deviceRemoved, this, &CEMapWidget::onDeviceRemoved);
}

void CEMapWidget::clearMapData()
{
    // Nothing may keep pointing into the document that goes now.
    m_view->setMaps(nullptr);
    QStandardItemModel *model = mapModel();
    model->removeRows(0, model->rowCount());
    m_document.reset();
    m_mapsElement = nullptr;
}

void CEMapWidget::openMapFile(const QString &path)
{
    const QString shownId = m_view->currentMapId();
    const QPoint shownCentre = m_view->centre();
    clearMapData();
    m_mapFilePath = path;
    m_view->setMapFilePath(path);
    if (!QFile::exists(path)) {
        tinyxml2::XMLDocument empty;
        CMapFile::fillEmpty(empty);
        CMapFile::save(empty, path);
    }
    m_document = std::make_unique<tinyxml2::XMLDocument>();
    const bool loaded = m_document->LoadFile(QFile::encodeName(path).constData()) == tinyxml2::XML_SUCCESS;
    if (!loaded || !m_document->RootElement())
        return;
    fillMapTree();
    if (!shownId.isEmpty())
        m_view->switchMapScene(shownId, shownCentre);
}

void CEMapWidget::fillMapTree()
{
    m_mapsElement = m_document->RootElement()->FirstChildElement("Maps");
    m_view->setMaps(m_mapsElement);
    if (!m_mapsElement)
        return;
    QStandardItem *root = mapModel()->invisibleRootItem();
    for (tinyxml2::XMLElement *map = m_mapsElement->FirstChildElement("Map"); map; map = map->NextSiblingElement()) {
        if (!map->Attribute("id"))
            continue;
        auto *item = new QStandardItem(skinIcon(QStringLiteral("/icons/map.png")), CMapFile::attribute(map, "name"));
        item->setEditable(false);
        item->setData(CMapFile::attribute(map, "id"), RoleMapId);
        item->setData(QStringLiteral("Map"), RoleElement);
        root->appendRow(item);
        addMapChildren(map, item);
    }
}

void CEMapWidget::addMapChildren(tinyxml2::XMLElement *element, QStandardItem *parent)
{
    for (tinyxml2::XMLElement *child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (!child->Attribute("id"))
            continue;
        const QString kind = QString::fromLatin1(child->Name());
        const QString id = CMapFile::attribute(child, "id");
        auto *item = new QStandardItem(id);
        item->setEditable(false);
        if (kind == QLatin1String("Map")) {
            item->setIcon(skinIcon(QStringLiteral("/icons/map.png")));
            item->setText(CMapFile::attribute(child, "name"));
            item->setData(CMapFile::attribute(child, "name"), RoleMapName);
            addMapChildren(child, item);
        } else if (kind == QLatin1String("Camera")) {
            item->setIcon(skinIcon(QStringLiteral("/icons/IPC_Connected.png")));
            item->setText(cameraText(id));
        } else if (kind == QLatin1String("Device")) {
            item->setIcon(skinIcon(QStringLiteral("/icons/DVR_Connected.png")));
        }
        const QPoint pos = CMapFile::readPos(child);
        item->setData(kind, RoleElement);
        item->setData(id, RoleMapId);
        item->setData(pos.x(), RoleX);
        item->setData(pos.y(), RoleY);
        parent->appendRow(item);
    }
}

void CEMapWidget::onViewItemLClicked(const QModelIndex &index)
{
    m_lastClickedIndex = index;
    if (index.data(RoleElement).toString() == QLatin1String("Map")) {
        m_view->showMap(index.data(RoleMapId).toString());
        return;
    }
    m_view->showMap(index.parent().data(RoleMapId).toString());
    m_view->centerOnPoint(index.data(RoleX).toDouble(), index.data(RoleY).toDouble());
}

void CEMapWidget::onViewItemRClicked(const QModelIndex &index)
{
    onViewItemLClicked(index);
    QMenu menu(this);
    menu.addAction(m_removeAction);
    menu.exec(QCursor::pos());
}

void CEMapWidget::onTriggerTreeBackContex()
{
    QMenu menu(this);
    menu.addAction(m_addMapAction);
    menu.exec(QCursor::pos());
}

void CEMapWidget::onViewItemDoubleClicked(const QString &id)
{
    m_view->showMap(id);
    if (QStandardItem *map = mapTreeItem(id))
        m_mapTree->selectIndex(map->index());
}

// The map is found by its id each time: the tree's items are made anew
// whenever the map file is loaded again (a device removal reloads it).
QStandardItem *CEMapWidget::mapTreeItem(const QString &id) const
{
    return id.isEmpty() ? nullptr : findMapTreeItem(mapModel()->invisibleRootItem(), id);
}

bool CEMapWidget::saveDocument()
{
    // A file that did not load is never overwritten by an empty document.
    if (!m_document || !m_mapsElement)
        return false;
    return CMapFile::save(*m_document, m_mapFilePath);
}

void CEMapWidget::onMapChanged()
{
    saveDocument();
}

void CEMapWidget::onItemRemove(const QString &id)
{
    removeMapTreeItem(mapModel()->invisibleRootItem(), id);
    saveDocument();
}

void CEMapWidget::onRemove()
{
    if (m_lastClickedIndex.isValid()) {
        const QString id = m_lastClickedIndex.data(RoleMapId).toString();
        if (!m_lastClickedIndex.parent().isValid()) {
            m_view->removeMap(id);
        } else {
            m_lastClickedIndex = m_lastClickedIndex.parent();
            m_view->removeItemFromMaps(id);
        }
    }
    openMapFile(m_mapFilePath);
}

void CEMapWidget::onAddMap()
{
    const QString path = CFileChooser::openFile(this, tr("Browse"), QDir::currentPath(),
                                                QStringLiteral("*.png *.xpm *.jpg *.bmp"));
    if (path.isEmpty())
        return;
    CEditMapSources dialog(nullptr);
    connect(&dialog, &CEditMapSources::addMap, this,
            qOverload<const QString &, const QString &>(&CEMapWidget::onMapAdded));
    dialog.setPicturePath(path);
    dialog.exec();
}

void CEMapWidget::onMapAdded(const QString &picturePath, const QString &name)
{
    onMapAdded(QString(), picturePath, name, QPoint(0, 0));
}

tinyxml2::XMLElement *CEMapWidget::topLevelMap(const QString &id) const
{
    for (tinyxml2::XMLElement *map = m_mapsElement ? m_mapsElement->FirstChildElement("Map") : nullptr; map;
         map = map->NextSiblingElement("Map")) {
        if (CMapFile::attribute(map, "id") == id)
            return map;
    }
    return nullptr;
}

bool CEMapWidget::refuseNewMap(const QString &name, const QString &copyPath) const
{
    for (tinyxml2::XMLElement *map = m_mapsElement->FirstChildElement("Map"); map;
         map = map->NextSiblingElement("Map")) {
        if (map->Attribute("name") && QByteArray(map->Attribute("name")) == name.toLocal8Bit()) {
            FancyMessageBox::showMessage(tr("Map name is exist!"));
            return true;
        }
    }
    // Name and suffix are checked before the path is built: nothing the
    // operator types can steer the copy out of the maps folder.
    if (copyPath.isEmpty()) {
        FancyMessageBox::showMessage(tr("FileName error, can not contain .[ ]%/\\*?<>|"));
        return true;
    }
    if (QFile::exists(copyPath)) {
        FancyMessageBox::showMessage(tr("File is Exist!"));
        return true;
    }
    return false;
}

tinyxml2::XMLElement *CEMapWidget::newMapElement(const QString &picturePath, const QString &name,
                                                  const QPoint &point, const QString &copyPath)
{
    if (!QFile::copy(picturePath, copyPath)) {
        FancyMessageBox::showMessage(tr("FileName error, can not contain .[ ]%/\\*?<>|"));
        return nullptr;
    }
    tinyxml2::XMLElement *next = m_document->RootElement()->FirstChildElement("NextMap");
    tinyxml2::XMLElement *map = m_document->NewElement("Map");
    map->SetAttribute("id", next->Attribute("id"));
    CMapFile::setAttribute(map, "pos", CMapFile::posText(point));
    CMapFile::setAttribute(map, "name", name);
    CMapFile::setAttribute(map, "image", copyPath);
    next->SetAttribute("id", QByteArray::number(next->IntAttribute("id") + 1).constData());
    return map;
}

void CEMapWidget::onMapAdded(const QString &parentId, const QString &picturePath, const QString &name,
                             const QPoint &point)
{
    // The document needs its Maps and NextMap; one that did not load
    // takes no map, so the file on disk is kept as it is.
    if (!m_mapsElement || !m_document->RootElement()->FirstChildElement("NextMap")
        || !m_document->RootElement()->FirstChildElement("NextMap")->Attribute("id")) {
        FancyMessageBox::showMessage(CMapFile::saveFailedText());
        return;
    }
    tinyxml2::XMLElement *parent = parentId.isEmpty() ? m_mapsElement : topLevelMap(parentId);
    const QString copyPath = CMapFile::copyPathFor(name, picturePath);
    if (!parent || refuseNewMap(name, copyPath))
        return;
    tinyxml2::XMLElement *map = newMapElement(picturePath, name, point, copyPath);
    if (!map)
        return;
    parent->InsertEndChild(map);
    if (!parentId.isEmpty())
        m_view->setMapScene(parent, false, false);
    m_view->setMapScene(map, false, true);
    saveDocument();
    appendMapTreeItem(parentId, CMapFile::attribute(map, "id"), name);
}

void CEMapWidget::appendMapTreeItem(const QString &parentId, const QString &id, const QString &name)
{
    auto *item = new QStandardItem(skinIcon(QStringLiteral("/icons/map.png")), name);
    item->setEditable(false);
    item->setData(id, RoleMapId);
    item->setData(QStringLiteral("Map"), RoleElement);
    QStandardItem *parent = parentId.isEmpty() ? mapModel()->invisibleRootItem() : mapTreeItem(parentId);
    if (!parent)
        return;
    if (!parentId.isEmpty()) {
        item->setData(name, RoleMapName);
        item->setData(0, RoleX);
        item->setData(0, RoleY);
    }
    parent->appendRow(item);
    m_mapTree->selectIndex(item->index());
}

void CEMapWidget::onItemAdded(const QString &, const QString &channelId, const QPoint &point)
{
    QStandardItem *map = mapTreeItem(m_view->currentMapId());
    if (!map)
        return;
    m_mapTree->selectIndex(map->index());
    auto *item = new QStandardItem(skinIcon(QStringLiteral("/icons/IPC_Connected.png")), cameraText(channelId));
    item->setEditable(false);
    item->setData(channelId, RoleMapId);
    item->setData(point.x(), RoleX);
    item->setData(point.y(), RoleY);
    item->setData(QStringLiteral("Camera"), RoleElement);
    map->appendRow(item);
}

QString CEMapWidget::channelDragId() const
{
    if (!m_channelIndex.isValid() || m_channelIndex.model() != CModelManager::Instance()->getModel(Model_DeviceTree))
        return QString();
    const int kind = m_channelIndex.data(Role_ItemKind).toInt();
    if (kind == ItemKind_Channel)
        return QStringLiteral("%1_%2").arg(m_channelIndex.data(Role_Connected).toLongLong())
            .arg(m_channelIndex.data(Role_Id).toInt());
    if (kind == ItemKind_Device && m_channelIndex.data(Role_Camera).toInt() == 1)
        return QStringLiteral("%1_0").arg(m_channelIndex.data(Role_Id).toLongLong());
    return QString();
}

void CEMapWidget::onChannelDraged(long, int, int treeModel)
{
    if (treeModel != 0 && treeModel != Model_EmapTree)
        return;
    const QString id = channelDragId();
    if (id.isEmpty())
        return;
    m_dragging = true;
    auto *mime = new MyMimeData;
    mime->setData(QStringLiteral("id"), id.toLocal8Bit());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
    m_dragging = false;
}

void CEMapWidget::onEmapAlarm(Tavrin_LogInfo record)
{
    if (m_dragging || !m_view)
        return;
    Tavrin_DeviceInfo device;
    if (CGlobalLogic::Instance()->getDeviceInfo(record.deviceID, &device) < 0)
        return;
    const QString key = QStringLiteral("%1_%2").arg(record.deviceID).arg(record.channel);
    m_view->on_emapAlarm(key, record.subLogType, record.status == 0 ? 1 : 0, device.Vendor,
                         m_showPreview->isChecked());
}

void CEMapWidget::onUpdateDeviceInfo(Tavrin_DeviceInfo device)
{
    const QString name = QString::fromLocal8Bit(device.Name, qstrnlen(device.Name, sizeof device.Name));
    const int channels = device.AnalogChannels + device.DigitalChannels;
    QStandardItem *root = mapModel()->invisibleRootItem();
    for (int row = 0; row < root->rowCount(); ++row) {
        QStandardItem *map = root->child(row);
        for (int sub = 0; sub < map->rowCount(); ++sub) {
            QStandardItem *child = map->child(sub);
            for (int n = 0; n < channels; ++n) {
                if (child->data(RoleMapId).toString() != QStringLiteral("%1_%2").arg(device.ID).arg(n))
                    continue;
                child->setText(QStringLiteral("%1:%2").arg(name).arg(n + 1));
                m_view->updateItemCaption(child->data(RoleMapId).toString(), child->text());
            }
        }
    }
}

void CEMapWidget::onDeviceRemoved(Tavrin_DeviceInfo device)
{
    m_lastClickedIndex = QModelIndex();
    const int known = device.AnalogChannels + device.DigitalChannels;
    // A device removed while offline may not know its channels any more.
    const int channels = device.LoginHandle < 1 ? qMax(known, OfflineChannelSpan) : known;
    for (int n = 0; n < channels; ++n)
        m_view->removeItemFromMaps(QStringLiteral("%1_%2").arg(device.ID).arg(n));
    openMapFile(m_mapFilePath);
}
