#include "CGlobalLogic.h"

#include "FancyMessageBox.h"
#include "GuiLogging.h"

#include <QCoreApplication>

namespace {
constexpr int kDeviceClass = 1;
constexpr int kDeviceLogPage = 10;
constexpr int kWindowClass = 3;
constexpr int kRecordStartRefused = 5;
constexpr int kConfigClass = 4;
constexpr int kPtzAnswer = 11;
// "Function is not supported" in Bastrel's table only.
constexpr int kCodeBastrelOnly = -41;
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

// Dropped here: a device-log page without its record (no page lists it), a
// refused record start and a PTZ answer (Chronotab has neither button).
bool CGlobalLogic::mapProgramEvent(const ClientEvent &event)
{
    if (event.msgClass == kDeviceClass && event.subtype == kDeviceLogPage && !event.value4)
        return true;
    return (event.msgClass == kWindowClass && event.subtype == kRecordStartRefused)
           || (event.msgClass == kConfigClass && event.subtype == kPtzAnswer);
}

QString CGlobalLogic::getErrorString(int code)
{
    if (code == kCodeBastrelOnly)
        return QCoreApplication::translate("CGlobalLogic", "Unknow Error");
    return CGatewayBase::getErrorString(code);
}

QString CGlobalLogic::resultText(int code) const { return getErrorString(code); }

int CGlobalLogic::checkPasswordChars(const QString &text, int mode) { return checkTextCharacters(text, mode); }

void CGlobalLogic::playbackPosCallback(int window, int value, int64_t seconds, void *userData)
{
    playbackCallback(window, value, seconds, userData);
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
