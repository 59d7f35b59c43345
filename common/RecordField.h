#pragma once

#include <QByteArray>
#include <QString>

#include "TextField.h"

// Fields of the fixed-size binary records, read and written at byte offsets:
// 32-bit little-endian integers, single bytes, flag bytes (nonzero is set)
// and bounded 8-bit text (through TextField). Every access is checked
// against the record's size, so a wrong offset constant reads 0 or an empty
// text and writes nothing, instead of touching memory past the record.
namespace RecordField {

// True when width bytes at offset lie inside a record of size bytes.
bool fits(qint64 size, qint64 offset, qint64 width);

qint32 int32At(const char *record, int size, int offset);
bool setInt32At(char *record, int size, int offset, qint32 value);
quint8 byteAt(const char *record, int size, int offset);
bool setByteAt(char *record, int size, int offset, quint8 value);
bool flagAt(const char *record, int size, int offset);
// Writes 1 or 0.
bool setFlagAt(char *record, int size, int offset, bool on);
// The text up to its first NUL or the end of the width bytes.
QString textAt(const char *record, int size, int offset, int width);
// Cut at a character boundary, terminated, the rest of the field zeroed.
bool setTextAt(char *record, int size, int offset, int width, const QString &text);
bool setTextAt(char *record, int size, int offset, int width, const QByteArray &utf8);
// The same with the field's own layout and character set (TextField).
QString textAt(const char *record, int size, int offset, int width, TextField::Encoding encoding);
bool setTextAt(char *record, int size, int offset, int width, const QString &text, TextField::Tail tail,
               TextField::Encoding encoding = TextField::Encoding::Local8Bit);

// The same over a record held in a byte array.
inline qint32 int32At(const QByteArray &record, int offset)
{
    return int32At(record.constData(), int(record.size()), offset);
}
inline quint8 byteAt(const QByteArray &record, int offset)
{
    return byteAt(record.constData(), int(record.size()), offset);
}
inline QString textAt(const QByteArray &record, int offset, int width)
{
    return textAt(record.constData(), int(record.size()), offset, width);
}
inline bool setInt32At(QByteArray &record, int offset, qint32 value)
{
    return setInt32At(record.data(), int(record.size()), offset, value);
}
inline bool setByteAt(QByteArray &record, int offset, quint8 value)
{
    return setByteAt(record.data(), int(record.size()), offset, value);
}
inline bool setTextAt(QByteArray &record, int offset, int width, const QByteArray &utf8)
{
    return setTextAt(record.data(), int(record.size()), offset, width, utf8);
}

} // namespace RecordField
