#include "RecordField.h"

#include "TextField.h"

#include <QtEndian>

namespace RecordField {

bool fits(qint64 size, qint64 offset, qint64 width)
{
    return offset >= 0 && width >= 0 && offset + width <= size;
}

qint32 int32At(const char *record, int size, int offset)
{
    if (!record || !fits(size, offset, 4))
        return 0;
    return qFromLittleEndian<qint32>(record + offset);
}

bool setInt32At(char *record, int size, int offset, qint32 value)
{
    if (!record || !fits(size, offset, 4))
        return false;
    qToLittleEndian<qint32>(value, record + offset);
    return true;
}

quint8 byteAt(const char *record, int size, int offset)
{
    return record && fits(size, offset, 1) ? quint8(record[offset]) : 0;
}

bool setByteAt(char *record, int size, int offset, quint8 value)
{
    if (!record || !fits(size, offset, 1))
        return false;
    record[offset] = char(value);
    return true;
}

bool flagAt(const char *record, int size, int offset)
{
    return byteAt(record, size, offset) != 0;
}

bool setFlagAt(char *record, int size, int offset, bool on)
{
    return setByteAt(record, size, offset, on ? 1 : 0);
}

QString textAt(const char *record, int size, int offset, int width)
{
    if (!record || width <= 0 || !fits(size, offset, width))
        return QString();
    return TextField::read(record + offset, size_t(width));
}

bool setTextAt(char *record, int size, int offset, int width, const QByteArray &utf8)
{
    if (!record || width <= 0 || !fits(size, offset, width))
        return false;
    TextField::copy(record + offset, size_t(width), utf8);
    return true;
}

bool setTextAt(char *record, int size, int offset, int width, const QString &text)
{
    return setTextAt(record, size, offset, width, text.toUtf8());
}

QString textAt(const char *record, int size, int offset, int width, TextField::Encoding encoding)
{
    if (!record || width <= 0 || !fits(size, offset, width))
        return QString();
    return TextField::read(record + offset, size_t(width), encoding);
}

bool setTextAt(char *record, int size, int offset, int width, const QString &text, TextField::Tail tail,
               TextField::Encoding encoding)
{
    if (!record || width <= 0 || !fits(size, offset, width))
        return false;
    TextField::write(record + offset, size_t(width), text, tail, encoding);
    return true;
}

} // namespace RecordField
