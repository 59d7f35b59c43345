#pragma once

// Records of the playback tables inside the core library. They never cross
// the exported interface; the exports build them from Tavrin_RecordInfo and
// Tavrin_DownloadByTimeInfo requests.

#include "TavrinTypes.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace tavrin {

// One recorded file of a playback or download by file.
// Channel and window are full ints: playback windows are numbered 256-319.
struct PlaybackFileEntry
{
    int32_t deviceId = 0;
    uint8_t isLocal = 0;                // 1 a file on this computer, 0 a device file
    uint8_t isPicture = 0;              // record type 7 or more
    int32_t tempFlag = 0;               // Tavrin_RecordInfo::TempFlag
    int32_t recordType = 0;
    int32_t channel = 0;
    int32_t window = 0;
    int64_t beginTime = 0;              // seconds since 1970
    int64_t endTime = 0;
    char fileName[108] = {};            // local path or device file name
    int32_t fileSize = 0;               // KB
    int32_t decoderKind = 0;            // DeviceVendor
};

// A playback by file (key = window number) or a download by file (key from
// the play-window manager's request counter).
struct PlaybackSessionInfo
{
    int32_t key = 0;
    int32_t deviceId = 0;
    int32_t channel = 0;
    int32_t windowNo = -1;
    uintptr_t windowHandle = 0;         // WId of the window drawn into
    int64_t startTime = 0;              // where local playback of the first file begins; 0 = start
    int32_t currentIndex = 0;           // position in files being played
    int32_t decoderKind = 0;            // DeviceVendor selecting the player for local files
    std::vector<PlaybackFileEntry> files;
    PlaybackProgressCallback callback = nullptr;
    void *userData = nullptr;
};

// A playback or download of a device time range.
struct DownloadByTimeInfo
{
    int32_t key = 0;
    int64_t beginTime = 0;              // seconds since 1970
    int64_t endTime = 0;
    int32_t deviceId = 0;
    int32_t channel = 0;
    int32_t windowNo = -1;              // -1 for a download
    uintptr_t windowHandle = 0;         // playback by time only
    PlaybackProgressCallback callback = nullptr;   // the download export's; never called
    void *userData = nullptr;
};

// The entries of one record search, kept until the host has read them.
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
