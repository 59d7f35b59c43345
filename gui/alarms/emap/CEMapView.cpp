#include "CEMapView.h"

#include "CEditMapSources.h"
#include "CFileChooser.h"
#include "CMapFile.h"
#include "CMapLabelItem.h"
#include "CMapPreviewFrame.h"
#include "CThumbnail.h"
#include "EMapResources.h"
#include "FancyMessageBox.h"
#include "MyMimeData.h"

#include <QDir>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <tinyxml2.h>

namespace {
constexpr int MinZoom = 1;
constexpr int MaxZoom = 100;
enum MenuCommand { AddMapCommand = 0, PreviewCommand = 1, CloseVideoCommand = 2, CloseAllCommand = 3 };

struct PanelButton
{
    const char *name;
    QRect rect;
    const char *icon;
};
const PanelButton kPanelButtons[] = {
    {"up", QRect(20, 0, 16, 16), ":/images/up.png"},          {"left", QRect(10, 20, 16, 16), ":/images/left.png"},
    {"right", QRect(30, 20, 16, 16), ":/images/right.png"},   {"down", QRect(20, 40, 16, 16), ":/images/down.png"},
    {"larger", QRect(20, 59, 16, 16), ":/images/larger.png"}, {"smaller", QRect(20, 200, 16, 16), ":/images/smaller.png"}};
} // namespace

CEMapView::CEMapView(bool editMode, QWidget *parent) : QGraphicsView(parent), m_editMode(editMode)
{
    initEMapResources();
    setObjectName(QStringLiteral("CEMapView"));
    verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    setDragMode(QGraphicsView::ScrollHandDrag);
    setMouseTracking(true);
    setAcceptDrops(true);
    createEditButton();
    createPanel();
    m_thumbnail = new CThumbnail(this);
    connect(m_thumbnail, &CThumbnail::translateto, this, &CEMapView::translateto);
}

CEMapView::~CEMapView()
{
    onRightALLClose();
    clearMaps(false);
}

void CEMapView::createEditButton()
{
    m_editButton = new QToolButton(this);
    m_editButton->setObjectName(QStringLiteral("CommonToolButton"));
    m_editButton->setCheckable(true);
    m_editButton->setFixedSize(180, 25);
    m_editButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_editButton->setText(tr("Enter the edit mode"));
    connect(m_editButton, &QToolButton::clicked, this, &CEMapView::onEdit);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 0, 30);
    row->setAlignment(Qt::AlignBottom | Qt::AlignLeft);
    row->addWidget(m_editButton);
}

void CEMapView::createPanel()
{
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("ContralPanel"));
    m_panel->setWindowTitle(QStringLiteral("Form"));
    m_panel->setFixedSize(56, 218);
    m_panel->setStyleSheet(QStringLiteral("QToolButton{border:1px solid rgb(102, 136, 204);border-radius:4px;}"
                                          "QToolButton:pressed{border-style:inset;}"));
    m_panel->move(10, 10);
    using Handler = void (CEMapView::*)();
    const Handler handlers[] = {&CEMapView::on_moveCenterUp,    &CEMapView::on_moveCenterLeft,
                                &CEMapView::on_moveCenterRight, &CEMapView::on_moveCenterDown,
                                &CEMapView::on_zoomLarger,      &CEMapView::on_zoomSmaller};
    for (int i = 0; i < int(std::size(kPanelButtons)); ++i) {
        auto *button = new QToolButton(m_panel);
        button->setObjectName(QString::fromLatin1(kPanelButtons[i].name));
        button->setGeometry(kPanelButtons[i].rect);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(QIcon(QString::fromLatin1(kPanelButtons[i].icon)));
        connect(button, &QToolButton::clicked, this, handlers[i]);
    }
    m_slider = new QSlider(Qt::Vertical, m_panel);
    m_slider->setObjectName(QStringLiteral("slider"));
    m_slider->setGeometry(18, 72, 21, 131);
    m_slider->setFocusPolicy(Qt::NoFocus);
    m_slider->setStyleSheet(QStringLiteral(
        "QSlider::groove:vertical{width:10px;border-image:url(:/images/groove.png);margin:3px;}"
        "QSlider::handle:vertical{width:20px;height:9px;image:url(:/images/block.png);margin:0px -3px;}"));
    m_slider->setRange(MinZoom, MaxZoom);
    m_slider->setValue(DefaultZoom);
    connect(m_slider, &QSlider::valueChanged, this, &CEMapView::on_zoomChanged);
}

