#include "CFileChooser.h"

#include <QFileDialog>

namespace {
CFileChooser::Hook &installedHook()
{
    static CFileChooser::Hook hook;
    return hook;
}
} // namespace

void CFileChooser::setHook(Hook hook)
{
    installedHook() = std::move(hook);
}

QString CFileChooser::existingFolder(QWidget *parent, const QString &caption, const QString &folder)
{
    return choose(parent, {Kind::Folder, caption, folder, QString()});
}

QString CFileChooser::openFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    return choose(parent, {Kind::OpenFile, caption, folder, filter});
}

QString CFileChooser::choose(QWidget *parent, const Request &request)
{
    if (installedHook())
        return installedHook()(parent, request);
    if (request.kind == Kind::Folder)
        return QFileDialog::getExistingDirectory(parent, request.caption, request.folder,
                                                 QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    return QFileDialog::getOpenFileName(parent, request.caption, request.folder, request.filter);
}
