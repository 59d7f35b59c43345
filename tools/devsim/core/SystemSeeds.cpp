#include "SystemSeeds.h"

#include "SeedFields.h"
#include "SetwrightRecordIds.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <iterator>

namespace devsim {

namespace {

using namespace SeedFields;

// A count and a list of names in slots of a fixed width.
void putNames(std::string *bytes, size_t countOffset, size_t namesOffset, size_t width,
              std::initializer_list<const char *> names)
{
    putInt(bytes, countOffset, int32_t(names.size()));
    size_t slot = namesOffset;
    for (const char *name : names) {
        putText(bytes, slot, width, name);
        slot += width;
    }
}

// Line settings as both serial records hold them: data bits, stop bits,
// parity, baud rate.
void putLine(std::string *bytes, size_t offset)
{
    putInt(bytes, offset, 8);
    putInt(bytes, offset + 4, 1);
    putInt(bytes, offset + 8, 0);
    putInt(bytes, offset + 12, 9600);
}

constexpr int Channels = 64;

// UART_CONFIG_INFO: the current function, the line, and the device's list.
void seedUart(std::string *bytes)
{
    putText(bytes, 0, 32, "GPS");
    putLine(bytes, 36);
    putNames(bytes, 104, 108, 32, {"None", "GPS", "General", "Transparent"});
}

// PTZ_CONFIG_INFO: every channel's PTZ and RS485 entries (60 bytes: name,
// address, line from 44), then each port's list of protocols.
void seedPtz(std::string *bytes)
{
    constexpr size_t PtzEntries = 3084, Rs485Entries = 10128, EntrySize = 60;
    for (size_t channel = 0; channel < Channels; ++channel)
        for (size_t entries : {PtzEntries, Rs485Entries}) {
            const size_t entry = entries + EntrySize * channel;
            putText(bytes, entry, 32, "PELCOD");
            putInt(bytes, entry + 32, int32_t(channel + 1));
            putLine(bytes, entry + 44);
        }
    putNames(bytes, 6924, 6928, 32, {"NONE", "PELCOD", "PELCOP"});
    putNames(bytes, 13968, 13972, 32, {"NONE", "PELCOD", "PELCOP", "SAMSUNG"});
}

// The clock of the device: the time the simulator started, so that a
// record read twice without a save is the same record.
std::tm deviceClock()
{
    static const std::time_t started = std::time(nullptr);
    std::tm local = {};
    localtime_r(&started, &local);
    return local;
}

// GENERAL_CONFIG_INFO: time zone offered (UTC+08:00), the languages (one the
// client does not know), three video standards, the clock and a daylight
// saving rule from the last Sunday of March to the last of October.
void seedGeneral(std::string *bytes)
{
    (*bytes)[0] = 1;
    putInt(bytes, 220, -480);
    putNames(bytes, 228, 232, 64, {"English", "SimpChinese", "Esperanto", "French"});
    putNames(bytes, 8424, 8428, 64, {"PAL", "NTSC", "SECAM"});
    const std::tm now = deviceClock();
    const int32_t year = now.tm_year + 1900;
    const int32_t clock[] = {year, now.tm_mon + 1, now.tm_mday, 0, now.tm_hour, now.tm_min, now.tm_sec};
    for (size_t i = 0; i < std::size(clock); ++i)
        putInt(bytes, 8620 + 4 * i, clock[i]);
    putInt(bytes, 8656, 1);  // overwrite when the disk is full
    putInt(bytes, 8732, 10); // standby minutes
    putInt(bytes, 8748, 1);  // date separator "-"
    const int32_t dst[] = {year, 3, 5, 0, 2, 0, year, 10, 5, 0, 3, 0};
    for (size_t i = 0; i < std::size(dst); ++i)
        putInt(bytes, 8764 + 4 * i, dst[i]);
}

// CAMERA_PARAM_INFO: clear fog, smart alert and soft light offered (and the
// fisheye of a fisheye camera), the manual shutter times as the sensor lists
// them (unsorted), and every channel's entries with working values.
void seedCamera(const CConfigStore::Seed &seed, std::string *bytes)
{
    for (size_t offered : {2, 5, 6})
        (*bytes)[offered] = 1;
    (*bytes)[4] = seed.fisheye ? 1 : 0;
    constexpr size_t EntriesA = 8, EntryASize = 264, EntriesB = 16904, EntryBSize = 84;
    for (size_t channel = 0; channel < Channels; ++channel) {
        const size_t a = EntriesA + EntryASize * channel;
        putInt(bytes, a, 50);      // wide dynamic range level
        putInt(bytes, a + 48, 3);  // soft-light level
        const size_t b = EntriesB + EntryBSize * channel;
        putInt(bytes, b + 8, 50);     // AE reference
        putInt(bytes, b + 24, 100);   // automatic exposure from 0.1 ms
        putInt(bytes, b + 28, 40000); // to 40 ms
        putInt(bytes, b + 32, 50);    // AGC level
        putInt(bytes, b + 36, 1);     // AGC on
        putInt(bytes, b + 56, 1);     // IR cut switched automatically
        putInt(bytes, b + 60, 20);    // day/night threshold
        putInt(bytes, b + 64, 5);     // AE sensitivity
        putInt(bytes, b + 68, 3);     // day noise reduction
        putInt(bytes, b + 72, 3);     // night noise reduction
        putInt(bytes, 22456 + 12 * channel + 4, 50); // clear-fog level
    }
    const int32_t shutterTimes[] = {20000, 40000, 10000, 1000, 5000, 2000};
    putInt(bytes, 22280, int32_t(std::size(shutterTimes)));
    for (size_t i = 0; i < std::size(shutterTimes); ++i)
        putInt(bytes, 22284 + 4 * i, shutterTimes[i]);
}

// SYSTEM_VIRSION_INFO (the version text at 0 is the store's): channel and
// alarm counts, a run time of 25 hours, the build time and a connected NAT.
void seedVersion(const CConfigStore::Seed &seed, std::string *bytes)
{
    const int32_t digital = std::max(seed.digitalChannels, 0);
    putInt(bytes, 64, std::max(seed.channels - digital, 0));
    putInt(bytes, 68, digital);
    putInt(bytes, 76, seed.alarmInputs);
    putInt(bytes, 80, seed.alarmOutputs);
    putInt(bytes, 84, 25 * 60);
    const int32_t built[] = {2026, 11, 20, 0, 9, 30, 15};
    for (size_t i = 0; i < std::size(built); ++i)
        putInt(bytes, 92 + 4 * i, built[i]);
    putInt(bytes, 124, 3);
    putText(bytes, 128, 256, "relay-1");
}

} // namespace

void seedSystemRecord(int record, const CConfigStore::Seed &seed, std::string *bytes)
{
    switch (record) {
    case SW_UART_CONFIG_INFO: seedUart(bytes); break;
    case SW_PTZ_CONFIG_INFO: seedPtz(bytes); break;
    case SW_GENERAL_CONFIG_INFO: seedGeneral(bytes); break;
    case SW_CAMERA_PARAM_INFO: seedCamera(seed, bytes); break;
    case SW_SYSTEM_VIRSION_INFO: seedVersion(seed, bytes); break;
    default: break;
    }
}

} // namespace devsim
