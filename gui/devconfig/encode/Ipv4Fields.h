#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// IPv4 addresses in the recorder-service records: 4 bytes in network order
// (first number of the dotted form first).
namespace Ipv4Fields {

using Address = std::array<quint8, 4>;

// The 4 bytes at offset as dotted decimal, in their stored order.
QString dottedAt(const QByteArray &record, int offset);
QString dotted(const Address &address);
Address addressAt(const QByteArray &record, int offset);
void setAddressAt(QByteArray &record, int offset, const Address &address);
// Four decimal parts of 0..255 between three dots, nothing else; an
// address that is sent to a device is never guessed from a loose text.
std::optional<Address> parseStrict(const QString &text);
// A mask is a run of set bits followed by clear bits.
bool isContiguousMask(const Address &mask);

} // namespace Ipv4Fields
