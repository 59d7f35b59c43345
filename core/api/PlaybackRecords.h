#pragma once

#include <QList>
#include <cstdint>

namespace tavrin {

// Progress of a playback session: (window number, thousandths played or -1
// when a file ended or the window stopped, current time, user data).
using PlaybackProgressCallback = void (*)(int window, int value, int64_t currentTime, void *userData);

// One recorded file of a playback or download session.
struct PlaybackFileEntry
{
    int deviceId = 0;
    uint8_t localFlag = 0;    // 1 file on this computer, 0 file on the device
    uint8_t pictureFlag = 0;  // record type 7 or more: a snapshot
    int tempFlag = 0;         // a downloaded picture gets the fixed name "Temp.jpg"
    uint8_t recordType = 0;
    uint8_t channel = 0;
    uint8_t window = 0;
    int64_t beginTime = 0;    // seconds since 1970
    int64_t endTime = 0;
    char path[108] = {};      // local path or device file name
    int fileSize = 0;
    int decoderKind = 0;      // DeviceVendor whose player decodes the file
};

// A playback by file (key = window number) or a download by file (key from
// the request counter).
struct PlaybackSessionInfo
{
    int key = 0;
    int deviceId = 0;
    int channel = 0;
    int windowNo = -1;
    uintptr_t windowHandle = 0;
    int64_t startTime = 0;    // where local playback of the first file begins; 0 = start
    int currentIndex = 0;
    int decoderKind = 0;
    QList<PlaybackFileEntry> files;
    PlaybackProgressCallback callback = nullptr;
    void *userData = nullptr;
};

// One download or playback of a device time range.
struct DownloadByTimeInfo
{
    int key = 0;
    int64_t beginTime = 0;
    int64_t endTime = 0;
    int deviceId = 0;
    int channel = 0;
    int windowNo = -1;        // -1 for a download
    uintptr_t windowHandle = 0;
    void *callback = nullptr; // kept for the export's caller; never called
    void *userData = nullptr;
};

// Result of one record search kept until the host has read it.
struct RecordQuerySlot
{
    int deviceId = 0;
    int channel = 0;
    int count = 0;
    int recordType = 0;
    int value = 0;
    QByteArray entries; // the search result buffer
};

} // namespace tavrin
