#include "QTVWallScene.h"

#include "CDecoderItem.h"
#include "CModelManager.h"
#include "DecoderProgram.h"
#include "FancyMessageBox.h"
#include "ModelDragEntries.h"
#include "SkinColor.h"

#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>

namespace {

bool isDecoder(const ModelDragEntries::Entry &entry)
{
    return entry.roles.value(Role_DeviceType).toInt() == DEVICE_KIND_DECODER;
}

long deviceIdOf(const ModelDragEntries::Entry &entry)
{
    return long(int32_t(entry.roles.value(Role_Id).toLongLong()));
}

} // namespace

QTVWallScene::QTVWallScene(QObject *parent) : QGraphicsScene(parent)
{
    setBackgroundBrush(QBrush(getSkinColor(SkinColor_TVWallSceneBack), Qt::SolidPattern));
}

QStringList QTVWallScene::mimeTypes() const
{
    return {ModelDragEntries::mimeType()};
}

void QTVWallScene::setEditStatus(bool on)
{
    m_editStatus = on;
    for (QGraphicsItem *item : items())
        if (item->type() == CDecoderItem::Type)
            static_cast<CDecoderItem *>(item)->setEditable(on);
}

void QTVWallScene::placeItem(CDecoderItem *item, long id)
{
    addItem(item);
    m_items.insert(id, item);
    connect(item, &CDecoderItem::doubleClicked, this, &QTVWallScene::doubleClicked);
    connect(item, &CDecoderItem::rightClicked, this, &QTVWallScene::rightClicked);
}

void QTVWallScene::loadProgram(DecoderProgram *program)
{
    if (!program)
        return;
    clear();
    m_program = program;
    for (DecoderWindow *window : std::as_const(program->windows)) {
        // One rectangle per decoder: removeWindow drops every window of an
        // id, and a second item would be left holding a freed window.
        if (!window || m_items.contains(window->deviceId))
            continue;
        auto *item = new CDecoderItem;
        item->attachWindow(window);
        placeItem(item, window->deviceId);
    }
}

bool QTVWallScene::removeWindow(long id)
{
    CDecoderItem *item = m_items.take(id);
    if (!item)
        return false;
    removeItem(item);
    delete item;
    if (m_program) {
        for (qsizetype i = m_program->windows.size() - 1; i >= 0; --i) {
            if (m_program->windows.at(i)->deviceId == id)
                delete m_program->windows.takeAt(i);
        }
    }
    return true;
}

void QTVWallScene::clear()
{
    // Every wall item goes, also one that a repeated id left out of the map.
    for (QGraphicsItem *item : items()) {
        if (item->type() == CDecoderItem::Type && !item->parentItem()) {
            removeItem(item);
            delete item;
        }
    }
    m_items.clear();
    m_program = nullptr;
}

void QTVWallScene::setItemColor(long id, unsigned color)
{
    if (CDecoderItem *item = m_items.value(id))
        item->setStatusColor(color);
}

void QTVWallScene::onDeviceDisconnect(long id)
{
    setItemColor(id, CDecoderItem::DisconnectedColor);
}

void QTVWallScene::onDeviceConnect(long id)
{
    setItemColor(id, CDecoderItem::ConnectedColor);
}

void QTVWallScene::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    QGraphicsScene::dragEnterEvent(event);
    if (!event->mimeData() || !event->mimeData()->hasFormat(mimeTypes().first()))
        return;
    const QList<ModelDragEntries::Entry> entries = ModelDragEntries::read(event->mimeData());
    m_decoderDrag = !entries.isEmpty() && isDecoder(entries.last());
    event->setDropAction(Qt::IgnoreAction);  // the tree keeps its item
    event->accept();
}

void QTVWallScene::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    if (m_decoderDrag)
        event->accept();
    else
        QGraphicsScene::dragMoveEvent(event);
}

void QTVWallScene::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    if (!m_editStatus) {
        FancyMessageBox::showMessage(tr("Not Edit Status!"));
        return;
    }
    if (!m_program || !event->mimeData() || !event->mimeData()->hasFormat(mimeTypes().first()))
        return;
    for (const ModelDragEntries::Entry &entry : ModelDragEntries::read(event->mimeData())) {
        if (!isDecoder(entry)) {
            event->ignore();
            QGraphicsScene::dropEvent(event);
            return;
        }
        const long id = deviceIdOf(entry);
        if (m_items.contains(id) || entry.roles.value(Role_ModelId).toInt() != Model_DecoderTree) {
            event->ignore();
            return;
        }
        const QString name = entry.roles.value(Role_Name).toString();
        auto *window = new DecoderWindow;
        window->deviceId = int(id);
        window->name = name;
        window->rect = QRect(int(event->scenePos().x()), int(event->scenePos().y()), 100, 80);
        m_program->windows.append(window);
        auto *item = new CDecoderItem(name);
        item->attachWindow(window);
        item->setEditable(true);
        placeItem(item, id);
    }
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    QGraphicsScene::dropEvent(event);
}
