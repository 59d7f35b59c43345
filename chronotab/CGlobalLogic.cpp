#include "CGlobalLogic.h"

#include "FancyMessageBox.h"
#include "GuiLogging.h"

namespace {
constexpr int kDeviceClass = 1;
constexpr int kDeviceLogPage = 10;
} // namespace

CGlobalLogic *CGlobalLogic::s_instance = nullptr;

CGlobalLogic *CGlobalLogic::Instance()
{
    if (!s_instance)
        s_instance = new CGlobalLogic();
    return s_instance;
}

void CGlobalLogic::UnInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

CGlobalLogic::CGlobalLogic()
{
    connect(this, &CGatewayBase::message, this, [](const QString &text) { FancyMessageBox::postMessage(text); });
    startLibrary(TAVRIN_CLIENT_CHRONOTAB);
}

CGlobalLogic::~CGlobalLogic() { stopLibrary(); }

// A device-log page without its record says nothing here: no page lists it.
bool CGlobalLogic::mapProgramEvent(const ClientEvent &event)
{
    return event.msgClass == kDeviceClass && event.subtype == kDeviceLogPage && !event.value4;
}

// The status is the device's own alarm state, which says "begins" with 0 for
// every kind but an alarm input, whose start is 1 (alarmStateBegins): read
// the other way round, recording would start at the alarm's end and stop at
// its beginning. Every alarm kind takes this path: the library decides what
// it records.
void CGlobalLogic::onAlarmInfo(Tavrin_LogInfo record)
{
    Tavrin_DeviceInfo device;
    getDeviceInfo(record.deviceID, &device);
    qCDebug(lcChronotab).noquote() << "Chronotab CGlobalLogic::onAlarmInfo " << record.deviceID << device.Address
                                   << record.channel << record.subLogType << record.status;
    if (alarmStateBegins(record.subLogType, record.status))
        startAlarmRecord(record.deviceID, record.channel, record.subLogType);
    else
        stopAlarmRecord(record.deviceID, record.channel, record.subLogType);
}
