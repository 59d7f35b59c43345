#include "AppPaths.h"

#include <QDir>
#include <QFileInfo>

namespace AppPaths {

QString appDir()
{
    const QByteArray fromEnv = qgetenv("TAVRIN_APP_DIR");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(fromEnv));
    // Works without a QCoreApplication, as the library may be loaded first.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    return QFileInfo(exe.symLinkTarget()).absolutePath();
}

QString globalConfigPath()
{
    return appDir() + QStringLiteral("/config.ini");
}

QString usersDir()
{
    return appDir() + QStringLiteral("/data/users");
}

QString errorLogDir()
{
    return appDir() + QStringLiteral("/ErrorLog");
}

bool makeDirectories(const QString &path)
{
    if (path.isEmpty())
        return false;
    QString withSlash = path;
    if (!withSlash.endsWith(QLatin1Char('/')))
        withSlash += QLatin1Char('/');
    return QDir().mkpath(withSlash);
}

} // namespace AppPaths
