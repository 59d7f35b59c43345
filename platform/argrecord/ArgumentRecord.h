#pragma once

#include <QString>
#include <QStringList>

// The crash reporter, the updater and the restore program record the
// arguments they were started with when TAVRIN_RECORD_ARGUMENTS names a
// file: a JSON array of the
// arguments (without the program), written whole. Tests read it back.
namespace ArgumentRecord {
// The command line without the program, decoded from the local encoding.
QStringList arguments(int argc, char *argv[]);
// True when the variable is set and the file was written.
bool recordIfAsked(const QStringList &arguments);
QStringList read(const QString &path);
}
