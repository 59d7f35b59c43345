#include "CMapScene.h"

#include "CEMapView.h"
#include "CMapFile.h"
#include "CMapImageItem.h"
#include "GuiLogging.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsSceneDragDropEvent>
#include <tinyxml2.h>

namespace {
bool isMapElement(const tinyxml2::XMLElement *element)
{
    return QByteArray(element->Name()) == "Map";
}
} // namespace

CMapScene::CMapScene(QObject *view, bool editMode, bool subMap)
    : QGraphicsScene(view), m_view(view), m_editMode(editMode), m_subMap(subMap)
{
    setObjectName(QStringLiteral("CMapScene"));
}

CMapScene::CMapScene(const QString &picturePath, QObject *view, bool editMode, bool subMap)
    : CMapScene(view, editMode, subMap)
{
    setBackground(picturePath);
}

QPixmap *CMapScene::setBackground(const QString &picturePath)
{
    return loadPicture(picturePath) ? &m_background : nullptr;
}

// The picture item goes below every item, whatever was added before it.
void CMapScene::done(const QString &picturePath)
{
    if (QGraphicsPixmapItem *picture = loadPicture(picturePath)) {
        picture->setPos(0, 0);
        picture->setZValue(-1);
    }
}

// A picture that does not load leaves the scene as it was.
QGraphicsPixmapItem *CMapScene::loadPicture(const QString &picturePath)
{
    m_background = QPixmap(picturePath);
    if (m_background.isNull()) {
        qCDebug(lcAlarms).noquote() << tr("Load picture from %1 false!").arg(picturePath);
        return nullptr;
    }
    delete m_backgroundItem;
    setSceneRect(-Margin, -Margin, m_background.width() + 2 * Margin, m_background.height() + 2 * Margin);
    m_backgroundItem = addPixmap(m_background);
    return m_backgroundItem;
}

void CMapScene::dropLabels()
{
    const MapItemTable old = m_items;
    m_items.clear();
    qDeleteAll(old);
}

CMapScene *CMapScene::loadItems(tinyxml2::XMLElement *mapElement)
{
    dropLabels();
    for (tinyxml2::XMLElement *child = mapElement ? mapElement->FirstChildElement() : nullptr; child;
         child = child->NextSiblingElement()) {
        const QString id = CMapFile::attribute(child, "id");
        if (!child->Attribute("id"))
            continue;
        CMapLabelItem *item = nullptr;
        if (isMapElement(child)) {
            item = new CMapImageItem(child, m_editMode);
            if (auto *view = qobject_cast<CEMapView *>(m_view))
                view->setMapScene(child, false, false);
        } else {
            item = new CMapLabelItem(child, m_editMode);
        }
        placeItem(item, id, CMapFile::readPos(child));
    }
    m_mapElement = mapElement;
    return this;
}

void CMapScene::placeItem(QGraphicsWidget *item, const QString &id, const QPoint &point)
{
    auto *label = static_cast<CMapLabelItem *>(item);
    label->moveTo(point);
    addItem(label);
    label->connectToScene();
    m_items.insert(id, label);
    label->setId(id);
}

bool CMapScene::addItemFromElement(tinyxml2::XMLElement *element, const QPoint &point)
{
    const QString id = CMapFile::attribute(element, "id");
    if (!element || !element->Attribute("id") || m_items.contains(id) || !m_mapElement)
        return false;
    if (QByteArray(element->Name()) == "Camera") {
        CMapFile::setAttribute(element, "pos", CMapFile::posText(point));
        placeItem(new CMapLabelItem(element, m_editMode), id, point);
        m_mapElement->InsertEndChild(element);
    }
    emit updateItems(m_items);
    return true;
}

bool CMapScene::addItemFromElement(tinyxml2::XMLElement *element, int x, int y)
{
    return addItemFromElement(element, QPoint(x, y));
}

void CMapScene::addLabel(const QString &id, const QPoint &point)
{
    auto *label = new CMapLabelItem(nullptr, m_editMode);
    label->setId(id);
    label->moveTo(point);
    addItem(label);
    label->connectToScene();
}

void CMapScene::addLabel(const QString &id, int x, int y)
{
    addLabel(id, QPoint(x, y));
}

QStringList CMapScene::subMapIds() const
{
    QStringList ids;
    for (const tinyxml2::XMLElement *child = m_mapElement ? m_mapElement->FirstChildElement("Map") : nullptr; child;
         child = child->NextSiblingElement("Map"))
        ids << CMapFile::attribute(child, "id");
    return ids;
}

QStringList CMapScene::childIds() const
{
    QStringList ids;
    for (const tinyxml2::XMLElement *child = m_mapElement ? m_mapElement->FirstChildElement() : nullptr; child;
         child = child->NextSiblingElement())
        ids << CMapFile::attribute(child, "id");
    return ids;
}

void CMapScene::setEditMode(bool editMode)
{
    m_editMode = editMode;
    for (QGraphicsWidget *item : std::as_const(m_items)) {
        if (auto *label = qobject_cast<CMapLabelItem *>(item))
            label->setEditable(editMode);
    }
}

void CMapScene::removeItem(const QString &id)
{
    QGraphicsWidget *item = m_items.value(id);
    if (!item)
        return;
    for (tinyxml2::XMLElement *child = m_mapElement ? m_mapElement->FirstChildElement() : nullptr; child;
         child = child->NextSiblingElement()) {
        if (QByteArray(child->Name()).startsWith("Map") && CMapFile::attribute(child, "id") == id
            && child->Attribute("image"))
            CMapFile::removePictureCopy(CMapFile::attribute(child, "image"));
    }
    removeItem(static_cast<QGraphicsItem *>(item));
    emit itemRemove(id);
}

void CMapScene::removeItem(QGraphicsItem *item)
{
    if (auto *label = qobject_cast<CMapLabelItem *>(item ? item->toGraphicsObject() : nullptr)) {
        label->removeElement();
        m_items.remove(label->id());
    }
    QGraphicsScene::removeItem(item);
    delete item;
    emit itemChanged();
    emit updateItems(m_items);
}

void CMapScene::updateItem(const QString &id, const QString &)
{
    if (auto *label = qobject_cast<CMapLabelItem *>(m_items.value(id)))
        label->loadFromElement();
}

void CMapScene::removeAll()
{
    while (!m_items.isEmpty())
        removeItem(static_cast<QGraphicsItem *>(m_items.first()));
}

void CMapScene::removeMapElement()
{
    if (!m_mapElement)
        return;
    CMapFile::removePictureCopy(CMapFile::attribute(m_mapElement, "image"));
    // The labels point into the element that goes now.
    dropLabels();
    if (tinyxml2::XMLNode *parent = m_mapElement->Parent())
        parent->DeleteChild(m_mapElement);
    else
        m_mapElement->GetDocument()->DeleteNode(m_mapElement);
    m_mapElement = nullptr;
}

void CMapScene::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    event->accept();
}

void CMapScene::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    event->accept();
}
