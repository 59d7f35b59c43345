#include "CMapImageItem.h"

#include "CMapFile.h"

#include <QPainter>

CMapImageItem::CMapImageItem(tinyxml2::XMLElement *element, bool editable, QGraphicsItem *parent)
    : CMapLabelItem(element, editable, parent)
{
    setCaption(QStringLiteral("%1:%2").arg(QObject::tr("Map"), CMapFile::attribute(element, "name")));
}

void CMapImageItem::drawIcon(QPainter *painter)
{
    painter->drawPixmap(iconPos(), QPixmap(QStringLiteral(":/images/map.png")));
}
