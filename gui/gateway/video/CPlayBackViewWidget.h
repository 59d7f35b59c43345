#pragma once

#include "CVideoWidget.h"

class QLabel;
class QToolButton;

// The preview cell of the alarm pop-up and the map preview: a text label, a
// hidden snapshot button and a close button on a title bar that shows while
// the pointer is over a playing cell.
class CPlayBackViewWidget : public CVideoWidget
{
    Q_OBJECT
public:
    CPlayBackViewWidget(QWidget *parent, int windowIndex, int titleStyle, int cellMode);

    void OnActive(bool active, bool second) override;
    QToolButton *closeButton() const { return m_close; }
    QToolButton *snapshotButton() const { return m_snapshot; }

public slots:
    void slot_onStopClick();
    void slot_onCaptureClick();
    void slot_resetWnd() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QToolButton *m_close;
    QToolButton *m_snapshot;
    QLabel *m_textLabel;
};
