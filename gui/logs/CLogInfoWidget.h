#pragma once

#include "CDropWidget.h"

class CLogInfoClient;
class CLogInfoDevice;
class QTabWidget;

// The log page: the "Client" tab (the local log database) and the "Device"
// tab (the devices' own logs), whose device selector it keeps filled with
// the devices logged in now, on every show and every change of tab.
class CLogInfoWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CLogInfoWidget(QWidget *parent);

    QTabWidget *tabWidget() const { return m_tabs; }
    CLogInfoClient *clientPage() const { return m_client; }
    CLogInfoDevice *devicePage() const { return m_device; }

signals:
    // 0 just before the device selector is refilled, 1 right after.
    void updateDevicesInfo(int phase);

public slots:
    void ontabShowChanged(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refillDevices();

    QTabWidget *m_tabs = nullptr;
    CLogInfoClient *m_client = nullptr;
    CLogInfoDevice *m_device = nullptr;
};
