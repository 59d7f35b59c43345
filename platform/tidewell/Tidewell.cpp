#include "Tidewell.h"

#include "CFrameReader.h"

#include <new>

struct TidewellReader
{
    explicit TidewellReader(size_t capacity)
        : reader(capacity)
    {
    }
    tidewell::CFrameReader reader;
};

TidewellReader *Tidewell_Create(int bufferSize)
{
    if (bufferSize <= 0)
        return nullptr;
    return new (std::nothrow) TidewellReader(size_t(bufferSize));
}

void Tidewell_Destroy(TidewellReader *reader)
{
    delete reader;
}

int Tidewell_Input(TidewellReader *reader, const uint8_t *data, int length)
{
    if (!reader || length < 0)
        return 0;
    return reader->reader.input(data, size_t(length)) ? 1 : 0;
}

int Tidewell_GetFrame(TidewellReader *reader, TW_Frame *frame)
{
    if (!reader || !frame)
        return 0;
    return reader->reader.nextFrame(frame) ? 1 : 0;
}

void Tidewell_Reset(TidewellReader *reader)
{
    if (reader)
        reader->reader.reset();
}
