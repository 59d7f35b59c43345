#include "CShowInFolder.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {
const QString FileManagerService = QStringLiteral("org.freedesktop.FileManager1");
const QString FileManagerPath = QStringLiteral("/org/freedesktop/FileManager1");
// A file manager that hangs must not keep the operator from the folder for long.
constexpr int FileManagerTimeoutMs = 5000;
}

void CShowInFolder::show(const QString &filePath, FailureHandler onFailure)
{
    const QFileInfo file(filePath);
    const QString folder = file.absolutePath();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder(folder, onFailure);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(FileManagerService, FileManagerPath, FileManagerService, QStringLiteral("ShowItems"));
    // The file's URI and an empty start-up id: no start-up notification to hand on.
    call << QStringList{QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)} << QString();
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, FileManagerTimeoutMs), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, folder, onFailure = std::move(onFailure)] {
                         watcher->deleteLater();
                         if (watcher->isError())
                             openFolder(folder, onFailure);
                     });
}

void CShowInFolder::openFolder(const QString &folder, const FailureHandler &onFailure)
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)) && onFailure)
        onFailure(folder);
}
