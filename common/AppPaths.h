#pragma once

#include <QString>

// The application folder: the folder of the executables, unless the
// environment variable TAVRIN_APP_DIR names another (tests use a fresh one).
namespace AppPaths {
QString appDir();
QString globalConfigPath();              // <app>/config.ini
QString usersDir();                      // <app>/data/users
QString errorLogDir();                   // <app>/ErrorLog
// Creates every missing folder along path; true when it exists afterwards.
bool makeDirectories(const QString &path);
}
