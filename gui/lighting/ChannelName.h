#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

// A lighting channel's display name: GBK in a 32-byte field, NUL-terminated.
// The controller speaks GBK whatever the PC's own 8-bit encoding is, so the
// name is converted both ways here, never through the local code page.
namespace ChannelName {

constexpr size_t kFieldSize = 32;

QString decode(const char (&field)[kFieldSize]);
// The GBK bytes of name, cut before the first character that would leave no
// room for the terminating NUL; the rest of the field is zeroed.
void encode(char (&field)[kFieldSize], const QString &name);
QByteArray toGbk(const QString &text);

} // namespace ChannelName
