#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <cstring>
#include <type_traits>

// A fixed-size record as the bytes a page sends or an answer carries, and
// back. A short byte array leaves the rest of the record zero (its members'
// initialisers too: the record is what the bytes say).
template <typename Record>
QByteArray bytesOf(const Record &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), sizeof record);
}

template <typename Record>
Record recordOf(const QByteArray &bytes)
{
    static_assert(std::is_trivially_copyable_v<Record>, "a record is plain bytes");
    Record record;
    std::memset(static_cast<void *>(&record), 0, sizeof record);
    std::memcpy(static_cast<void *>(&record), bytes.constData(), qMin(size_t(bytes.size()), sizeof record));
    return record;
}
