#pragma once

#include "CMainIni.h"
#include "SkinColor.h"
#include "TestAppDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

// Helpers shared by the widget-kit tests.
namespace KitTest {

inline QString sourceDir()
{
    return qEnvironmentVariable("TAVRIN_SOURCE_DIR", QStringLiteral(TAVRIN_TEST_SOURCE_DIR));
}

inline QString shippedSkinDir()
{
    return sourceDir() + "/resources/app/skin/default";
}

inline bool copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        QFile::remove(target);
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

// Puts the shipped default skin into the application folder and loads it.
inline bool loadShippedSkin(const TestAppDir &app)
{
    if (!copyTree(shippedSkinDir(), app.file("skin/default")))
        return false;
    CMainIni::loadData();
    loadSkin();
    return true;
}

inline void writeConfig(const TestAppDir &app, const QByteArray &text)
{
    QFile file(app.file("config.ini"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    file.close();
    CMainIni::loadData();
}

} // namespace KitTest