QString CEMapView::currentMapId() const
{
    return m_currentScene ? m_currentScene->mapId() : QString();
}

void CEMapView::connectScene(CMapScene *scene)
{
    connect(scene, qOverload<QString>(&CMapScene::itemClicked), this, qOverload<QString>(&CEMapView::itemClicked));
    connect(scene, qOverload<void *>(&CMapScene::itemClicked), this, qOverload<void *>(&CEMapView::itemClicked));
    connect(scene, qOverload<QString>(&CMapScene::itemDoubleClicked), this,
            qOverload<QString>(&CEMapView::itemDoubleClicked));
    connect(scene, qOverload<void *>(&CMapScene::itemDoubleClicked), this,
            qOverload<void *>(&CEMapView::itemDoubleClicked));
    connect(scene, qOverload<QString>(&CMapScene::itemRClicked), this, qOverload<QString>(&CEMapView::itemRClicked));
    connect(scene, qOverload<void *>(&CMapScene::itemRClicked), this, qOverload<void *>(&CEMapView::itemRClicked));
    connect(scene, &CMapScene::updateItems, m_thumbnail, &CThumbnail::updateItems);
    connect(scene, &CMapScene::itemChanged, this, &CEMapView::mapChanged);
    connect(scene, &CMapScene::itemRemove, this, &CEMapView::onSceneItemRemoved);
    connect(scene, &CMapScene::itemDeviceInfo, this, &CEMapView::onItemDeviceInfo);
    connect(scene, &CMapScene::emitMouseDoubleEvent, this, &CEMapView::onMouseDoubleEvent);
}

int CEMapView::setMapScene(tinyxml2::XMLElement *element, bool append, bool show)
{
    if (!element)
        return 0;
    if (!element->Attribute("id"))
        return -1;
    const tinyxml2::XMLElement *parent = element->Parent() ? element->Parent()->ToElement() : nullptr;
    const bool subMap = parent && QByteArray(parent->Name()) == "Map";
    const QString id = CMapFile::attribute(element, "id");
    CMapScene *scene = m_scenes.value(id);
    const bool created = !scene;
    if (created)
        scene = new CMapScene(this, m_editMode, subMap);
    scene->setMapId(id);
    // Stored before its items load: a sub-map that links back finds it.
    m_scenes.insert(id, scene);
    m_picture = scene->setBackground(CMapFile::attribute(element, "image"));
    scene->loadItems(element);
    if (show) {
        setScene(scene);
        m_currentScene = scene;
    }
    if (m_picture && !m_picture->isNull()) {
        m_centre = QPoint(m_picture->width() / 2, m_picture->height() / 2);
        centerOnPoint(m_centre);
        if (show)
            handPictureToThumbnail();
    }
    if (append && m_mapsElement)
        m_mapsElement->InsertEndChild(element);
    if (created)
        connectScene(scene);
    return 0;
}

void CEMapView::setMaps(tinyxml2::XMLElement *maps)
{
    clearMaps(false);
    m_mapsElement = maps;
    for (tinyxml2::XMLElement *map = maps ? maps->FirstChildElement("Map") : nullptr; map;
         map = map->NextSiblingElement())
        setMapScene(map, false, false);
}

