#pragma once

#include "CFramelessWidget.h"

// A region mask (cover) over a channel's picture: a rectangle the operator
// moves and resizes inside the picture's bounds (parent coordinates). The
// closable form is white with a close button that hides it (the overlay
// page's covers); the other is green and translucent (a marked area).
class CRegionalCoverageWidget : public CFramelessWidget
{
    Q_OBJECT
public:
    CRegionalCoverageWidget(QRect bounds, QWidget *parent, bool closable);
};
