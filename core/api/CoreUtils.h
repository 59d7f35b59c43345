#pragma once

#include <QSemaphore>
#include <QString>

namespace tavrin {

// Creates every missing folder along path (a trailing slash is added first).
bool makeDirectories(const QString &path);
// Converts a path to 8-bit text in a caller's 256-byte buffer, cut at a
// character boundary and terminated.
constexpr int NarrowPathSize = 256;
void toNarrowPath(const QString &path, char *buffer);
// Takes every unit the semaphore holds now, waiting at most 100 ms.
void drainSemaphore(QSemaphore &semaphore);

} // namespace tavrin
