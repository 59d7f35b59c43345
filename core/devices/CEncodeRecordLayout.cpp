#include "CEncodeRecordLayout.h"

#include "SetwrightRecords.h"

namespace tavrin {

static_assert(CEncodeRecordLayout::RecordBytes == EncodeRecord::kSize);
static_assert(CEncodeRecordLayout::ExtraFormatOffset == EncodeRecord::kExtraFormat);

// The records header keeps the rule, so the encode page edits the very
// entry that the queries read.
int CEncodeRecordLayout::channelFormatsOffset(const char *record, int channel)
{
    return EncodeRecord::channelFormatsOffset(record, channel);
}

int CEncodeRecordLayout::streamFormatOffset(const char *record, int channel, int stream)
{
    const int formats = channelFormatsOffset(record, channel);
    return formats < 0 ? -1 : formats + (stream ? ExtraFormatOffset : 0);
}

} // namespace tavrin
