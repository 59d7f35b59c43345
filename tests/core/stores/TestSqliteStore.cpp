#include "CPlayWindowManager.h"
#include "CSqliteStore.h"
#include "TestAppDir.h"

#include <QProcess>
#include <QSqlQuery>
#include <QtEndian>
#include <QtTest>

using namespace tavrin;

namespace {
QStringList g_errors;
void recordError(int c, int s, int, int, int, intptr_t text, intptr_t, intptr_t, void *)
{
    if (c == 7 && s == 1)
        g_errors << QString::fromUtf8(reinterpret_cast<const char *>(text));
}

QString sqlite3(const QString &file, const QString &sql)
{
    QProcess p;
    p.start("sqlite3", {file, sql});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
}

class TestSqliteStore : public QObject
{
    Q_OBJECT

private slots:
    void valuesAreBoundNotSpliced();
    void eachThreadGetsItsOwnConnection();
    void failedStatementReachesHostWithoutValues();
    void transactionRollsBack();
    void reopeningWritesNothing();

private:
    TestAppDir m_app;
};

// The file change counter (header bytes 24-27) grows with every commit.
quint32 changeCounter(const QString &file)
{
    QFile db(file);
    if (!db.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = db.read(28);
    return header.size() < 28 ? 0 : qFromBigEndian<quint32>(header.constData() + 24);
}

// Every login opens every store: a schema already in place, version
// included, must not cost a commit.
void TestSqliteStore::reopeningWritesNothing()
{
    const QStringList schema = {"CREATE TABLE IF NOT EXISTS V(X INT)", "PRAGMA user_version = 3"};
    const QString file = m_app.file("version.db");
    {
        CSqliteStore store("t5", schema);
        QVERIFY(store.open(file));
        store.close();
    }
    QCOMPARE(sqlite3(file, "PRAGMA user_version"), QString("3"));
    const quint32 written = changeCounter(file);
    QVERIFY(written > 0);
    {
        CSqliteStore store("t6", schema);
        QVERIFY(store.open(file));
        store.close();
    }
    QCOMPARE(changeCounter(file), written);
    // A new version is still written.
    {
        CSqliteStore store("t7", {"CREATE TABLE IF NOT EXISTS V(X INT)", "PRAGMA user_version = 4"});
        QVERIFY(store.open(file));
        store.close();
    }
    QCOMPARE(sqlite3(file, "PRAGMA user_version"), QString("4"));
}

void TestSqliteStore::valuesAreBoundNotSpliced()
{
    CSqliteStore store("t1", {"CREATE TABLE IF NOT EXISTS Names(ID INTEGER PRIMARY KEY, Name TEXT)"});
    const QString file = m_app.file("data/users/u/names.db");
    QVERIFY(store.open(file));
    const QString hostile = "x'); DROP TABLE Names; --";
    QVERIFY(store.exec("INSERT INTO Names(Name) VALUES(?)", {hostile}));
    QCOMPARE(sqlite3(file, "SELECT Name FROM Names"), hostile);
}

void TestSqliteStore::eachThreadGetsItsOwnConnection()
{
    CSqliteStore store("t2", {"CREATE TABLE IF NOT EXISTS N(V INT)"});
    const QString file = m_app.file("threads.db");
    QVERIFY(store.open(file));
    QList<QThread *> threads;
    for (int t = 0; t < 4; ++t) {
        threads << QThread::create([&store, t] {
            for (int i = 0; i < 25; ++i)
                store.exec("INSERT INTO N(V) VALUES(?)", {t * 100 + i});
        });
        threads.last()->start();
    }
    for (QThread *t : threads) {
        QVERIFY(t->wait(20000));
        delete t;
    }
    QCOMPARE(sqlite3(file, "SELECT COUNT(*) FROM N"), QString("100"));
    store.close();
    QVERIFY(!store.isOpen());
    QVERIFY(!store.exec("SELECT 1"));
}

void TestSqliteStore::failedStatementReachesHostWithoutValues()
{
    CPlayWindowManager::Instance()->setHostCallback(recordError, nullptr);
    CSqliteStore store("t3", {});
    QVERIFY(store.open(m_app.file("errors.db")));
    QVERIFY(!store.exec("INSERT INTO Missing(Password) VALUES(?)", {"s3cret"}));
    CPlayWindowManager::Instance()->clearHostCallback();
    QCOMPARE(g_errors.size(), 1);
    QVERIFY(g_errors.first().contains("Missing"));
    QVERIFY(!g_errors.first().contains("s3cret"));
}

void TestSqliteStore::transactionRollsBack()
{
    CSqliteStore store("t4", {"CREATE TABLE IF NOT EXISTS N(V INT)"});
    QVERIFY(store.open(m_app.file("tx.db")));
    QVERIFY(!store.transaction([&] {
        store.exec("INSERT INTO N(V) VALUES(1)");
        return false;
    }));
    QSqlQuery q;
    QVERIFY(store.exec("SELECT COUNT(*) FROM N", {}, &q));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

QTEST_GUILESS_MAIN(TestSqliteStore)
#include "TestSqliteStore.moc"
