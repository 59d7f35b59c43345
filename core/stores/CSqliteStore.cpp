#include "CSqliteStore.h"

#include "CErrorLog.h"
#include "CPlayWindowManager.h"
#include "CStoreFailure.h"
#include "SqlConnectionRemoval.h"
#include "ThreadSerial.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QThread>

namespace tavrin {

CSqliteStore::CSqliteStore(const QString &storeName, const QStringList &schema)
    : m_storeName(storeName), m_schema(schema)
{
}

CSqliteStore::~CSqliteStore()
{
    close();
}

QString CSqliteStore::connectionName() const
{
    return QStringLiteral("%1#%2@%3").arg(m_storeName).arg(m_generation).arg(threadSerial());
}

bool CSqliteStore::open(const QString &filePath)
{
    close();
    {
        QMutexLocker lock(&m_mutex);
        m_filePath = filePath;
        ++m_generation;
    }
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QSqlDatabase db = database();
    return db.isValid() && db.isOpen() && createSchema(db);
}

void CSqliteStore::close()
{
    QStringList names;
    {
        QMutexLocker lock(&m_mutex);
        names.swap(m_connectionNames);
        m_filePath.clear();
    }
    // Connections of other threads may not be touched here, only removed
    // (removing closes them).
    for (const QString &name : names)
        removeSqlConnection(name);
}

bool CSqliteStore::isOpen() const
{
    QMutexLocker lock(&m_mutex);
    return !m_filePath.isEmpty();
}

QString CSqliteStore::filePath() const
{
    QMutexLocker lock(&m_mutex);
    return m_filePath;
}

QSqlDatabase CSqliteStore::database()
{
    QMutexLocker lock(&m_mutex);
    if (m_filePath.isEmpty())
        return {};
    const QString name = connectionName();
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(m_filePath);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    m_connectionNames << name;
    const QString file = m_filePath;
    lock.unlock();
    if (!db.open())
        reportError(QStringLiteral("open %1").arg(QFileInfo(file).fileName()), db.lastError().text());
    return db;
}

// Writing the version is a synchronous commit even when it does not change:
// every login opens every store, so an unchanged version is left alone.
bool CSqliteStore::versionAlreadySet(QSqlDatabase &db, const QString &statement)
{
    static const QRegularExpression setVersion(QStringLiteral("^PRAGMA user_version = (\\d+)$"));
    const QRegularExpressionMatch match = setVersion.match(statement);
    if (!match.hasMatch())
        return false;
    QSqlQuery query(db);
    return query.exec(QStringLiteral("PRAGMA user_version")) && query.next()
           && query.value(0).toLongLong() == match.captured(1).toLongLong();
}

bool CSqliteStore::createSchema(QSqlDatabase &db)
{
    for (const QString &statement : m_schema) {
        if (versionAlreadySet(db, statement))
            continue;
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            reportError(QStringLiteral("create schema"), query.lastError().text());
            return false;
        }
    }
    return true;
}

bool CSqliteStore::exec(const QString &sql, const QVariantList &values, QSqlQuery *out)
{
    QSqlDatabase db = database();
    if (!db.isValid() || !db.isOpen()) {
        CStoreFailure::note(filePath(), QStringLiteral("the database is not open"));
        return false;
    }
    QSqlQuery query(db);
    if (!query.prepare(sql)) {
        reportError(sql.section(QLatin1Char(' '), 0, 2), query.lastError().text());
        return false;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        reportError(sql.section(QLatin1Char(' '), 0, 2), query.lastError().text());
        return false;
    }
    if (out)
        *out = std::move(query);
    return true;
}

bool CSqliteStore::transaction(const std::function<bool()> &work)
{
    QSqlDatabase db = database();
    if (!db.isValid() || !db.transaction())
        return false;
    if (work() && db.commit())
        return true;
    db.rollback();
    return false;
}

void CSqliteStore::reportError(const QString &what, const QString &error)
{
    const QString text = QStringLiteral("%1: %2: %3").arg(m_storeName, what, error);
    CErrorLog::Instance()->write(text);
    CStoreFailure::note(filePath(), error);
    const QByteArray utf8 = text.toUtf8();
    CPlayWindowManager::Instance()->notifyHost(7, 1, 0, 0, 0, reinterpret_cast<intptr_t>(utf8.constData()));
}

} // namespace tavrin