void CEMapView::clearMaps(bool removeElements)
{
    while (!m_scenes.isEmpty()) {
        CMapScene *scene = m_scenes.first();
        if (removeElements)
            scene->removeMapElement();
        m_scenes.erase(m_scenes.begin());
        forgetScene(scene);
        delete scene;
    }
    m_picture = nullptr;
    m_currentScene = nullptr;
    m_thumbnail->setPixmap(nullptr);
}

void CEMapView::forgetScene(CMapScene *scene)
{
    if (scene == m_currentScene || (m_picture && m_picture == scene->background())) {
        m_currentScene = nullptr;
        m_picture = nullptr;
        m_thumbnail->setPixmap(nullptr);
        setScene(nullptr);
    }
}

void CEMapView::handPictureToThumbnail()
{
    m_thumbnail->setPixmap(m_picture);
    if (m_currentScene)
        m_thumbnail->setItemPoints(m_currentScene->items());
}

void CEMapView::showScene(CMapScene *scene, const QPoint &centre)
{
    setScene(scene);
    m_currentScene = scene;
    m_picture = scene->background();
    m_centre = centre.isNull() ? QPoint(m_picture->width() / 2, m_picture->height() / 2) : centre;
    centerOnPoint(m_centre);
    handPictureToThumbnail();
}

void CEMapView::showMap(const QString &id)
{
    CMapScene *scene = m_scenes.value(id);
    if (!scene || scene == m_currentScene)
        return;
    onRightALLClose();
    setEditMode(false);
    showScene(scene, QPoint());
}

bool CEMapView::switchMapScene(CMapScene *scene, const QPointF &centre)
{
    if (!scene)
        return false;
    showScene(scene, centre.toPoint());
    return true;
}

bool CEMapView::switchMapScene(const QString &id, const QPointF &centre)
{
    return switchMapScene(m_scenes.value(id), centre);
}

bool CEMapView::switchMapScene(tinyxml2::XMLElement *element)
{
    if (!element)
        return false;
    if (CMapScene *scene = m_scenes.value(CMapFile::attribute(element, "id"))) {
        showScene(scene, QPoint());
        // Only a loose element may go: one linked into the document is the
        // map file's own.
        if (!element->Parent())
            element->GetDocument()->DeleteNode(element);
    } else {
        setMapScene(element, true, true);
    }
    handPictureToThumbnail();
    return true;
}

void CEMapView::centerOnPoint(const QPoint &point)
{
    centerOn(point);
    m_thumbnail->translate(point.x(), point.y());
}

void CEMapView::centerOnPoint(double x, double y)
{
    centerOn(x, y);
    m_thumbnail->translate(int(x), int(y));
}

void CEMapView::translateto(const QPoint &point)
{
    m_centre = point;
    centerOnPoint(m_centre);
}

// The buttons move the picture in the arrow's direction.
void CEMapView::on_moveCenterUp()
{
    translateto(m_centre + QPoint(0, MoveStep));
}

void CEMapView::on_moveCenterDown()
{
    translateto(m_centre - QPoint(0, MoveStep));
}

void CEMapView::on_moveCenterLeft()
{
    translateto(m_centre + QPoint(MoveStep, 0));
}

void CEMapView::on_moveCenterRight()
{
    translateto(m_centre - QPoint(MoveStep, 0));
}

void CEMapView::on_zoomLarger()
{
    m_slider->setValue(int(m_zoom) + 1);
}

void CEMapView::on_zoomSmaller()
{
    m_slider->setValue(int(m_zoom) - 1);
}

double CEMapView::thumbnailScale() const
{
    return std::pow(ZoomStep, m_zoom - DefaultZoom) * m_picture->width() / viewport()->width();
}

void CEMapView::on_zoomChanged(int value)
{
    if (value == m_zoom || value < MinZoom || value > MaxZoom || !m_picture)
        return;
    const double factor = std::pow(ZoomStep, value - m_zoom);
    scale(factor, factor);
    m_zoom = value;
    m_thumbnail->scaled(thumbnailScale());
    m_thumbnail->translate(m_centre);
    emit zoomChanged(int(m_zoom));
}

