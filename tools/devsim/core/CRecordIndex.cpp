#include "CRecordIndex.h"

#include "CVideoLoop.h"
#include "LocalDays.h"

#include <ctime>

namespace devsim {

namespace {

std::string fileName(int channel, int64_t begin, int64_t end, int type, const std::string &extension)
{
    const time_t b = time_t(begin);
    const time_t e = time_t(end);
    tm lb{}, le{};
    localtime_r(&b, &lb);
    localtime_r(&e, &le);
    char text[108];
    static const char Kinds[] = {'R', 'A', 'M'};
    std::snprintf(text, sizeof(text), "/mnt/hd0/%04d-%02d-%02d/ch%02d/%02d.%02d.%02d-%02d.%02d.%02d[%c].%s",
                  lb.tm_year + 1900, lb.tm_mon + 1, lb.tm_mday, channel + 1, lb.tm_hour, lb.tm_min, lb.tm_sec,
                  le.tm_hour, le.tm_min, le.tm_sec, Kinds[type % 3], extension.c_str());
    return text;
}

} // namespace

CRecordIndex::CRecordIndex(int recordDays, int regularSeconds)
    : m_recordDays(recordDays)
    , m_regularSeconds(regularSeconds)
{
}

void CRecordIndex::addDay(int channel, int64_t midnight, std::vector<RecordFile> *files,
                          const std::string &extension) const
{
    auto add = [&](int64_t begin, int64_t end, int type) {
        RecordFile f;
        f.channel = channel;
        f.begin = begin;
        f.end = end;
        f.type = type;
        f.name = fileName(channel, begin, end, type, extension);
        files->push_back(f);
    };
    for (int hour = 0; hour < 24; ++hour) {
        const int64_t h = midnight + hour * 3600;
        add(h, h + m_regularSeconds, 0);
        if (hour % 3 == channel % 3)
            add(h + 1800, h + 1920, 2);
        if (hour == 12)
            add(h + 2700, h + 2760, 1);
    }
}

std::vector<RecordFile> CRecordIndex::find(int channel, int64_t begin, int64_t end, int type,
                                           const CVideoLoop &loop, int64_t now, const std::string &extension) const
{
    std::vector<RecordFile> all;
    for (int back = m_recordDays - 1; back >= 0; --back)
        addDay(channel, localMidnight(now, back), &all, extension);
    std::vector<RecordFile> found;
    for (RecordFile &f : all) {
        if (f.end > now || f.end <= begin || f.begin >= end || (type >= 0 && f.type != type))
            continue;
        f.bytes = loop.framedBytes((f.end - f.begin) * loop.frameRate());
        f.sizeKb = int((f.bytes + 1023) / 1024);
        found.push_back(f);
    }
    return found;
}

bool CRecordIndex::findByName(int channel, const std::string &name, const CVideoLoop &loop, int64_t now,
                              const std::string &extension, RecordFile *out) const
{
    for (const RecordFile &f : find(channel, 0, now + 1, -1, loop, now, extension))
        if (f.name == name) {
            *out = f;
            return true;
        }
    return false;
}

} // namespace devsim
