#pragma once

#include "SqliteTool.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstring>

// The sqlite3 shell as the outside view of a store's file.
inline QString sqlite3(const QString &file, const QString &sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), sqliteArguments(file, {sql}));
    p.waitForFinished(2 * SqliteBusyWaitMs);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

template <typename T>
bool sameBytes(const T &a, const T &b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Fills a record with a byte pattern so that fields a call must not touch show up.
template <typename T>
T filledWith(unsigned char byte)
{
    T record;
    std::memset(static_cast<void *>(&record), byte, sizeof(T));
    return record;
}
