#include "OwnerOnlyFile.h"

#include <QSaveFile>

namespace {
bool failed(const QSaveFile &out, QString *error)
{
    if (error)
        *error = out.errorString();
    return false;
}
} // namespace

bool OwnerOnlyFile::write(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return failed(out, error);
    // Set on the new file before a byte is written: QSaveFile would otherwise
    // make it as the umask allows, or copy the replaced file's permissions.
    if (!out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const bool result = failed(out, error);
        out.cancelWriting();
        return result;
    }
    if (out.write(bytes) != bytes.size() || !out.flush())
        return failed(out, error);
    // A full disk (or a file-size limit) may take only the first part of the
    // bytes and report no error: the short file would replace the whole one.
    if (out.size() != bytes.size()) {
        if (error)
            *error = QStringLiteral("the disk took only %1 of %2 bytes").arg(out.size()).arg(bytes.size());
        out.cancelWriting();
        return false;
    }
    if (!out.commit())
        return failed(out, error);
    return true;
}
