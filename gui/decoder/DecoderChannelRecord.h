#pragma once

#include <QByteArray>
#include <QString>

// The decoder's view of its digital-channel record (configuration command
// 63, read and written whole): per digital output channel an entry with its
// enable flag, link mode, single-connection index and a table of 32 sources.
// Only the fields the decoder display reads and writes are named; every
// other byte is carried unchanged when the record goes back.
namespace DecoderChannelRecord {

constexpr int Command = 63;
constexpr int Size = 1239336;
constexpr int ChannelCount = 64;
constexpr int SourceCount = 32;

struct Source
{
    QString userName;
    QString password;
    QString address;
    int port = 0;
    int channel = 0;      // 0-based channel of the source device
    int kind = 0;         // 0 an IP camera, 1 another device
};

// Offsets of a channel entry and of a source entry inside the record.
int channelOffset(int channel);
int sourceOffset(int channel, int source);

bool isEnabled(const QByteArray &record, int channel);
int linkMode(const QByteArray &record, int channel);
int singleConnectionIndex(const QByteArray &record, int channel);
bool flag(const QByteArray &record, int channel);
Source source(const QByteArray &record, int channel, int source);

// Makes the one source the channel shows: source 0, single connection,
// enabled; the other 31 sources are cleared and the link mode is kept.
void setSingleSource(QByteArray &record, int channel, const Source &source);

} // namespace DecoderChannelRecord
