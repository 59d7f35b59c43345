#pragma once

#include <QString>
#include <QtGlobal>

// IPv4 addresses of the network pages. A record holds an address in 4 bytes,
// first octet first; read as a little-endian integer and passed through
// swapIpv4ByteOrder it becomes the address value used here, with the first
// octet most significant.
namespace NetIpv4 {

// "a.b.c.d" of an address value.
QString toText(quint32 address);
// Four decimal parts of 0-255 joined by dots. Leading zeros are allowed and
// read as decimal ("010" is 10), as the address editor lets them be typed.
bool parse(const QString &text, quint32 *address);
// A run of 1 to 32 one-bits followed only by zero-bits.
bool isContiguousMask(quint32 mask);
// The address value of a record field read as a 32-bit integer, and back.
quint32 fromField(qint32 field);
qint32 toField(quint32 address);

} // namespace NetIpv4
