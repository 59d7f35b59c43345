#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// Makes sure only one instance of a program runs for this user: a lock
// file named after the application and the user id in the runtime folder.
// When Qt cannot use the runtime folder, the lock lives in a folder of the
// user's own (under the user's cache folder, mode 0700), never in a folder
// other users can write to. The lock names its holder's process, so a lock
// left behind by a crashed or killed instance does not block the next start.
class CSingleInstance
{
public:
    explicit CSingleInstance(const QString &appName, const QString &folder = defaultFolder());

    // True when this instance holds the lock (held until destruction).
    bool acquire();
    bool isHeld() const { return m_held; }
    QString lockPath() const { return m_path; }

    // Empty when neither the runtime folder nor a private folder can be had;
    // the lock then cannot be taken.
    static QString defaultFolder();

private:
    // The folder used without a runtime folder: under the user's cache folder.
    static QString privateFolder();
    static bool makePrivate(const QString &folder);

    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};
