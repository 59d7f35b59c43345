#include "CSingleInstance.h"

#include "SafeFileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <unistd.h>

namespace {
// The runtime folder is the user's own, but when Qt cannot use it (another
// user made /tmp/runtime-<name>) the lock falls back to the shared temporary
// folder: there the user id keeps one user's lock from refusing another
// user's start, and a file planted under the plain name blocks nobody.
QString lockFileName(const QString &appName)
{
    return QStringLiteral("SystemObject_%1_%2.lock").arg(SafeFileName::make(appName)).arg(::getuid());
}
} // namespace

CSingleInstance::CSingleInstance(const QString &appName, const QString &folder)
    : m_path(folder + QLatin1Char('/') + lockFileName(appName)),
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
