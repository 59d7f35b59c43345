#include "CAutoStart.h"

#include "SafeFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

CAutoStart::CAutoStart(const QString &executablePath) : m_executable(executablePath) {}

QString CAutoStart::entryPath() const
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config + "/autostart/" + SafeFileName::make(QFileInfo(m_executable).completeBaseName()) + ".desktop";
}

// Desktop-entry Exec quoting: the path in double quotes, with '"', '`', '$'
// and '\' escaped by a backslash.
QString CAutoStart::execLine() const
{
    QString quoted;
    for (QChar c : m_executable) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return '"' + quoted + '"';
}

bool CAutoStart::isEnabled() const
{
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString wanted = "Exec=" + execLine();
    for (const QByteArray &line : file.readAll().split('\n'))
        if (QString::fromUtf8(line).trimmed() == wanted)
            return true;
    return false;
}

void CAutoStart::apply(bool enabled) const
{
    const QString path = entryPath();
    if (!enabled) {
        QFile::remove(path);
        return;
    }
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const QString name = QFileInfo(m_executable).completeBaseName();
    file.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nX-GNOME-Autostart-enabled=true\n")
                   .arg(name, execLine())
                   .toUtf8());
}