void CEMapView::wheelEvent(QWheelEvent *event)
{
    const double steps = (-event->angleDelta().y() / 8.0) / 15.0;
    m_slider->setValue(int(m_zoom + steps));
    event->accept();
}

void CEMapView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    const QSize area = viewport()->size();
    if (area.width() > 0)
        m_thumbnail->setHeightRatio(double(area.height()) / area.width());
    m_thumbnail->move(area.width() - m_thumbnail->width(), area.height() - m_thumbnail->height());
    centerOn(m_centre);
    if (m_picture && !m_picture->isNull() && area.width() > 0)
        m_thumbnail->scaled(thumbnailScale());
    m_thumbnail->translate(m_centre);
}

void CEMapView::showEvent(QShowEvent *event)
{
    // Plain widget handling: the view keeps its own centre.
    QWidget::showEvent(event);
}

void CEMapView::mousePressEvent(QMouseEvent *event)
{
    m_pressPoint = event->position().toPoint();
    QGraphicsView::mousePressEvent(event);
}

void CEMapView::mouseReleaseEvent(QMouseEvent *event)
{
    QGraphicsView::mouseReleaseEvent(event);
    // A hand drag scrolled the view: the centre is what the operator sees.
    if (m_currentScene)
        m_centre = mapToScene(viewport()->rect().center()).toPoint();
    m_thumbnail->translate(m_centre);
    if (event->button() == Qt::RightButton && m_currentScene && !m_currentScene->isSubMap()) {
        m_menuPoint = event->position().toPoint();
        showContextMenu();
    }
}

QList<QAction *> CEMapView::contextActions(QObject *owner) const
{
    QList<QAction *> actions;
    if (!m_currentScene || m_currentScene->isSubMap())
        return actions;
    const auto add = [&](const QString &text, int command) {
        auto *action = new QAction(text, owner);
        action->setData(command);
        actions << action;
    };
    add(tr("Add Map"), AddMapCommand);
    if (!m_editMode) {
        add(tr("Preview"), PreviewCommand);
        add(tr("CloseVideo"), CloseVideoCommand);
    }
    return actions;
}

void CEMapView::showContextMenu()
{
    QMenu menu(this);
    menu.addActions(contextActions(&menu));
    connect(&menu, &QMenu::triggered, this, &CEMapView::onMenuTriggered);
    menu.exec(QCursor::pos());
}

void CEMapView::onMenuTriggered(QAction *action)
{
    switch (action->data().toInt()) {
    case AddMapCommand: onAddMap(); break;
    case PreviewCommand: onStartPreview(GetCurSelectDeviceChannel()); break;
    case CloseVideoCommand: onPreviewClose(0); break;
    case CloseAllCommand: onRightALLClose(); break;
    default: break;
    }
}

void CEMapView::onItemDeviceInfo(const QString &id, const QPoint &)
{
    m_selectedChannel = id;
}

void CEMapView::onMouseDoubleEvent(const QString &id, const QPoint &)
{
    if (m_editMode)
        return;
    m_selectedChannel = id;
    m_menuPoint = m_pressPoint;
    onStartPreview(id);
}

void CEMapView::writeDocument()
{
    if (m_mapsElement && !m_mapFilePath.isEmpty())
        CMapFile::save(*m_mapsElement->GetDocument(), m_mapFilePath);
}

void CEMapView::setEditMode(bool on)
{
    if (!m_currentScene) {
        m_editButton->setChecked(false);
        m_editButton->setText(tr("Enter the edit mode"));
        return;
    }
    m_editMode = on;
    m_editButton->setChecked(on);
    m_editButton->setText(on ? tr("Cancel the editor") : tr("Enter the edit mode"));
    if (!on)
        writeDocument();
    m_currentScene->setEditMode(on);
}

