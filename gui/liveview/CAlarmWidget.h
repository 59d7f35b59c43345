#pragma once

#include "CVideoWidget.h"

class QToolButton;

// A cell with a stop button on an opaque title bar; no grid makes it.
class CAlarmWidget : public CVideoWidget
{
    Q_OBJECT
public:
    CAlarmWidget(QWidget *parent, int index);

    QToolButton *stopButton() const { return m_stopButton; }

public slots:
    void slot_onStopClick();
    void slot_setBtnCheck(Btn_Type_EX type, bool on) override;
    void slot_resetWnd() override;
    void slot_wndMesInfo(WndMessage_type type, int value, QString text) override;
    virtual void activate(bool active);

private:
    QToolButton *m_stopButton;
};
