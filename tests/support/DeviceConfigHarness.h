#pragma once

// Helpers of the device configuration page tests: the fixture transport and
// record builder (tools/pagerender), and the real container, found by the
// pages through the page navigator as in the program.
#include "CDeviceConfigWidget.h"
#include "FixtureConfigTransport.h"
#include "FuncWidgetType.h"
#include "IPageNavigator.h"

#include <QPointer>

namespace DeviceConfigHarness {

// The part of the page factory that configuration pages use: one container
// for the process, made on the first request.
class ContainerNavigator : public IPageNavigator
{
public:
    QWidget *getFuncWidget(int id) override
    {
        if (id != FuncWidget_DeviceConfig)
            return nullptr;
        if (!m_container)
            m_container = new CDeviceConfigWidget(nullptr);
        return m_container;
    }
    bool hasPower(int) const override { return true; }
    void release() { delete m_container; }

private:
    QPointer<CDeviceConfigWidget> m_container;
};

inline ContainerNavigator &navigator()
{
    static ContainerNavigator instance;
    return instance;
}

// The one container of the process; its pages reach it through the navigator.
inline CDeviceConfigWidget *container()
{
    IPageNavigator::install(&navigator());
    return qobject_cast<CDeviceConfigWidget *>(navigator().getFuncWidget(FuncWidget_DeviceConfig));
}

// Deletes the container and takes the navigator away.
inline void releaseContainer()
{
    navigator().release();
    IPageNavigator::install(nullptr);
}

// A device record of the maker's family.
inline Tavrin_DeviceInfo deviceRecord(int id, int type, int analog, int digital = 0, int alarmIn = 0, int alarmOut = 0,
                                      int vendor = DEVICE_VENDOR_MAKER)
{
    Tavrin_DeviceInfo record;
    record.ID = id;
    record.DeviceType = type;
    record.AnalogChannels = analog;
    record.DigitalChannels = digital;
    record.AlarmIn = alarmIn;
    record.AlarmOut = alarmOut;
    record.Vendor = vendor;
    record.LoginHandle = 1;
    return record;
}

} // namespace DeviceConfigHarness