void CEMapView::dropEvent(QDropEvent *event)
{
    if (!m_editMode) {
        FancyMessageBox::showMessage(tr("Not edit mode are not allowed to drag and drop the device"));
        return;
    }
    const QMimeData *mime = event->mimeData();
    if (!mime || !mime->hasFormat(QStringLiteral("id")))
        return;
    const QString channelId = QString::fromLocal8Bit(mime->data(QStringLiteral("id")));
    // Only a channel id may become a Camera element; anything else another
    // program dragged here is ignored.
    if (!MyMimeData::isChannelId(channelId))
        return;
    const QPoint point = mapToScene(event->position().toPoint()).toPoint();
    for (CMapScene *scene : std::as_const(m_scenes)) {
        if (scene->findItem(channelId)) {
            FancyMessageBox::showMessage(tr("Channel has been placed!"));
            return;
        }
    }
    if (!m_mapsElement)
        return;
    tinyxml2::XMLElement *camera = m_mapsElement->GetDocument()->NewElement("Camera");
    CMapFile::setAttribute(camera, "id", channelId);
    camera->SetAttribute("type", "1");
    camera->SetAttribute("direction", "0");
    if (addMapItem(camera, point))
        emit addItem(currentMapId(), channelId, point);
    else
        m_mapsElement->GetDocument()->DeleteNode(camera);
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

bool CEMapView::addMapItem(tinyxml2::XMLElement *element, const QPoint &point)
{
    if (!element || !element->Attribute("id"))
        return false;
    const CMapScene *linked = m_scenes.value(CMapFile::attribute(element, "id"));
    if (linked && m_currentScene && linked->findItem(m_currentScene->mapId()))
        return false;
    if (!m_currentScene || !m_currentScene->addItemFromElement(element, point.x(), point.y()))
        return false;
    emit mapChanged();
    return true;
}

void CEMapView::onAddMap()
{
    const QString path = CFileChooser::openFile(this, tr("Browse"), QDir::currentPath(),
                                                QStringLiteral("*.png *.xpm *.jpg *.bmp"));
    if (path.isEmpty())
        return;
    CEditMapSources dialog(nullptr);
    connect(&dialog, &CEditMapSources::addMap, this, &CEMapView::onMapAdded);
    dialog.setPicturePath(path);
    dialog.exec();
}

void CEMapView::onMapAdded(const QString &path, const QString &name)
{
    if (m_currentScene)
        emit addMap(currentMapId(), path, name, mapToScene(m_menuPoint).toPoint());
}

void CEMapView::dropScene(const QString &id, bool removeElement)
{
    CMapScene *scene = m_scenes.take(id);
    if (!scene)
        return;
    if (removeElement)
        scene->removeMapElement();
    forgetScene(scene);
    delete scene;
}

void CEMapView::removeMap(const QString &id)
{
    CMapScene *scene = m_scenes.value(id);
    if (!scene)
        return;
    for (const QString &subMap : scene->subMapIds()) {
        if (!m_scenes.contains(subMap))
            continue;
        dropScene(subMap, true);
        emit itemRemove(subMap);
    }
    dropScene(id, true);
    emit itemRemove(id);
}

// A sub-map link removed from its parent map took the sub-map's element with
// it: its scene goes too, so nothing keeps pointing into the freed element.
void CEMapView::onSceneItemRemoved(const QString &id)
{
    CMapScene *subMap = m_scenes.value(id);
    if (subMap && subMap->isSubMap())
        dropScene(id, false);
    emit itemRemove(id);
}

void CEMapView::removeItemFromMaps(const QString &id)
{
    // Removing a sub-map link drops the sub-map's scene: look each one up anew.
    for (const QString &key : m_scenes.keys()) {
        if (CMapScene *scene = m_scenes.value(key))
            scene->removeItem(id);
    }
}

void CEMapView::updateItemCaption(const QString &id, const QString &caption)
{
    for (CMapScene *scene : std::as_const(m_scenes))
        scene->updateItem(id, caption);
}
