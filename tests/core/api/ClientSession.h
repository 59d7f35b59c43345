#pragma once

// A fresh application folder with the core library initialised in it, the
// host callback recorded, and helpers to log in and to look into the
// library's SQLite files with the sqlite3 tool.
#include "SqliteTool.h"
#include "TavrinClient.h"
#include "TestAppDir.h"

#include <QMutex>
#include <QProcess>
#include <QStringList>
#include <QtTest>
#include <atomic>
#include <memory>

class HostEvents
{
public:
    static HostEvents &instance()
    {
        static HostEvents events;
        return events;
    }
    static void callback(int msgClass, int subtype, int, int, int, intptr_t v4, intptr_t, intptr_t, void *)
    {
        HostEvents &self = instance();
        if (msgClass == 3 && subtype == 21)
            ++self.loaded;
        if (msgClass == 7 && subtype == 1) {
            QMutexLocker lock(&self.mutex);
            self.databaseErrors << QString::fromUtf8(reinterpret_cast<const char *>(v4));
        }
    }
    void reset()
    {
        loaded = 0;
        QMutexLocker lock(&mutex);
        databaseErrors.clear();
    }
    QStringList errors()
    {
        QMutexLocker lock(&mutex);
        return databaseErrors;
    }
    std::atomic<int> loaded{0};

private:
    QMutex mutex;
    QStringList databaseErrors;
};

class ClientSession
{
public:
    ClientSession() : m_app(std::make_unique<TestAppDir>()) { start(); }
    ~ClientSession() { stop(); }

    void start()
    {
        HostEvents::instance().reset();
        Tavrin_Client_Init(0, &HostEvents::callback, nullptr, 0);
    }
    void stop() { Tavrin_Client_UnInit(); }
    // A restart of the library in the same application folder.
    void restart()
    {
        stop();
        start();
    }

    // Logs in and waits until the user's data are loaded.
    int login(const char *user, const char *password)
    {
        const int before = HostEvents::instance().loaded;
        const int result = Tavrin_Client_UserLogin(user, password, 0, nullptr);
        if (result == 1 && !QTest::qWaitFor([&] { return HostEvents::instance().loaded > before; }, 30000))
            return 0; // logged in, but the data never arrived
        return result;
    }

    QString path(const QString &relative) const { return m_app->file(relative); }
    QString usersDb() const { return path("data/users/users.db"); }
    QString devicesDb(const QString &user = "admin") const { return path("data/users/" + user + "/devices.db"); }

    static QString sqlite3(const QString &file, const QString &sql)
    {
        QProcess p;
        p.start("sqlite3", sqliteArguments(file, {sql}));
        p.waitForFinished(2 * SqliteBusyWaitMs);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

private:
    std::unique_ptr<TestAppDir> m_app;
};
