#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <sys/stat.h>

namespace FileMode {

// The file's permission bits in octal as stat(1) prints them ("600"), or an
// empty text when the file is missing.
inline QString of(const QString &path)
{
    QProcess stat;
    stat.start(QStringLiteral("stat"), {QStringLiteral("-c"), QStringLiteral("%a"), path});
    if (!stat.waitForFinished(30000) || stat.exitCode() != 0)
        return QString();
    return QString::fromLatin1(stat.readAllStandardOutput()).trimmed();
}

// The usual umask of a desktop session while it lives: files made without
// care come out readable by everyone (644).
class SharedUmask
{
public:
    SharedUmask() : m_previous(::umask(022)) {}
    ~SharedUmask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

} // namespace FileMode
