#include "CoreUtils.h"

#include "AppPaths.h"
#include "TextField.h"

namespace tavrin {

bool makeDirectories(const QString &path)
{
    return AppPaths::makeDirectories(path);
}

void toNarrowPath(const QString &path, char *buffer)
{
    TextField::copy(buffer, NarrowPathSize, path.toLocal8Bit());
}

void drainSemaphore(QSemaphore &semaphore)
{
    const int available = semaphore.available();
    if (available > 0)
        semaphore.tryAcquire(available, 100);
}

} // namespace tavrin
