#pragma once

#include "CMapLabelItem.h"

// The link to a sub-map on its parent map: a label with the map icon and
// the caption "Map:<name>".
class CMapImageItem : public CMapLabelItem
{
    Q_OBJECT
public:
    CMapImageItem(tinyxml2::XMLElement *element, bool editable, QGraphicsItem *parent = nullptr);

    void drawIcon(QPainter *painter) override;
};
