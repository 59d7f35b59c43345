#pragma once

#include "CMotionDetectArea.h"

// The humanoid region: one rectangle of cells. A drag makes the selection
// exactly the rectangle between the pressed and the current cell; the
// selection is drawn as one red frame over the picture, without grid lines.
class CLunetMotionDetectArea : public CMotionDetectArea
{
public:
    CLunetMotionDetectArea(QWidget *parent, int width, int height);

    // The frame: from the first selected cell (row-major), as wide as the
    // selected cells of its row and as high as those of its column.
    QRect selectionFrame() const;

protected:
    void sweep(int top, int left, int bottom, int right) override;
    void paintEvent(QPaintEvent *event) override;
};
