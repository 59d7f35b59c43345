#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// Makes sure only one instance of a program runs for this user: a lock
// file named after the application and the user id in the runtime folder
// (the temporary folder when there is no usable runtime folder). The lock names
// its holder's process, so a lock left behind by a crashed or killed
// instance does not block the next start.
class CSingleInstance
{
public:
    explicit CSingleInstance(const QString &appName, const QString &folder = defaultFolder());

    // True when this instance holds the lock (held until destruction).
    bool acquire();
    bool isHeld() const { return m_held; }
    QString lockPath() const { return m_path; }

    static QString defaultFolder();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};
