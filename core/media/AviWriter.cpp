#include "AviWriter.h"

#include "AlawToPcm.h"

#include <QtGlobal>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace tavrin {

namespace {

std::atomic<uint64_t> g_defaultSizeLimit{AviWriter::DefaultSizeLimit};
// Bytes after the chunks: the "idx1" head, the 16 zero bytes and a pad byte.
constexpr uint64_t IndexOverhead = 8 + 16 + 1;
constexpr uint64_t GroupsKeptFree = 2;

constexpr uint32_t KeyFrameFlag = 0x10;
constexpr int KeyHeadSize = 16;
constexpr int ShortHeadSize = 8;
constexpr size_t CopyBlockSize = 51200;

class HeaderBuilder
{
public:
    explicit HeaderBuilder(uint8_t *out)
        : m_out(out)
    {
    }
    void fourcc(const char *id) { put(id, 4); }
    void u32(uint32_t v)
    {
        const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        put(b, 4);
    }
    void u16(uint16_t v)
    {
        const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
        put(b, 2);
    }
    void zeros(size_t n)
    {
        std::memset(m_out + m_pos, 0, n);
        m_pos += n;
    }
    size_t position() const { return m_pos; }

private:
    void put(const void *p, size_t n)
    {
        std::memcpy(m_out + m_pos, p, n);
        m_pos += n;
    }
    uint8_t *m_out;
    size_t m_pos = 0;
};

uint32_t readBE32(const uint8_t *p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

bool writeAll(FILE *f, const void *p, size_t n)
{
    return n == 0 || fwrite(p, 1, n, f) == n;
}

bool writeChunkHead(FILE *f, const char *id, uint32_t size)
{
    const uint8_t b[4] = {uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16), uint8_t(size >> 24)};
    return writeAll(f, id, 4) && writeAll(f, b, 4);
}

bool spillIndex(AviWriter *w)
{
    FILE *side = fopen(w->indexPath.c_str(), "ab");
    if (!side)
        return false;
    bool ok = true;
    for (const auto &e : w->index) {
        uint8_t raw[AviWriter::IndexEntrySize];
        HeaderBuilder entry(raw);
        entry.fourcc(e.chunkId);
        entry.u32(e.flags);
        entry.u32(e.offset);
        entry.u32(e.size);
        ok = ok && writeAll(side, raw, sizeof raw);
    }
    ok = (fclose(side) == 0) && ok;
    // Entries that could not be spilled stay in memory rather than being lost.
    if (ok)
        w->index.clear();
    return ok;
}

// The finished file's size when one more chunk of that size is added.
uint64_t sizeWith(const AviWriter *w, uint64_t chunkSize)
{
    return w->fileLength + 8 + chunkSize + AviWriter::IndexEntrySize * (w->indexEntries + 1) + IndexOverhead;
}

void addIndexEntry(AviWriter *w, const char *id, bool key, uint32_t size)
{
    w->fileLength += 8 + uint64_t(size);
    ++w->indexEntries;
    AviWriter::IndexEntry e;
    std::memcpy(e.chunkId, id, 4);
    e.flags = key ? KeyFrameFlag : 0;
    e.offset = w->runningOffset;
    e.size = size;
    w->index.push_back(e);
    w->runningOffset += size + 8;
    if (w->index.size() >= size_t(AviWriter::IndexBlockEntries))
        spillIndex(w);
}

long long sideFileSize(const std::string &path)
{
    FILE *side = fopen(path.c_str(), "rb");
    if (!side)
        return 0;
    fseeko(side, 0, SEEK_END);
    const long long size = ftello(side);
    fclose(side);
    return size < 0 ? 0 : size;
}

void buildHeader(const AviWriter *w, uint8_t *out, uint32_t fileLength, uint32_t indexSize)
{
    HeaderBuilder h(out);
    h.fourcc("RIFF");
    h.u32(fileLength + indexSize);
    h.fourcc("AVI ");
    h.fourcc("LIST");
    h.u32(w->audioPresent ? 292 : 192);
    h.fourcc("hdrl");

    h.fourcc("avih");
    h.u32(56);
    h.u32(uint32_t(1000000 / w->frameRate));
    h.u32(50000);
    h.u32(0);
    h.u32(0x910);
    h.u32(w->videoFrames);
    h.u32(0);
    h.u32(w->audioPresent ? 2 : 1);
    h.u32(0x100000);
    h.u32(uint32_t(w->width));
    h.u32(uint32_t(w->height));
    h.zeros(16);

    h.fourcc("LIST");
    h.u32(116);
    h.fourcc("strl");
    h.fourcc("strh");
    h.u32(56);
    h.fourcc("vids");
    h.fourcc("H264");
    h.u32(0);          // flags
    h.u16(0);          // priority
    h.u16(0);          // language
    h.u32(0);          // initial frames
    h.u32(1000);       // scale
    h.u32(w->frameRate == 30 ? 29970 : uint32_t(w->frameRate) * 1000);
    h.u32(0);          // start
    h.u32(w->videoFrames);
    h.u32(0x100000);
    h.u32(0xFFFFFFFF); // quality -1
    h.u32(0);          // sample size
    h.u16(0);
    h.u16(0);
    h.u16(uint16_t(w->width));
    h.u16(uint16_t(w->height));
    h.fourcc("strf");
    h.u32(40);
    h.u32(40);
    h.u32(uint32_t(w->width));
    h.u32(uint32_t(w->height));
    h.u16(1);
    h.u16(24);
    h.fourcc("H264");
    h.u32(uint32_t(w->width * w->height * 3));
    h.zeros(16);

    if (w->audioPresent) {
        h.fourcc("LIST");
        h.u32(92);
        h.fourcc("strl");
        h.fourcc("strh");
        h.u32(56);
        h.fourcc("auds");
        h.u32(1);          // handler
        h.u32(0);          // flags
        h.u16(0);
        h.u16(0);
        h.u32(0);          // initial frames
        h.u32(2);          // scale
        h.u32(16000);      // rate
        h.u32(0);          // start
        h.u32(3791);       // length
        h.u32(960);        // suggested buffer size
        h.u32(0xFFFFFFFF); // quality -1
        h.u32(2);          // sample size
        h.zeros(8);        // frame rectangle
        h.fourcc("strf");
        h.u32(16);
        h.u16(1);          // PCM
        h.u16(1);          // mono
        h.u32(uint32_t(w->audioRate));
        h.u32(uint32_t(w->audioRate * (w->audioBits / 8)));
        h.u16(uint16_t(w->audioBits / 8));
        h.u16(16);
    }

    const size_t junkStart = h.position();
    h.fourcc("JUNK");
    h.u32(uint32_t(2036 - junkStart - 8));
    h.zeros(2036 - h.position());
    h.fourcc("LIST");
    h.u32(fileLength - 2044);
    h.fourcc("movi");
}

// The header as if the file ended after its last chunk (no index yet), so
// that a file cut by a crash or a kill is an AVI file readers can play to its
// last whole frame. AviWriter_Close writes the final header over it.
// While frames come, the file is written past the stream's buffer, a chunk
// and the header in one call each: seeking the stream to the header and back
// flushed and moved it twice for every frame.
void writeGrowingHeader(AviWriter *w)
{
    if (w->frameRate == 0)
        return;
    uint8_t header[AviWriter::HeaderSize];
    buildHeader(w, header, uint32_t(w->fileLength), 0);
    const int fd = fileno(w->file);
    for (size_t done = 0; done < sizeof header;) {
        const ssize_t n = pwrite(fd, header + done, sizeof header - done, off_t(done));
        if (n <= 0 && errno != EINTR)
            return;
        done += n > 0 ? size_t(n) : 0;
    }
}

// The chunk's head, its leading bytes (a key frame's marker and time, or the
// info frames kept for the next picture) and its payload at the end of the file.
bool writeChunk(AviWriter *w, const char *id, uint32_t size, const uint8_t *lead, size_t leadLength,
                const uint8_t *payload, size_t payloadLength)
{
    uint8_t head[8];
    std::memcpy(head, id, 4);
    for (int i = 0; i < 4; ++i)
        head[4 + i] = uint8_t(size >> (8 * i));
    iovec parts[3] = {{head, sizeof head},
                      {const_cast<uint8_t *>(lead), leadLength},
                      {const_cast<uint8_t *>(payload), payloadLength}};
    iovec *next = parts;
    int left = 3;
    const int fd = fileno(w->file);
    while (left > 0) {
        const ssize_t n = writev(fd, next, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        size_t written = size_t(n);
        for (; left > 0 && written >= next->iov_len; --left, ++next)
            written -= next->iov_len;
        if (left > 0) {
            next->iov_base = static_cast<uint8_t *>(next->iov_base) + written;
            next->iov_len -= written;
        }
    }
    return true;
}

bool appendSideFile(FILE *out, const std::string &path)
{
    FILE *side = fopen(path.c_str(), "rb");
    if (!side)
        return true; // nothing was spilled
    std::vector<uint8_t> block(CopyBlockSize);
    bool ok = true;
    size_t n;
    while ((n = fread(block.data(), 1, block.size(), side)) > 0)
        ok = ok && writeAll(out, block.data(), n);
    ok = ok && !ferror(side);
    fclose(side);
    return ok;
}

bool writeIndexEntries(FILE *out, const std::vector<AviWriter::IndexEntry> &entries)
{
    for (const auto &e : entries) {
        uint8_t raw[AviWriter::IndexEntrySize];
        HeaderBuilder b(raw);
        b.fourcc(e.chunkId);
        b.u32(e.flags);
        b.u32(e.offset);
        b.u32(e.size);
        if (!writeAll(out, raw, sizeof raw))
            return false;
    }
    return true;
}

} // namespace

void AviWriter::setDefaultSizeLimit(uint64_t limit)
{
    g_defaultSizeLimit = limit == 0 ? DefaultSizeLimit : qMin(limit, DefaultSizeLimit);
}

bool AviWriter_WantsSplit(const AviWriter *w, int length)
{
    return w && w->indexEntries > 0
           && sizeWith(w, uint64_t(qMax(0, length)) + 8) + GroupsKeptFree * qMax(w->largestGroup, w->groupBytes)
                  > w->sizeLimit;
}

AviWriter *AviWriter_OpenAfter(const char *path, const AviWriter *previous)
{
    AviWriter *w = AviWriter_Open(path);
    if (w && previous) {
        w->frameRate = previous->frameRate;
        w->width = previous->width;
        w->height = previous->height;
        w->audioRate = previous->audioRate;
        w->audioBits = previous->audioBits;
        w->keyFrameSeen = previous->keyFrameSeen;
        std::memcpy(w->keyTime, previous->keyTime, sizeof w->keyTime);
        std::memcpy(w->info, previous->info, size_t(previous->infoLength));
        w->infoLength = previous->infoLength;
        w->groupBytes = previous->groupBytes;
        w->largestGroup = previous->largestGroup;
    }
    return w;
}

AviWriter *AviWriter_Open(const char *path)
{
    auto *w = new (std::nothrow) AviWriter;
    if (!w || !path)
        return w;
    w->sizeLimit = g_defaultSizeLimit.load();
    w->indexPath = std::string(path) + ".idx";
    // A side file left by an earlier writer of this path would join our index.
    remove(w->indexPath.c_str());
    w->file = fopen(path, "wb");
    if (w->file) {
        const uint8_t reserve[AviWriter::HeaderSize] = {};
        // Chunks go past the stream's buffer (writeChunk): it must hold nothing.
        if (!writeAll(w->file, reserve, sizeof reserve) || fflush(w->file) != 0) {
            fclose(w->file);
            w->file = nullptr;
        }
    }
    w->index.reserve(AviWriter::IndexBlockEntries);
    return w;
}

int AviWriter_AddFrame(AviWriter *w, const uint8_t *data, int length, const TW_Frame *frame)
{
    if (!w || !data || length <= 16 || !frame)
        return -1;

    if (readBE32(data) == 0x000001F9) {
        if (w->infoLength + length > AviWriter::InfoCapacity - 1) {
            w->infoLength = 0;
        } else {
            std::memcpy(w->info + w->infoLength, data, size_t(length));
            w->infoLength += length;
        }
        return 0;
    }

    const bool video = frame->type == TW_FRAME_VIDEO;
    const bool key = video && frame->subtype == TW_SUBTYPE_KEY;
    const bool audio = frame->type == TW_FRAME_AUDIO;
    const uint8_t *payload = data;
    uint32_t payloadLength = 0;
    if (key) {
        w->keyFrameSeen = true;
        w->frameRate = data[5] & 0x1F;
        w->width = ((data[4] >> 4 & 3) << 8 | data[6]) * 8;
        w->height = ((data[4] >> 6) << 8 | data[7]) * 8;
        ++w->videoFrames;
        std::memcpy(w->keyTime, data + 8, 4);
        payload = data + KeyHeadSize;
        payloadLength = uint32_t(length - KeyHeadSize);
    } else if (audio) {
        // The whole frame is converted, however long: the buffer grows with it.
        const int count = length - ShortHeadSize;
        w->pcm.resize(size_t(count));
        int bytes = 0;
        AlawToPcm(data + ShortHeadSize, w->pcm.data(), count, &bytes);
        w->audioPresent = true;
        w->audioBits = frame->audioBits;
        w->audioRate = frame->audioRate;
        payload = reinterpret_cast<const uint8_t *>(w->pcm.data());
        payloadLength = uint32_t(bytes);
    } else if (video) {
        ++w->videoFrames;
        payload = data + ShortHeadSize;
        payloadLength = uint32_t(length - ShortHeadSize);
    } else {
        // A record of another type goes in as it is, like a picture.
        ++w->videoFrames;
        payloadLength = uint32_t(length);
    }

    if (!w->keyFrameSeen || !w->file)
        return -1;

    const char *id = audio ? "01wb" : "00dc";
    const uint64_t chunkSize = audio ? payloadLength : key ? payloadLength + 8 : payloadLength + uint64_t(w->infoLength);
    if (sizeWith(w, chunkSize) > w->sizeLimit) {
        if (!audio)
            --w->videoFrames; // the frame goes into the next file
        return AviWriter::Full;
    }
    bool ok;
    uint32_t size;
    if (audio) {
        size = payloadLength;
        ok = writeChunk(w, id, size, nullptr, 0, payload, payloadLength);
    } else if (key) {
        uint8_t lead[8] = {0x00, 0x00, 0x00, 0xFD};
        std::memcpy(lead + 4, w->keyTime, 4);
        size = payloadLength + 8;
        ok = writeChunk(w, id, size, lead, sizeof lead, payload, payloadLength);
    } else {
        size = payloadLength + uint32_t(w->infoLength);
        ok = writeChunk(w, id, size, w->info, size_t(w->infoLength), payload, payloadLength);
        w->infoLength = 0;
    }
    if (!ok)
        return -1;
    if (key)
        w->groupBytes = 0;
    w->groupBytes += size + 8;
    w->largestGroup = qMax(w->largestGroup, w->groupBytes);
    addIndexEntry(w, id, key, size);
    writeGrowingHeader(w);
    return 0;
}

int AviWriter_Close(AviWriter *w)
{
    if (!w)
        return -1;
    if (!w->file || w->frameRate == 0) {
        if (w->file)
            fclose(w->file);
        delete w;
        return -1;
    }

    const long long spilled = sideFileSize(w->indexPath);
    const uint32_t indexSize = uint32_t(AviWriter::IndexEntrySize * w->index.size() + spilled);
    bool ok = fseeko(w->file, 0, SEEK_END) == 0;
    long long fileLength = ftello(w->file);
    if (ok && (fileLength & 1)) {
        ok = writeAll(w->file, "0", 1);
        ++fileLength;
    }

    uint8_t header[AviWriter::HeaderSize];
    buildHeader(w, header, uint32_t(fileLength), indexSize);
    ok = ok && fseeko(w->file, 0, SEEK_SET) == 0 && writeAll(w->file, header, sizeof header);

    static const uint8_t tail[16] = {};
    ok = ok && fseeko(w->file, 0, SEEK_END) == 0 && writeChunkHead(w->file, "idx1", indexSize)
         && appendSideFile(w->file, w->indexPath) && writeIndexEntries(w->file, w->index)
         && writeAll(w->file, tail, sizeof tail);
    ok = (fclose(w->file) == 0) && ok;
    if (ok)
        remove(w->indexPath.c_str());
    delete w;
    return ok ? 0 : -1;
}

int64_t AviWriter_DurationMs(const char *path)
{
    // "RIFF" size "AVI " "LIST" size "hdrl" "avih" size, then microseconds a
    // frame at byte 32 and the frame count at byte 48.
    uint8_t head[52];
    FILE *in = path ? fopen(path, "rb") : nullptr;
    const bool read = in && fread(head, 1, sizeof head, in) == sizeof head;
    if (in)
        fclose(in);
    if (!read || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "AVI ", 4) != 0
        || std::memcmp(head + 24, "avih", 4) != 0)
        return -1;
    uint32_t microsPerFrame = 0;
    uint32_t frames = 0;
    std::memcpy(&microsPerFrame, head + 32, 4);
    std::memcpy(&frames, head + 48, 4);
    return int64_t(frames) * microsPerFrame / 1000;
}

} // namespace tavrin
