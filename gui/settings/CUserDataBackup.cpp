#include "CUserDataBackup.h"

#include "CSqlLogManager.h"
#include "FileReplace.h"
#include "SqlConnectionRemoval.h"
#include "ThreadSerial.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
// A writer holding the database may keep a reader waiting this long.
const char kConnectOptions[] = "QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000";
} // namespace

CUserDataBackup::CUserDataBackup(const QString &userFolder, const QString &targetFolder)
    : m_userFolder(userFolder), m_targetFolder(targetFolder)
{
}

const QStringList &CUserDataBackup::dataFilePatterns()
{
    static const QStringList patterns = {QStringLiteral("*.db"), QStringLiteral("*.ini"), QStringLiteral("*.xml")};
    return patterns;
}

const QStringList &CUserDataBackup::mapPicturePatterns()
{
    static const QStringList patterns = {QStringLiteral("*.bmp"), QStringLiteral("*.png"), QStringLiteral("*.jpg")};
    return patterns;
}

bool CUserDataBackup::run()
{
    m_failures.clear();
    // A writer draining a backlog takes the database commit after commit and
    // could keep the copy of logs.db waiting out its whole timeout; it stands
    // still for the copy, and what is queued meanwhile is written after it.
    const CSqlLogManager::WriterHold logWriterHold;
    copyFolder(m_userFolder, m_targetFolder, dataFilePatterns());
    const QString maps = m_targetFolder + QStringLiteral("/maps");
    if (!QDir().mkpath(maps))
        m_failures.append(maps);
    else
        copyFolder(m_userFolder + QStringLiteral("/maps"), maps, mapPicturePatterns());
    return m_failures.isEmpty();
}

void CUserDataBackup::copyFolder(const QString &from, const QString &to, const QStringList &patterns)
{
    const QDir source(from);
    if (!source.exists())
        return;
    const QStringList names = source.entryList(patterns, QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : names) {
        const QString target = to + QLatin1Char('/') + name;
        const bool copied = name.endsWith(QLatin1String(".db")) ? copyDatabase(source.filePath(name), target)
                                                                 : copyFile(source.filePath(name), target);
        if (!copied)
            m_failures.append(source.filePath(name));
    }
}

bool CUserDataBackup::copyFile(const QString &from, const QString &to)
{
    return FileReplace::copy(from, to);
}

bool CUserDataBackup::copyDatabase(const QString &from, const QString &to)
{
    const QString part = FileReplace::partPath(to);
    QFile::remove(part);
    const QString connection = QStringLiteral("backup-%1").arg(threadSerial());
    bool copied = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(from);
        db.setConnectOptions(QString::fromLatin1(kConnectOptions));
        if (db.open()) {
            // One read transaction: every row committed before it began.
            QSqlQuery query(db);
            copied = query.prepare(QStringLiteral("VACUUM INTO ?"));
            query.addBindValue(part);
            copied = copied && query.exec();
            db.close();
        }
    }
    removeSqlConnection(connection);
    if (!copied) {
        QFile::remove(part);
        return false;
    }
    return FileReplace::replace(part, to);
}
