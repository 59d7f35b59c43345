#pragma once

#include <QCoreApplication>
#include <QString>

// Watches the settings writes (CMainIni's setters) that one save makes on
// this thread while the object lives: a page opens one before it stores its
// values and asks it afterwards whether every key reached its file. A page
// that says "Success" only when allWritten() never claims a save the next
// start would lose.
class CSettingsWriteCheck
{
    Q_DECLARE_TR_FUNCTIONS(CSettingsWriteCheck)

public:
    CSettingsWriteCheck();
    ~CSettingsWriteCheck();
    CSettingsWriteCheck(const CSettingsWriteCheck &) = delete;
    CSettingsWriteCheck &operator=(const CSettingsWriteCheck &) = delete;

    bool allWritten() const { return m_failedFile.isEmpty(); }
    // The first file that could not be written and why; empty when all were.
    QString failedFile() const { return m_failedFile; }
    QString reason() const { return m_reason; }
    // What the operator reads: the failed file and its reason.
    QString failureText() const { return failureText(m_failedFile, m_reason); }
    // The same for a file that another part (the core library) failed to write.
    static QString failureText(const QString &file, const QString &reason);

    // Called by the settings store after each write of a file.
    static void report(const QString &path, bool written, const QString &reason);

private:
    CSettingsWriteCheck *m_outer = nullptr;
    QString m_failedFile;
    QString m_reason;
};
