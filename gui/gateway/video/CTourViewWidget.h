#pragma once

#include "CVideoWidget.h"

class QToolButton;

// The cell of the tour and alarm-link binding grids: a Close button on its
// title bar, shown only while the cell is active.
class CTourViewWidget : public CVideoWidget
{
    Q_OBJECT
public:
    CTourViewWidget(QWidget *parent, int index, int titleStyle, int cellMode);

    QToolButton *closeButton() const { return m_closeButton; }

public slots:
    void slot_onStopClick();
    void OnActive(bool active, bool second) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QToolButton *m_closeButton;
};
