#include "DecoderChannelRecord.h"

#include "RecordField.h"
#include "SetwrightRecords.h"

#include <cstring>

namespace DecoderChannelRecord {

namespace {

namespace Dc = DigitalChannelRecord;

const int HeaderBytes = Dc::kChannelBlocks;
const int ChannelBytes = Dc::kChannelBlockBytes;
const int SourceBytes = Dc::kSourceBytes;
// Within a channel entry.
const int EnableAt = Dc::kEnable;
const int LinkModeAt = Dc::kConnectMode;
const int SingleIndexAt = Dc::kCurrentSource;
const int FlagAt = Dc::kSyncTime;
const int SourcesAt = Dc::kSources;
// Within a source entry.
const int UserNameAt = Dc::kUserName;
const int PasswordAt = Dc::kPassword;
const int AddressAt = Dc::kAddress;
const int NameWidth = Dc::kUserNameBytes;
const int AddressWidth = 64;
const int PortAt = Dc::kPort;
const int SourceChannelAt = Dc::kRemoteChannel;
const int StreamNameAt = Dc::kConfigName;
const int SourceKindAt = Dc::kDeviceType;

} // namespace

int channelOffset(int channel)
{
    return HeaderBytes + ChannelBytes * channel;
}

int sourceOffset(int channel, int source)
{
    return channelOffset(channel) + SourcesAt + SourceBytes * source;
}

bool isEnabled(const QByteArray &record, int channel)
{
    return RecordField::byteAt(record, channelOffset(channel) + EnableAt) != 0;
}

int linkMode(const QByteArray &record, int channel)
{
    return RecordField::int32At(record, channelOffset(channel) + LinkModeAt);
}

int singleConnectionIndex(const QByteArray &record, int channel)
{
    return RecordField::int32At(record, channelOffset(channel) + SingleIndexAt);
}

bool flag(const QByteArray &record, int channel)
{
    return RecordField::byteAt(record, channelOffset(channel) + FlagAt) != 0;
}

Source source(const QByteArray &record, int channel, int index)
{
    const int at = sourceOffset(channel, index);
    Source source;
    source.userName = RecordField::textAt(record, at + UserNameAt, NameWidth);
    source.password = RecordField::textAt(record, at + PasswordAt, NameWidth);
    source.address = RecordField::textAt(record, at + AddressAt, AddressWidth);
    source.port = RecordField::int32At(record, at + PortAt);
    source.channel = RecordField::int32At(record, at + SourceChannelAt);
    source.kind = RecordField::int32At(record, at + SourceKindAt);
    return source;
}

void setSingleSource(QByteArray &record, int channel, const Source &source)
{
    const int entry = channelOffset(channel);
    const int first = sourceOffset(channel, 0);
    if (!RecordField::fits(record.size(), first, qint64(SourceBytes) * SourceCount))
        return;
    std::memset(record.data() + first, 0, size_t(SourceBytes) * SourceCount);
    RecordField::setTextAt(record, first + UserNameAt, NameWidth, source.userName.toUtf8());
    RecordField::setTextAt(record, first + PasswordAt, NameWidth, source.password.toUtf8());
    RecordField::setTextAt(record, first + AddressAt, AddressWidth, source.address.toUtf8());
    RecordField::setInt32At(record, first + PortAt, source.port);
    RecordField::setInt32At(record, first + SourceChannelAt, source.channel);
    RecordField::setTextAt(record, first + StreamNameAt, NameWidth, QByteArrayLiteral("Auto"));
    RecordField::setInt32At(record, first + SourceKindAt, source.kind);
    RecordField::setInt32At(record, entry + SingleIndexAt, 1);
    RecordField::setByteAt(record, entry + EnableAt, 1);
    RecordField::setByteAt(record, entry + FlagAt, 1);
}

} // namespace DecoderChannelRecord
