#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <cstring>

// A fixed-size record as the bytes a page sends or an answer carries, and
// back. A short byte array leaves the rest of the record zero.
template <typename Record>
QByteArray bytesOf(const Record &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), sizeof record);
}

template <typename Record>
Record recordOf(const QByteArray &bytes)
{
    Record record;
    std::memset(&record, 0, sizeof record);
    std::memcpy(&record, bytes.constData(), qMin(size_t(bytes.size()), sizeof record));
    return record;
}
