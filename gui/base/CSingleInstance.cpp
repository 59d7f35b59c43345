#include "CSingleInstance.h"

#include "SafeFileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The user id in the name keeps one user's lock apart from another's
// should two users share a home folder.
QString lockFileName(const QString &appName)
{
    return QStringLiteral("SystemObject_%1_%2.lock").arg(SafeFileName::make(appName)).arg(::getuid());
}

} // namespace

CSingleInstance::CSingleInstance(const QString &appName, const QString &folder)
    : m_path(folder.isEmpty() ? QString() : folder + QLatin1Char('/') + lockFileName(appName)),
      m_lock(std::make_unique<QLockFile>(m_path))
{
    // Only a dead holder makes the lock stale, never its age: the first
    // instance may run for weeks.
    m_lock->setStaleLockTime(0);
}

bool CSingleInstance::acquire()
{
    if (m_path.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(m_path).path());
    m_held = m_lock->tryLock(0);
    return m_held;
}

QString CSingleInstance::defaultFolder()
{
    // Qt hands out the runtime folder only when it is this user's own and
    // closed to others.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime;
    // Without it (another user made /tmp/runtime-<name> first) the shared
    // temporary folder would let any local user plant the lock and keep the
    // program from starting.
    const QString folder = privateFolder();
    return makePrivate(folder) ? folder : QString();
}

QString CSingleInstance::privateFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
           + QStringLiteral("/single-instance");
}

// Creates the folder with mode 0700, or closes one this user already owns;
// a folder of another user, or a link, is refused.
bool CSingleInstance::makePrivate(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    QDir().mkpath(QFileInfo(folder).path());
    if (::mkdir(path.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        qWarning("single instance: cannot make %s", path.constData());
        return false;
    }
    struct stat info = {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
        qWarning("single instance: %s is not a folder of this user", path.constData());
        return false;
    }
    return (info.st_mode & (S_IRWXG | S_IRWXO)) == 0 || ::chmod(path.constData(), S_IRWXU) == 0;
}
