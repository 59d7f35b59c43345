#include "CSingleInstance.h"

#include "SafeFileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

CSingleInstance::CSingleInstance(const QString &appName, const QString &folder)
    : m_path(folder + QStringLiteral("/SystemObject_") + SafeFileName::make(appName) + QStringLiteral(".lock")),
      m_lock(std::make_unique<QLockFile>(m_path))
{
    // Only a dead holder makes the lock stale, never its age: the first
    // instance may run for weeks.
    m_lock->setStaleLockTime(0);
}

bool CSingleInstance::acquire()
{
    QDir().mkpath(QFileInfo(m_path).path());
    m_held = m_lock->tryLock(0);
    return m_held;
}

QString CSingleInstance::defaultFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}
