#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

// The value conventions the lighting pages share: the mode word of a
// channel, the temperature units, power and the controller clock, which the
// pages keep as an offset in seconds from the PC clock (Clock::instance()).
namespace BallastValues {

// Mode word bits as the light control dialog builds them.
constexpr int32_t kRemoteControl = 1;
constexpr int32_t kTimeControl = 2;
constexpr int32_t kTemperatureControl = 4;
constexpr int32_t kIlluminationControl = 8;
constexpr int32_t kFahrenheit = 16;

struct Mode
{
    bool abnormal = false;     // 0 or 255: the controller reports a fault
    bool remote = false;       // else time control
    bool temperature = false;  // temperature control in addition
    bool illumination = false; // illumination control in addition
    bool fahrenheit = false;   // temperatures shown in Fahrenheit
};

Mode decodeMode(int32_t mode);
// Temperature wins over illumination: the two never go together.
int32_t encodeMode(bool timeControl, bool temperature, bool illumination, bool fahrenheit);

// Rounded half up and truncated toward zero, both ways.
int toFahrenheit(int celsius);
int toCelsius(int fahrenheit);

// Power in hundredths of a percent; 0 and 255 both mean off.
bool isPowerOff(int32_t power);
int powerPercent(int32_t power);

// A control value that flashes as an alarm.
bool isControlAlarm(int32_t statusCode);

// The controller clock of a record (year counted from 2000, whole minutes).
QDateTime controllerClock(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute);
// Seconds from the PC clock to the controller clock; 0 for an unset clock.
int clockOffsetTo(const QDateTime &controllerTime);
// PC time plus the offset.
QDateTime controllerNow(int clockOffset);

// "%02d:%02d" of an hour and a minute, and of hour * 100 + minute.
QString timeOfDay(int hour, int minute);
QString timeOfDay(int32_t hundreds);

} // namespace BallastValues
