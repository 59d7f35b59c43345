#pragma once

#include "CVideoWidget.h"

// A plain cell with an opaque title bar; no grid makes it.
class CDecoderWidget : public CVideoWidget
{
    Q_OBJECT
public:
    CDecoderWidget(QWidget *parent, int index);
};
