#include "TextField.h"

#include <algorithm>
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

QByteArray upToNul(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return nul >= 0 ? bytes.left(nul) : bytes;
}

// QString::toLatin1 writes '?' for a character outside Latin-1.
QByteArray encoded(const QString &text, TextField::Encoding encoding)
{
    return encoding == TextField::Encoding::Local8Bit ? text.toUtf8() : text.toLatin1();
}

} // namespace

namespace TextField {

void copy(char *field, size_t size, const QByteArray &utf8)
{
    if (!field || size == 0)
        return;
    const QByteArray text = upToNul(utf8);
    const size_t length = utf8Boundary(text, size - 1);
    std::memcpy(field, text.constData(), length);
    std::memset(field + length, 0, size - length);
}

void write(char *field, size_t size, const QString &text, Tail tail, Encoding encoding)
{
    if (!field || size == 0)
        return;
    const QByteArray bytes = upToNul(encoded(text, encoding));
    const size_t room = tail == Tail::FullWidth ? size : size - 1;
    // Every Latin-1 byte is a whole character; UTF-8 is cut between characters.
    const size_t length = encoding == Encoding::Latin1 ? std::min(size_t(bytes.size()), room)
                                                        : utf8Boundary(bytes, room);
    std::memcpy(field, bytes.constData(), length);
    if (tail == Tail::Kept)
        field[length] = '\0';
    else
        std::memset(field + length, 0, size - length);
}

QString read(const char *field, size_t size, Encoding encoding)
{
    const QByteArray bytes = readBytes(field, size);
    return encoding == Encoding::Latin1 ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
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
