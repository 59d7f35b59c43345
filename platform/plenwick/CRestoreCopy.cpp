#include "CRestoreCopy.h"

#include "FileReplace.h"
#include "SafeFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QStringList kDataFiles = {QStringLiteral("*.db"), QStringLiteral("*.ini"), QStringLiteral("*.xml")};
const QStringList kMapPictures = {QStringLiteral("*.bmp"), QStringLiteral("*.png"), QStringLiteral("*.jpg")};
} // namespace

CRestoreCopy::CRestoreCopy(const QString &backupFolder, const QString &userFolder)
    : m_backupFolder(backupFolder), m_userFolder(userFolder)
{
}

bool CRestoreCopy::run()
{
    m_failures.clear();
    if (!QDir().mkpath(m_userFolder)) {
        m_failures.append(m_userFolder);
        return false;
    }
    copyFolder(m_backupFolder, m_userFolder, kDataFiles);
    const QString maps = m_backupFolder + QStringLiteral("/maps");
    if (QFileInfo(maps).isDir()) {
        if (QDir().mkpath(m_userFolder + QStringLiteral("/maps")))
            copyFolder(maps, m_userFolder + QStringLiteral("/maps"), kMapPictures);
        else
            m_failures.append(m_userFolder + QStringLiteral("/maps"));
    }
    return m_failures.isEmpty();
}

void CRestoreCopy::copyFolder(const QString &from, const QString &to, const QStringList &patterns)
{
    const QDir source(from);
    for (const QString &name : source.entryList(patterns, QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        // A listed name is one component already; a name that would need
        // changing (a leading dot, a control character) is left behind.
        if (!SafeFileName::isSafe(name) || !copyFile(source.filePath(name), to + QLatin1Char('/') + name))
            m_failures.append(source.filePath(name));
    }
}

bool CRestoreCopy::copyFile(const QString &from, const QString &to)
{
    return FileReplace::copy(from, to);
}
