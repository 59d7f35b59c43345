#pragma once

namespace tavrin {

// Where a channel's stream formats lie in the encode record
// (ENCODE_CONFIG_INFO, configuration command 41).
class CEncodeRecordLayout
{
public:
    static constexpr int RecordBytes = 3917152;
    static constexpr int ExtraFormatOffset = 132;
    static constexpr int FormatBytes = 28;

    // Offset of the channel's formats entry (main format first, the extra
    // format ExtraFormatOffset further), or -1 for a channel outside the record.
    static int channelFormatsOffset(const char *record, int channel);
    // Offset of one stream's format: 0 main, other values the extra stream.
    static int streamFormatOffset(const char *record, int channel, int stream);
};

} // namespace tavrin
