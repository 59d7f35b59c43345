#pragma once

#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace tavrin {

// Base of the SQLite stores. A QtSql connection may only be used by the
// thread that opened it, so every thread gets its own connection to the
// store's file, opened on first use. Every statement binds its values. A
// failed open or statement goes to the error log and reaches the host as
// class 7 subtype 1 with the error text (never with the bound values).
class CSqliteStore
{
public:
    // storeName names the connections; schema holds the CREATE statements
    // run once when the file is opened (CREATE TABLE IF NOT EXISTS ...).
    CSqliteStore(const QString &storeName, const QStringList &schema);
    virtual ~CSqliteStore();

    // Points the store at a database file; closes connections to a previous one.
    bool open(const QString &filePath);
    void close();
    bool isOpen() const;
    QString filePath() const;

    // This thread's connection (invalid when the store is not open).
    QSqlDatabase database();

    // Runs one statement with bound values; query (optional) receives the
    // executed statement for reading rows.
    bool exec(const QString &sql, const QVariantList &values = {}, QSqlQuery *query = nullptr);
    // Runs work inside one transaction; rolls back when it answers false.
    bool transaction(const std::function<bool()> &work);

protected:
    void reportError(const QString &what, const QString &error);

private:
    QString connectionName() const;
    bool createSchema(QSqlDatabase &db);
    static bool versionAlreadySet(QSqlDatabase &db, const QString &statement);

    const QString m_storeName;
    const QStringList m_schema;
    mutable QMutex m_mutex;
    QString m_filePath;
    int m_generation = 0;          // changes at every open, so stale connections are not reused
    QStringList m_connectionNames; // every connection opened for the current file
};

} // namespace tavrin
