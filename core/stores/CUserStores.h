#pragma once

#include <QString>

namespace tavrin {

// Opens and closes, for one user data folder, the stores of the recording
// schedule, the local record index and window plans, the recording
// settings, tours, saved views and alarm settings, and fills their caches.
class CUserStores
{
public:
    // False when a store cannot be opened (the error is already reported).
    static bool open(const QString &userDir);
    static void close();
    // Closes them and deletes their instances (library shut-down).
    static void release();
};

} // namespace tavrin
