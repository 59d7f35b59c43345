#pragma once

// What the core library's error log holds, from every one of its files
// (they are named by the clock's day), once the queued lines are written.
#include "AppPaths.h"
#include "CErrorLog.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

inline QByteArray errorLogText()
{
    tavrin::CErrorLog::Instance()->flush();
    QByteArray all;
    for (const QFileInfo &f : QDir(AppPaths::errorLogDir()).entryInfoList({"*.log"})) {
        QFile file(f.filePath());
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}
