#pragma once

// Helpers of the device configuration page tests: the fixture transport and
// record builder (tools/pagerender), and the real container reached through
// the page factory.
#include "CDeviceConfigWidget.h"
#include "CFuncWidgetManager.h"
#include "FixtureConfigTransport.h"
#include "FuncWidgetType.h"

namespace DeviceConfigHarness {

// The one container of the process, made by the page factory as in the program.
inline CDeviceConfigWidget *container()
{
    return qobject_cast<CDeviceConfigWidget *>(CFuncWidgetManager::Instance()->getFuncWidget(FuncWidget_DeviceConfig));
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
