#pragma once

#include "CDropWidget.h"
#include "TavrinTypes.h"

#include <QPersistentModelIndex>
#include <QPoint>
#include <memory>

class CDeviceTreeView;
class CEMapView;
class QAction;
class QCheckBox;
class QStandardItem;
class QTabWidget;
namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

// The electronic map page: the "Maps" tree and the "All Channels" device
// tree on the left, the map view on the right. It owns the operator's
// map.xml (in the user's folder) and its picture copies in maps/, keeps the
// tree, the view's scenes and the file in step, and turns device alarms,
// renamed and removed devices into map updates.
class CEMapWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CEMapWidget(QWidget *parent);
    ~CEMapWidget() override;

    void openMapFile(const QString &path);
    QString mapFilePath() const { return m_mapFilePath; }
    CEMapView *view() const { return m_view; }
    CDeviceTreeView *mapTree() const { return m_mapTree; }
    CDeviceTreeView *channelTree() const { return m_channelTree; }
    QCheckBox *showPreviewBox() const { return m_showPreview; }
    tinyxml2::XMLDocument *document() const { return m_document.get(); }
    // The drag id "<device>_<channel>" of the channel item last clicked;
    // empty for items that are no channel.
    QString channelDragId() const;

signals:
    void sig_emapAlarm(long device, int channel, int type, int state);
    void sig_mapAlarmPreSet(bool on, int value);

public slots:
    void onViewItemLClicked(const QModelIndex &index);
    void onViewItemRClicked(const QModelIndex &index);
    void onTriggerTreeBackContex();
    void onViewItemDoubleClicked(const QString &id);
    void onUpdateMap(const QString &path) { openMapFile(path); }
    void onItemRemove(const QString &id);
    void onRemove();
    void onAddMap();
    void onMapAdded(const QString &picturePath, const QString &name);
    void onMapAdded(const QString &parentId, const QString &picturePath, const QString &name, const QPoint &point);
    void onItemAdded(const QString &mapId, const QString &channelId, const QPoint &point);
    void onChannelItemLClicked(const QModelIndex &index) { m_channelIndex = index; }
    void onChannelDraged(long device, int channel, int treeModel);
    void onMapChanged();
    void onEmapAlarm(Tavrin_LogInfo record);
    void onUpdateDeviceInfo(Tavrin_DeviceInfo device);
    void onDeviceRemoved(Tavrin_DeviceInfo device);

private:
    void createWidgets();
    void createActions();
    void connectSignals();
    void clearMapData();
    void fillMapTree();
    void addMapChildren(tinyxml2::XMLElement *element, QStandardItem *parent);
    QStandardItem *mapTreeItem(const QString &id) const;
    bool refuseNewMap(const QString &name, const QString &copyPath) const;
    tinyxml2::XMLElement *newMapElement(const QString &picturePath, const QString &name, const QPoint &point,
                                        const QString &copyPath);
    tinyxml2::XMLElement *topLevelMap(const QString &id) const;
    void appendMapTreeItem(const QString &parentId, const QString &id, const QString &name);
    bool saveDocument();

    QTabWidget *m_tabs = nullptr;
    QCheckBox *m_showPreview = nullptr;
    CEMapView *m_view = nullptr;
    QAction *m_addMapAction = nullptr;
    QAction *m_removeAction = nullptr;
    // Persistent: both trees are refilled (map file reloaded, devices
    // changed) while the page keeps what the operator clicked last.
    QPersistentModelIndex m_lastClickedIndex;
    QPersistentModelIndex m_channelIndex;
    CDeviceTreeView *m_mapTree = nullptr;
    CDeviceTreeView *m_channelTree = nullptr;
    bool m_dragging = false;
    std::unique_ptr<tinyxml2::XMLDocument> m_document;
    tinyxml2::XMLElement *m_mapsElement = nullptr;
    QString m_mapFilePath;
};
