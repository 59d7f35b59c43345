#pragma once

#include <QString>
#include <QStringList>

// Copies a backup folder into a user's folder: its databases, settings and
// XML files, and the e-map pictures of its maps/ folder. Only plain files
// are taken, each under its own plain name inside the target; every file is
// written beside its target first and then put in its place.
class CRestoreCopy
{
public:
    CRestoreCopy(const QString &backupFolder, const QString &userFolder);

    // True when every file was copied; failures() names the others.
    bool run();
    QStringList failures() const { return m_failures; }

private:
    void copyFolder(const QString &from, const QString &to, const QStringList &patterns);
    bool copyFile(const QString &from, const QString &to);

    QString m_backupFolder;
    QString m_userFolder;
    QStringList m_failures;
};
