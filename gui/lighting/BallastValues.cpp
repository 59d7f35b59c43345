#include "BallastValues.h"

#include "Clock.h"

namespace BallastValues {

Mode decodeMode(int32_t mode)
{
    Mode decoded;
    decoded.abnormal = mode == 0 || mode == 255;
    decoded.remote = (mode & kRemoteControl) != 0;
    const int32_t k = mode > kFahrenheit ? mode - kFahrenheit : mode;
    decoded.illumination = k >= kIlluminationControl;
    decoded.temperature = k >= kTemperatureControl && k < kIlluminationControl;
    decoded.fahrenheit = mode > kFahrenheit;
    return decoded;
}

int32_t encodeMode(bool timeControl, bool temperature, bool illumination, bool fahrenheit)
{
    int32_t mode = timeControl ? kTimeControl : kRemoteControl;
    if (temperature)
        mode += kTemperatureControl;
    else if (illumination)
        mode += kIlluminationControl;
    if (fahrenheit)
        mode += kFahrenheit;
    return mode;
}

int toFahrenheit(int celsius) { return static_cast<int>(celsius * 1.8 + 32 + 0.5); }

int toCelsius(int fahrenheit) { return static_cast<int>((fahrenheit - 32) / 1.8 + 0.5); }

bool isPowerOff(int32_t power) { return power == 0 || power == 255; }

int powerPercent(int32_t power) { return power / 100; }

bool isControlAlarm(int32_t statusCode) { return statusCode == 224 || statusCode == 225; }

QDateTime controllerClock(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute)
{
    return QDateTime(QDate(year + 2000, month, day), QTime(hour, minute));
}

int clockOffsetTo(const QDateTime &controllerTime)
{
    if (!controllerTime.isValid())
        return 0;
    return static_cast<int>(Clock::instance().now().secsTo(controllerTime));
}

QDateTime controllerNow(int clockOffset) { return Clock::instance().now().addSecs(clockOffset); }

QString timeOfDay(int hour, int minute)
{
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

QString timeOfDay(int32_t hundreds) { return timeOfDay(hundreds / 100, hundreds % 100); }

} // namespace BallastValues
