#pragma once

#include <QByteArray>
#include <QString>

// Files that replace others whole: written beside the target first, then put
// in its place by one rename, so the target is never left half written and
// a failed copy leaves the old target as it was.
namespace FileReplace {
// Where a file is written before it takes target's place (a hidden name in
// target's folder).
QString partPath(const QString &target);
// Puts part in target's place; part is removed when that fails.
bool replace(const QString &part, const QString &target);
// Copies from over target through a part file.
bool copy(const QString &from, const QString &target);
// Makes bytes target's whole content (QSaveFile). A short write (full disk,
// size limit) can pass the file device's own checks, so the written size is
// compared before the new file takes the old one's place: on failure target
// stays as it was, and error (when given) says why.
bool write(const QString &target, const QByteArray &bytes, QString *error = nullptr);
}
