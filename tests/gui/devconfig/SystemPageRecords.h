#pragma once

// Fixture records of the serial port, PTZ, camera and system pages: random
// bytes everywhere, with the fields a page reads set to random values its
// controls can show, so that a round trip shows every byte the page should
// send back as it came.
#include "FixtureConfigTransport.h"
#include "RecordField.h"

#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <tuple>

namespace SystemPageRecords {

inline QByteArray randomBytes(QRandomGenerator &random, int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(random.bounded(256));
    return bytes;
}

inline QByteArray randomName(QRandomGenerator &random, int maxLength)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
    const int length = 1 + random.bounded(maxLength);
    QByteArray name;
    for (int i = 0; i < length; ++i)
        name += letters[random.bounded(int(sizeof letters) - 1)];
    return name;
}

inline int pick(QRandomGenerator &random, std::initializer_list<int> values)
{
    return *(values.begin() + random.bounded(int(values.size())));
}

// A count and that many names in 32-byte slots; returns the names.
inline QList<QByteArray> putNames(QRandomGenerator &random, QByteArray &record, int countOffset, int namesOffset,
                                  int count)
{
    QList<QByteArray> names;
    RecordField::setInt32At(record, countOffset, count);
    for (int i = 0; i < count; ++i) {
        names << randomName(random, 31);
        RecordField::setTextAt(record, namesOffset + 32 * i, 32, names.last());
    }
    return names;
}

// Data bits, stop bits, parity, baud rate from offset.
inline void putLine(QRandomGenerator &random, QByteArray &record, int offset)
{
    RecordField::setInt32At(record, offset, 5 + random.bounded(4));
    RecordField::setInt32At(record, offset + 4, 1 + random.bounded(2));
    RecordField::setInt32At(record, offset + 8, random.bounded(5));
    RecordField::setInt32At(record, offset + 12, pick(random, {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200}));
}

inline QByteArray ptzRecord(QRandomGenerator &random, int channel)
{
    QByteArray record = randomBytes(random, 17172);
    for (const auto &[entries, count, names] : {std::tuple{3084, 6924, 6928}, std::tuple{10128, 13968, 13972}}) {
        const QList<QByteArray> offered = putNames(random, record, count, names, 1 + random.bounded(100));
        if (channel < 0 || channel >= 64)
            continue;
        const int entry = entries + 60 * channel;
        RecordField::setTextAt(record, entry, 32, offered[random.bounded(offered.size())]);
        RecordField::setInt32At(record, entry + 32, random.bounded(256));
        putLine(random, record, entry + 44);
    }
    return record;
}

// The camera header's offers; abilities 172 and 190 are the bound device's.
struct CameraOffers
{
    bool clearFog = true;
    bool fisheye = true;
    bool smartAlert = true;
    bool softLight = true;
    bool noRedFace = true;
    bool plateDetect = true; // ability 176
    int mount = 0;
};

inline QByteArray cameraRecord(QRandomGenerator &random, int channel, const CameraOffers &offers, bool softLightSaved)
{
    QByteArray record = randomBytes(random, 90872);
    RecordField::setByteAt(record, 2, offers.clearFog);
    RecordField::setByteAt(record, 4, offers.fisheye);
    RecordField::setByteAt(record, 5, offers.smartAlert);
    RecordField::setByteAt(record, 6, offers.softLight);
    RecordField::setByteAt(record, 22426, offers.noRedFace);
    const int shutters = random.bounded(36);
    RecordField::setInt32At(record, 22280, shutters);
    for (int i = 0; i < shutters; ++i)
        RecordField::setInt32At(record, 22284 + 4 * i, 1 + random.bounded(1000000));
    RecordField::setInt32At(record, 23224, offers.mount);
    if (offers.mount == 0)
        RecordField::setInt32At(record, 23228, pick(random, {0, 1, 6, 10}));
    if (offers.mount == 2)
        RecordField::setInt32At(record, 23228, 3);
    if (channel < 0 || channel >= 64)
        return record;
    const int a = 8 + 264 * channel;
    RecordField::setInt32At(record, a + 4, random.bounded(2));
    RecordField::setInt32At(record, a + 8, random.bounded(3));
    RecordField::setInt32At(record, a + 32, random.bounded(4));
    RecordField::setInt32At(record, a + 40, random.bounded(2));
    // Loaded only with the soft-light offer: without it the slider's value
    // is written, whatever the record held.
    if (softLightSaved)
        RecordField::setInt32At(record, a + 48, random.bounded(6));
    const int b = 16904 + 84 * channel;
    QList<int> dayNight{0, 1, 2};
    if (offers.smartAlert)
        dayNight << 3;
    if (offers.softLight)
        dayNight << 4 << 5;
    if (offers.plateDetect)
        dayNight << 6;
    const int lower = 100 + random.bounded(79901);
    const int values[21] = {random.bounded(3),     dayNight[random.bounded(dayNight.size())],
                            int(random.generate()), random.bounded(2),
                            random.bounded(2),     random.bounded(shutters + 1),
                            lower,                 lower + random.bounded(80001 - lower),
                            int(random.generate()), random.bounded(2),
                            random.bounded(2),     random.bounded(2),
                            random.bounded(2),     2 * random.bounded(4),
                            random.bounded(2),     10 + random.bounded(41),
                            1 + random.bounded(10), random.bounded(6),
                            random.bounded(6),     random.bounded(2),
                            RecordField::int32At(record, b + 80)};
    for (int i = 0; i < 21; ++i)
        RecordField::setInt32At(record, b + 4 * i, values[i]);
    RecordField::setByteAt(record, 22456 + 12 * channel, random.bounded(2));
    return record;
}

