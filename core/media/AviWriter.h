#pragma once

#include "Tidewell.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tavrin {

// Writes an AVI file from the maker's frames (with their private heads) as
// they come. The 2048-byte header is reserved at the start and written when
// the file is finished; index entries are spilled every 30000 entries to a
// side file "<path>.idx" so long recordings keep little in memory.
struct AviWriter
{
    static constexpr int HeaderSize = 2048;
    static constexpr int IndexBlockEntries = 30000;
    static constexpr int IndexEntrySize = 16;
    static constexpr int InfoCapacity = 128;

    struct IndexEntry
    {
        char chunkId[4];
        uint32_t flags;
        uint32_t offset;
        uint32_t size;
    };

    // Every size and offset of the file is 32-bit: the finished file (index
    // included) must stay within sizeLimit, which defaults to 4 GiB - 1.
    static constexpr uint64_t DefaultSizeLimit = 0xFFFFFFFFull;
    static constexpr int Full = -2; // AddFrame: the frame would take the file past its limit
    // The limit of writers opened from now on (tests make it small); 0 restores the default.
    static void setDefaultSizeLimit(uint64_t limit);

    FILE *file = nullptr;
    uint64_t sizeLimit = DefaultSizeLimit;
    uint64_t fileLength = HeaderSize; // header reserve and chunks written
    uint64_t indexEntries = 0;        // spilled and buffered
    uint64_t groupBytes = 0;          // chunk bytes since the last key frame
    uint64_t largestGroup = 0;        // the largest group of pictures so far
    int frameRate = 0;
    int width = 0;
    int height = 0;
    int audioRate = 0;
    int audioBits = 0;
    bool keyFrameSeen = false;
    bool audioPresent = false;
    uint32_t videoFrames = 0;
    uint8_t keyTime[4] = {};
    std::string indexPath;
    std::vector<int16_t> pcm;
    std::vector<IndexEntry> index;
    uint32_t runningOffset = 4;
    uint8_t info[InfoCapacity] = {};
    int infoLength = 0;
};

// A new writer on path (the file is created anew), or none when memory runs out.
AviWriter *AviWriter_Open(const char *path);
// 0 when the frame was written (or kept, for info frames), -1 when nothing was
// written, AviWriter::Full when the frame would take the file past its limit.
int AviWriter_AddFrame(AviWriter *writer, const uint8_t *data, int length, const TW_Frame *frame);
// Whether a key frame of that length should start the next file: two more
// groups of pictures as large as the largest so far would not fit, so the
// split comes at a key frame before the limit forces one inside a group.
bool AviWriter_WantsSplit(const AviWriter *writer, int length);
// A writer on path that goes on from previous: it takes the stream's frame
// rate, size and key-frame state, so the next frame (of any kind) goes in.
AviWriter *AviWriter_OpenAfter(const char *path, const AviWriter *previous);
// Finishes the file: 0, or -1 when no key frame ever came (the file is left
// without header and index). The writer is gone either way.
int AviWriter_Close(AviWriter *writer);

// The time in ms that a file of this writer covers, from its header (kept
// valid while the file grows); -1 when the file has no such header.
int64_t AviWriter_DurationMs(const char *path);

} // namespace tavrin
