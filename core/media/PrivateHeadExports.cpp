// The exported writers of the private frame head that leads each frame of
// raw record files.
#include "TavrinClient.h"

#include "PlainFrameRecord.h"
#include "PrivateFrameHead.h"

#include <cstring>

namespace {

// The head of a kind (0 key, 1 other video, 2 audio); false for other kinds.
bool headForKind(const Tavrin_FrameInfo *info, int kind, int length, PrivateFrameHead::Head *head)
{
    switch (kind) {
    case 0: head->kind = PrivateFrameHead::KeyFrame; break;
    case 1: head->kind = PrivateFrameHead::VideoFrame; break;
    case 2: head->kind = PrivateFrameHead::AudioFrame; break;
    default: return false;
    }
    head->dataLength = uint32_t(length);
    head->encoding = PrivateFrameHead::EncodingH264;
    if (info) {
        head->frameRate = info->FrameRate;
        head->width = uint16_t(info->Width);
        head->height = uint16_t(info->Height);
        head->year = info->Year;
        head->month = info->Month;
        head->day = info->Day;
        head->hour = info->Hour;
        head->minute = info->Minute;
        head->second = info->Second;
    }
    return true;
}

} // namespace

TAVRIN_API int AddPrivateHead(const Tavrin_FrameInfo *info, int kind, int length, FILE *file)
{
    if (!file)
        return -2;
    PrivateFrameHead::Head head;
    if (headForKind(info, kind, length, &head)) {
        uint8_t bytes[PrivateFrameHead::MaxHeadSize];
        fwrite(bytes, 1, PrivateFrameHead::write(head, bytes), file);
    }
    if (info && info->Data && length > 0)
        fwrite(info->Data, 1, size_t(length), file);
    return 1;
}

TAVRIN_API int AddPrivateHead1(const Tavrin_FrameInfo *info, char *buffer, int kind, int length)
{
    if (!buffer)
        return -2;
    PrivateFrameHead::Head head;
    size_t offset = 0;
    if (headForKind(info, kind, length, &head))
        offset = PrivateFrameHead::write(head, reinterpret_cast<uint8_t *>(buffer));
    if (info && info->Data && length > 0)
        std::memcpy(buffer + offset, info->Data, size_t(length));
    return 1;
}

bool tavrin::WritePlainFrameRecord(FILE *file, int kind, const void *data, int length)
{
    if (!file || !data || length <= 0)
        return false;
    const int head[3] = {0, kind, length};
    if (fwrite(head, sizeof head, 1, file) != 1)
        return false;
    return fwrite(data, 1, size_t(length), file) == size_t(length);
}
