#pragma once

#include <QGraphicsScene>
#include <QMap>
#include <QPixmap>

class QGraphicsPixmapItem;
class QGraphicsWidget;
namespace tinyxml2 {
class XMLElement;
}

using MapItemTable = QMap<QString, QGraphicsWidget *>;

// The scene of one map: its picture as background (scene rectangle: the
// picture and 500 pixels around it) and one label per element placed on the
// map. It edits its own Map element of the page's document in place.
class CMapScene : public QGraphicsScene
{
    Q_OBJECT
public:
    static constexpr int Margin = 500;

    CMapScene(QObject *view, bool editMode, bool subMap);
    CMapScene(const QString &picturePath, QObject *view, bool editMode, bool subMap);

    QPixmap *setBackground(const QString &picturePath);
    QPixmap *background() { return &m_background; }
    // Builds the labels of the map's child elements; labels of an earlier
    // load are taken off first, so a reload never doubles them.
    CMapScene *loadItems(tinyxml2::XMLElement *mapElement);
    bool addItemFromElement(tinyxml2::XMLElement *element, const QPoint &point);
    bool addItemFromElement(tinyxml2::XMLElement *element, int x, int y);
    // A label for an id alone, without an element: placed, shown and hooked
    // to the scene, but neither indexed (findItem does not know it) nor
    // written to the map file.
    void addLabel(const QString &id, const QPoint &point);
    void addLabel(const QString &id, int x, int y);
    MapItemTable items() const { return m_items; }
    QGraphicsWidget *findItem(const QString &id) const { return m_items.value(id); }
    bool hasItem(const QString &id) const { return m_items.contains(id); }
    QStringList subMapIds() const;
    QStringList childIds() const;
    void setEditMode(bool editMode);
    bool editMode() const { return m_editMode; }
    bool isSubMap() const { return m_subMap; }
    tinyxml2::XMLElement *mapElement() const { return m_mapElement; }
    // The whole map leaves the document; its picture copy is deleted.
    void removeMapElement();

    QString mapId() const { return m_mapId; }
    void setMapId(const QString &id) { m_mapId = id; }
    int alarmCounter() const { return m_alarmCounter; }
    void setAlarmCounter(int count) { m_alarmCounter = count; }

public slots:
    void removeItem(const QString &id);
    void removeItem(QGraphicsItem *item);
    void updateItem(const QString &id, const QString &caption);
    void removeAll();
    void done(const QString &picturePath);

signals:
    void itemClicked();
    void itemRClicked();
    void itemDoubleClicked();
    void itemClicked(QString id);
    void itemRClicked(QString id);
    void itemDoubleClicked(QString id);
    void itemClicked(void *item);
    void itemRClicked(void *item);
    void itemDoubleClicked(void *item);
    void itemChanged();
    void updateItems(const MapItemTable &items);
    void itemRemove(QString id);
    void itemDeviceInfo(QString id, QPoint position);
    void emitMouseDoubleEvent(QString id, QPoint position);

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;

private:
    void placeItem(QGraphicsWidget *item, const QString &id, const QPoint &point);
    void dropLabels();
    // Loads the background and puts it on the scene as a new picture item;
    // null when the file gives no picture.
    QGraphicsPixmapItem *loadPicture(const QString &picturePath);

    QPixmap m_background;
    QGraphicsPixmapItem *m_backgroundItem = nullptr;
    tinyxml2::XMLElement *m_mapElement = nullptr;
    MapItemTable m_items;
    QObject *m_view;
    bool m_editMode;
    bool m_subMap;
    QString m_mapId;
    int m_alarmCounter = 0;
};
