#include "OwnerOnlyFile.h"

#include <QSaveFile>

bool OwnerOnlyFile::write(const QString &path, const QByteArray &bytes)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // Set on the new file before a byte is written: QSaveFile would otherwise
    // make it as the umask allows, or copy the replaced file's permissions.
    if (!out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        out.cancelWriting();
        return false;
    }
    if (out.write(bytes) != bytes.size())
        return false;
    return out.commit();
}
