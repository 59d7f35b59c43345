#include "FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>

namespace FileReplace {

QString partPath(const QString &target)
{
    const QFileInfo info(target);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".part");
}

bool replace(const QString &part, const QString &target)
{
    // QFile::rename refuses an existing target; the system's rename swaps it.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(target).toStdString(), error);
    if (error)
        QFile::remove(part);
    return !error;
}

bool copy(const QString &from, const QString &target)
{
    const QString part = partPath(target);
    QFile::remove(part);
    return QFile::copy(from, part) && replace(part, target);
}

bool write(const QString &target, const QByteArray &bytes, QString *error)
{
    QSaveFile file(target);
    const qint64 size = bytes.size();
    bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == size && file.flush() && file.size() == size;
    if (written)
        written = file.commit();
    else
        file.cancelWriting();
    if (!written && error)
        *error = file.errorString();
    return written;
}

} // namespace FileReplace
