#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>

// Where the tests put the pictures a reviewer looks at, made if missing:
// TAVRIN_GALLERY_DIR, else gallery/ in the build folder (the test programs
// live in its tests/), whatever folder a program was started from, so no
// picture lands in the source tree.
inline QString galleryFolder()
{
    const QString folder = qEnvironmentVariable(
        "TAVRIN_GALLERY_DIR", QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../gallery"));
    QDir().mkpath(folder);
    return folder;
}
