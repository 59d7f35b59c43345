#include "TextField.h"

#include <cstring>

namespace {
// Largest length <= limit that does not split a UTF-8 sequence.
size_t utf8Boundary(const QByteArray &utf8, size_t limit)
{
    if (static_cast<size_t>(utf8.size()) <= limit)
        return utf8.size();
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
        --end;
    return end;
}
}

namespace TextField {

void copy(char *field, size_t size, const QByteArray &utf8)
{
    if (!field || size == 0)
        return;
    const QByteArray upToNul = utf8.left(utf8.indexOf('\0') >= 0 ? utf8.indexOf('\0') : utf8.size());
    const size_t length = utf8Boundary(upToNul, size - 1);
    std::memcpy(field, upToNul.constData(), length);
    std::memset(field + length, 0, size - length);
}

void copy(char *field, size_t size, const QString &text)
{
    copy(field, size, text.toUtf8());
}

void copy(char *field, size_t size, const char *text)
{
    copy(field, size, QByteArray(text ? text : ""));
}

QByteArray readBytes(const char *field, size_t size)
{
    if (!field)
        return {};
    const void *nul = std::memchr(field, 0, size);
    const size_t length = nul ? static_cast<const char *>(nul) - field : size;
    return QByteArray(field, static_cast<qsizetype>(length));
}

QString read(const char *field, size_t size)
{
    return QString::fromUtf8(readBytes(field, size));
}

} // namespace TextField
