#pragma once

#include "../widgets/KitTestSupport.h"
#include "CMainIni.h"
#include "SkinColor.h"
#include "TestAppDir.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

// Helpers of the application-shell tests: a fresh application folder with
// the shipped skin, a version.txt and a config.ini of the test's choosing.
namespace ShellTest {

inline void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
}

// The update check never leaves this machine: port 9 on loopback refuses.
inline const QByteArray kLoopbackUpdate = "[Update]\nServer=127.0.0.1\nPort=9\n";

inline const QByteArray kVersionFile = "[info]\nappname=Bastrel\nversion=V2.0.1.3.4567\nreleasedate=20150609\n"
                                       "email=support@bastrel.example\nhomepage=https://bastrel.example/\n"
                                       "updatable=true\n";

// Shipped skin, loaded, and the program's style sheet applied.
inline bool prepareAppDir(const TestAppDir &app, const QByteArray &config = QByteArray())
{
    if (!KitTest::copyTree(KitTest::shippedSkinDir(), app.file("skin/default")))
        return false;
    writeFile(app.file("config.ini"), kLoopbackUpdate + config);
    writeFile(app.file("version.txt"), kVersionFile);
    CMainIni::loadData();
    loadSkin();
    QFile sheetFile(getSkinPath() + "/style.ss");
    if (!sheetFile.open(QIODevice::ReadOnly))
        return false;
    QString sheet = QString::fromUtf8(sheetFile.readAll());
    applySkinStyleSheet(sheet);
    qApp->setStyleSheet(sheet);
    return true;
}

} // namespace ShellTest
