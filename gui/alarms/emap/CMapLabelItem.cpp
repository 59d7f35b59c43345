#include "CMapLabelItem.h"

#include "CGlobalLogic.h"
#include "CMapFile.h"
#include "CMapScene.h"
#include "SkinColor.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTimerEvent>
#include <tinyxml2.h>

CMapLabelItem::CMapLabelItem(tinyxml2::XMLElement *element, bool editable, QGraphicsItem *parent)
    : QGraphicsWidget(parent), m_element(element), m_metrics(std::make_unique<QFontMetrics>(font())),
      m_caption(QStringLiteral("new item")), m_editable(editable)
{
    // The label keeps its size at every zoom level; moving is our own.
    setFlags(QGraphicsItem::ItemIgnoresTransformations);
    setAcceptHoverEvents(true);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    m_stopTimer.setSingleShot(true);
    connect(&m_stopTimer, &QTimer::timeout, this, &CMapLabelItem::onTimeOut);
    CMapLabelItem::loadFromElement();
}

CMapLabelItem::~CMapLabelItem() = default;

void CMapLabelItem::loadFromElement()
{
    if (!m_element)
        return;
    const QString name = QString::fromLatin1(m_element->Name());
    if (name == QLatin1String("AlarmDev")) {
        m_kind = 0;
    } else if (name == QLatin1String("Camera")) {
        m_kind = 1;
        const QPair<int, int> channel = CMapFile::parseChannelId(elementId());
        Tavrin_DeviceInfo device;
        CGlobalLogic::Instance()->getDeviceInfo(channel.first, &device);
        m_caption = QStringLiteral("%1:%2%3")
                        .arg(QString::fromLocal8Bit(device.Name, qstrnlen(device.Name, sizeof device.Name)),
                             tr("Channel"), QString::number(channel.second + 1));
    } else if (name == QLatin1String("Device")) {
        m_kind = 1;
    }
    prepareGeometryChange();
    update();
}

QString CMapLabelItem::elementId() const
{
    return CMapFile::attribute(m_element, "id");
}

int CMapLabelItem::captionWidth() const
{
    return m_metrics->horizontalAdvance(m_caption);
}

QRectF CMapLabelItem::textRect() const
{
    return QRectF(12, -20, captionWidth(), 21);
}

QRectF CMapLabelItem::closeRect() const
{
    return m_editable ? QRectF(captionWidth() + 10, -20, 16, 16) : QRectF();
}

void CMapLabelItem::drawIcon(QPainter *painter)
{
    painter->drawPixmap(iconPos(), QPixmap(m_kind == 0 ? QStringLiteral(":/images/map_Alarm.png")
                                                       : QStringLiteral(":/images/map_camera.png")));
}

void CMapLabelItem::setEditable(bool editable)
{
    m_editable = editable;
    prepareGeometryChange();
    update();
}

void CMapLabelItem::removeElement()
{
    if (!m_element)
        return;
    if (tinyxml2::XMLNode *parent = m_element->Parent())
        parent->DeleteChild(m_element);
    else
        m_element->GetDocument()->DeleteNode(m_element);
    m_element = nullptr;
}

void CMapLabelItem::connectToScene()
{
    auto *mapScene = qobject_cast<CMapScene *>(scene());
    if (!mapScene)
        return;
    connect(this, qOverload<>(&CMapLabelItem::Clicked), mapScene, qOverload<>(&CMapScene::itemClicked));
    connect(this, qOverload<QString>(&CMapLabelItem::Clicked), mapScene, qOverload<QString>(&CMapScene::itemClicked));
    connect(this, qOverload<void *>(&CMapLabelItem::Clicked), mapScene, qOverload<void *>(&CMapScene::itemClicked));
    connect(this, qOverload<>(&CMapLabelItem::DoubleClicked), mapScene, qOverload<>(&CMapScene::itemDoubleClicked));
    connect(this, qOverload<QString>(&CMapLabelItem::DoubleClicked), mapScene,
            qOverload<QString>(&CMapScene::itemDoubleClicked));
    connect(this, qOverload<void *>(&CMapLabelItem::DoubleClicked), mapScene,
            qOverload<void *>(&CMapScene::itemDoubleClicked));
    connect(this, qOverload<>(&CMapLabelItem::RClicked), mapScene, qOverload<>(&CMapScene::itemRClicked));
    connect(this, qOverload<QString>(&CMapLabelItem::RClicked), mapScene, qOverload<QString>(&CMapScene::itemRClicked));
    connect(this, qOverload<void *>(&CMapLabelItem::RClicked), mapScene, qOverload<void *>(&CMapScene::itemRClicked));
    // The close button is pressed inside this item's own event handler, which
    // still holds the mouse grab: the scene deletes the item only after the
    // handler has returned.
    connect(this, &CMapLabelItem::itemRmoved, mapScene, qOverload<const QString &>(&CMapScene::removeItem),
            Qt::QueuedConnection);
    connect(this, &CMapLabelItem::itemMoved, mapScene, &CMapScene::itemChanged);
    connect(this, &CMapLabelItem::itemMoveDeviceInfo, mapScene, &CMapScene::itemDeviceInfo);
    connect(this, &CMapLabelItem::emitMouseDoubleEvent, mapScene, &CMapScene::emitMouseDoubleEvent);
}

