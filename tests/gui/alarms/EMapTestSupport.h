#pragma once

// What the e-map tests share: a map file with pictures in the user's
// folder, the labels of a scene, mouse and drop events on the view, and
// xmllint as the judge of the written map.xml.
#include "AlarmTestSupport.h"
#include "CEMapView.h"
#include "CEMapWidget.h"
#include "CMapFile.h"
#include "CMapLabelItem.h"
#include "CMapScene.h"
#include "MyMimeData.h"

#include <QDropEvent>
#include <QGraphicsView>
#include <QPainter>

namespace EMapTest {

// A floor plan of a size, with a few walls so the picture is not blank.
inline bool writePicture(const QString &path, const QSize &size, const QColor &floor = QColor(236, 232, 220))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(floor);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(70, 70, 90), 6));
    painter.drawRect(image.rect().adjusted(10, 10, -10, -10));
    painter.drawLine(size.width() / 2, 10, size.width() / 2, size.height() * 2 / 3);
    painter.drawLine(10, size.height() / 2, size.width() / 3, size.height() / 2);
    painter.end();
    return image.save(path);
}

inline QString mapsFolder()
{
    return CMapFile::mapsFolder();
}

// A map file naming pictures by their file name in the maps folder.
inline bool writeMapFile(const QString &xml)
{
    QDir().mkpath(mapsFolder());
    QString text = xml;
    text.replace(QStringLiteral("MAPS/"), mapsFolder() + QLatin1Char('/'));
    QFile file(CMapFile::mapFilePath());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) == text.toUtf8().size();
}

inline QByteArray mapFileBytes()
{
    QFile file(CMapFile::mapFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// xmllint's answer to an XPath on the written map file.
inline QString xpath(const QString &expression)
{
    return AlarmTest::runTool(QStringLiteral("xmllint"), {"--xpath", expression, CMapFile::mapFilePath()});
}

inline bool wellFormed()
{
    return !AlarmTest::runTool(QStringLiteral("xmllint"), {"--noout", CMapFile::mapFilePath()}).startsWith('<');
}

inline CMapLabelItem *label(CMapScene *scene, const QString &id)
{
    return scene ? qobject_cast<CMapLabelItem *>(scene->findItem(id)) : nullptr;
}

// Ids of the labels that are on the scene, sorted, duplicates kept.
inline QStringList labelIdsOnScene(QGraphicsScene *scene)
{
    QStringList ids;
    for (QGraphicsItem *item : scene->items()) {
        if (auto *mapLabel = qobject_cast<CMapLabelItem *>(item->toGraphicsObject()))
            ids << mapLabel->id();
    }
    ids.sort();
    return ids;
}

// The view point at the middle of a label's plate.
inline QPoint labelPoint(QGraphicsView *view, CMapLabelItem *item)
{
    return view->mapFromScene(item->pos()) + item->boundingRect().center().toPoint();
}

inline void sendMouse(QWidget *target, QEvent::Type type, const QPoint &point, Qt::MouseButton button,
                      Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(point), QPointF(target->mapToGlobal(point)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A left-button drag from one view point to another.
inline void dragOnView(QGraphicsView *view, const QPoint &from, const QPoint &to)
{
    sendMouse(view->viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(view->viewport(), QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    sendMouse(view->viewport(), QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    sendMouse(view->viewport(), QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// A drag entering the view's viewport and dropped there, as a drag from the
// channel tree ends.
inline void dropOnView(QGraphicsView *view, const QPoint &point, QMimeData *mime)
{
    QDragEnterEvent enter(point, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDropEvent drop(QPointF(point), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
}

inline MyMimeData *channelDrag(const QByteArray &id)
{
    auto *mime = new MyMimeData;
    mime->setData(QStringLiteral("id"), id);
    return mime;
}

} // namespace EMapTest