// The record as the camera page sends it back unchanged: the shutter list
// sorted largest first, and the bound channel's smart-alert byte following
// its day/night mode.
inline QByteArray cameraSentBack(QByteArray record, int channel)
{
    const int count = std::clamp(RecordField::int32At(record, 22280), 0, 35);
    QList<quint32> times;
    for (int i = 0; i < count; ++i)
        times << quint32(RecordField::int32At(record, 22284 + 4 * i));
    std::sort(times.begin(), times.end(), std::greater<quint32>());
    for (int i = 0; i < count; ++i)
        RecordField::setInt32At(record, 22284 + 4 * i, qint32(times[i]));
    if (channel >= 0 && channel < 64)
        RecordField::setByteAt(record, 23288 + 1056 * channel,
                               RecordField::int32At(record, 16904 + 84 * channel + 4) == 3 ? 1 : 0);
    return record;
}

inline const QStringList &languageTable()
{
    static const QStringList table = {
        "English",   "SimpChinese", "TradChinese", "Italian",   "Spanish",  "Japanese", "Russian",    "French",
        "German",    "Portugal",    "Turkey",      "Poland",    "Romanian", "Hungarian", "Finnish",   "Estonian",
        "Korean",    "Farsi",       "Dansk",       "Thai",      "Greek",    "Vietnamese", "Ukrainian", "Brazilian",
        "Hebrew",    "Indonesian",  "Arabic",      "Swedish",   "Czech",    "Bulgarian", "Slovakia",  "Dutch"};
    return table;
}

inline const QList<int> &timeZoneMinutes()
{
    static const QList<int> minutes = {720,  660,  600,  540,  480,  420,  360,  300,  240,  210,  180,
                                       120,  60,   0,    -60,  -120, -180, -210, -240, -270, -300, -330,
                                       -345, -360, -390, -420, -480, -540, -570, -600, -660, -720, -780};
    return minutes;
}

inline QByteArray generalRecord(QRandomGenerator &random)
{
    QByteArray record = randomBytes(random, 8812);
    RecordField::setInt32At(record, 220, timeZoneMinutes()[random.bounded(33)]);
    const int languages = 1 + random.bounded(128);
    RecordField::setInt32At(record, 228, languages);
    QList<int> offered;
    for (int i = 0; i < languages; ++i) {
        const bool known = random.bounded(4) != 0;
        const int index = random.bounded(32);
        if (known)
            offered << index;
        RecordField::setTextAt(record, 232 + 64 * i, 64,
                               known ? languageTable()[index].toLatin1() : "X" + randomName(random, 20));
    }
    if (offered.isEmpty()) {
        RecordField::setTextAt(record, 232, 64, "English");
        offered << 0;
    }
    const int standards = 1 + random.bounded(3);
    RecordField::setInt32At(record, 8424, standards);
    for (int i = 0; i < standards; ++i)
        RecordField::setTextAt(record, 8428 + 64 * i, 64, randomName(random, 40));
    const int clock[] = {2000 + random.bounded(38), 1 + random.bounded(12), 1 + random.bounded(28), 0,
                         random.bounded(24),        random.bounded(60),     random.bounded(60)};
    for (int i = 0; i < 7; ++i)
        if (i != 3)
            RecordField::setInt32At(record, 8620 + 4 * i, clock[i]);
    RecordField::setInt32At(record, 8656, random.bounded(2));
    RecordField::setInt32At(record, 8732, random.bounded(61));
    RecordField::setInt32At(record, 8736, random.bounded(standards));
    RecordField::setInt32At(record, 8740, offered[random.bounded(offered.size())]);
    RecordField::setInt32At(record, 8744, random.bounded(3));
    RecordField::setInt32At(record, 8748, random.bounded(3));
    RecordField::setInt32At(record, 8752, random.bounded(2));
    RecordField::setInt32At(record, 8756, random.bounded(2));
    return record;
}

inline QByteArray uartRecord(QRandomGenerator &random)
{
    QByteArray record = randomBytes(random, 3308);
    const QList<QByteArray> names = putNames(random, record, 104, 108, 1 + random.bounded(100));
    RecordField::setTextAt(record, 0, 32, names[random.bounded(names.size())]);
    putLine(random, record, 36);
    return record;
}

} // namespace SystemPageRecords
