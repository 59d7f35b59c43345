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

namespace {
// One argument of a desktop entry's Exec key. Three rules apply, innermost
// first: inside double quotes '"', '`', '$' and '\' take a backslash; a
// literal '%' is written "%%", since '%' starts a field code; and the value
// is a key-file string, so every backslash is written twice (a literal
// backslash becomes four) and line breaks and tabs become escapes.
QString execArgument(const QString &argument)
{
    QString quoted;
    for (QChar c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
        if (c == '%')
            quoted += '%';
    }
    QString value;
    for (QChar c : '"' + quoted + '"') {
        if (c == '\\')
            value += QStringLiteral("\\\\");
        else if (c == '\n')
            value += QStringLiteral("\\n");
        else if (c == '\t')
            value += QStringLiteral("\\t");
        else if (c == '\r')
            value += QStringLiteral("\\r");
        else
            value += c;
    }
    return value;
}
}

// GLib (GNOME's autostart) looks for the program before it turns "%%" into
// '%', so an executable whose path holds a '%' is never found. Such a path
// goes to /bin/sh as an argument, where the field codes are expanded, and the
// shell runs it.
QString CAutoStart::execLine() const
{
    if (!m_executable.contains(QLatin1Char('%')))
        return execArgument(m_executable);
    return QStringLiteral("/bin/sh -c %1 %2").arg(execArgument(QStringLiteral("exec \"$0\"")), execArgument(m_executable));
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
