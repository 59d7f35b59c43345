#pragma once

#include "CDropWidget.h"

class CBallastSetWidget;
class CDeviceTreeWidget;

// The lighting controller page: the device tree at the left and the
// controller panel at the right, bound to the device the operator clicks.
// No menu or page id of the main window creates it; a host gives it a parent.
class CBallastConfigWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CBallastConfigWidget(QWidget *parent);

    CBallastSetWidget *setWidget() const { return m_setWidget; }
    CDeviceTreeWidget *deviceTree() const { return m_tree; }

signals:
    void deviceChanged(long device, int channel);
    void updateBallastThreadStatus(bool on);

public slots:
    void onBindDeviceChannel(long device, int channel);
    void onBallastSetBtnClicked();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool isLightingRecorder(long device) const;

    CDeviceTreeWidget *m_tree;
    CBallastSetWidget *m_setWidget;
    long m_device = 0;
    int m_channel = -1;
};
