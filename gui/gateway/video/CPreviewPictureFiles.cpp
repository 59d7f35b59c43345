#include "CPreviewPictureFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

namespace {

QMutex &filesMutex()
{
    static QMutex mutex;
    return mutex;
}

QSet<QString> &claimedFiles()
{
    static QSet<QString> files;
    return files;
}

// One spelling per file, so "a/../b.jpg" and "b.jpg" are the same claim.
QString canonical(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

void CPreviewPictureFiles::claim(const QString &path)
{
    if (path.isEmpty())
        return;
    QMutexLocker lock(&filesMutex());
    claimedFiles().insert(canonical(path));
}

bool CPreviewPictureFiles::isClaimed(const QString &path)
{
    if (path.isEmpty())
        return false;
    QMutexLocker lock(&filesMutex());
    return claimedFiles().contains(canonical(path));
}

bool CPreviewPictureFiles::release(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString key = canonical(path);
    {
        QMutexLocker lock(&filesMutex());
        if (!claimedFiles().remove(key))
            return false;
    }
    return QFile::remove(key);
}
