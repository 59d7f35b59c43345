#pragma once

#include <QString>
#include <QStringList>

// Copies the logged-in user's data out of the user's folder: the databases,
// settings and XML files, and the e-map pictures in maps/. Databases are
// copied through SQLite (VACUUM INTO), so a copy taken while the log writer
// inserts is whole and consistent; the log writer stands still between two
// records while the files are copied. Every file is written beside its
// target first and replaces it only when complete.
class CUserDataBackup
{
public:
    CUserDataBackup(const QString &userFolder, const QString &targetFolder);

    // True when every file was copied; failures() names the others.
    bool run();
    QStringList failures() const { return m_failures; }

    static const QStringList &dataFilePatterns();
    static const QStringList &mapPicturePatterns();

private:
    void copyFolder(const QString &from, const QString &to, const QStringList &patterns);
    bool copyFile(const QString &from, const QString &to);
    bool copyDatabase(const QString &from, const QString &to);

    QString m_userFolder;
    QString m_targetFolder;
    QStringList m_failures;
};