QRectF CMapLabelItem::boundingRect() const
{
    return QRectF(-10, -21, captionWidth() + 40, 26);
}

QPainterPath CMapLabelItem::shape() const
{
    QPainterPath path;
    path.addEllipse(boundingRect());
    return path;
}

void CMapLabelItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const bool sunken = option->state & QStyle::State_Sunken;
    const bool hovered = option->state & QStyle::State_MouseOver;
    const QRectF plate = boundingRect().adjusted(1, 1, -4, -4);
    painter->setPen(Qt::black);
    painter->setBrush(Qt::black);
    painter->setOpacity(0.6);
    if (sunken)
        painter->translate(2, 2);
    else if (hovered)
        painter->translate(-2, -2);
    painter->drawRoundedRect(plate, 3, 3);
    painter->setOpacity(1);
    drawIcon(painter);
    painter->setPen(QColor(m_textColour));
    painter->drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
    if (m_editable && hovered)
        painter->drawPixmap(closeRect().topLeft(), QPixmap(getSkinPath() + QStringLiteral("/buttons/tab_close.png")));
}

void CMapLabelItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    update();
    QGraphicsWidget::hoverLeaveEvent(event);
}

void CMapLabelItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (closeRect().contains(event->pos().toPoint())) {
            emit itemRmoved(m_id);
            return;
        }
        m_pressed = m_editable;
        m_pressPos = pos();
        m_pressScenePos = event->scenePos();
        emit Clicked();
        emit Clicked(m_id);
        emit Clicked(static_cast<void *>(this));
    } else if (event->button() == Qt::RightButton) {
        emit RClicked();
        emit RClicked(m_id);
        emit RClicked(static_cast<void *>(this));
    }
}

void CMapLabelItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_editable && m_pressed)
        moveTo(event->scenePos() - m_pressScenePos + m_pressPos);
}

void CMapLabelItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_pressed = false;
    if (m_editable && event->button() == Qt::LeftButton) {
        if (m_element)
            CMapFile::setAttribute(m_element, "pos", CMapFile::posText(pos().toPoint()));
        emit itemMoved();
    } else if (!m_editable) {
        emit itemMoveDeviceInfo(elementId(), pos().toPoint());
    }
    update();
}

void CMapLabelItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        emit DoubleClicked();
        emit DoubleClicked(m_id);
        emit DoubleClicked(static_cast<void *>(this));
        emit emitMouseDoubleEvent(elementId(), pos().toPoint());
    }
    update();
}

void CMapLabelItem::start()
{
    if (m_blinkTimer == 0)
        m_blinkTimer = startTimer(BlinkMs);
}

void CMapLabelItem::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_blinkTimer) {
        QGraphicsWidget::timerEvent(event);
        return;
    }
    m_textColour = m_textColour == Qt::green ? Qt::red : Qt::green;
    update();
}

void CMapLabelItem::stop()
{
    m_stopTimer.start(StopDelayMs);
}

void CMapLabelItem::onTimeOut()
{
    m_stopTimer.stop();
    if (m_blinkTimer != 0) {
        killTimer(m_blinkTimer);
        m_blinkTimer = 0;
    }
    m_textColour = Qt::white;
    update();
}
