#include "CConfigPreviewFiles.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString programName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("bastrel") : name;
}

// Without the program's folder a container's folder lies in the temporary
// folder itself, as before.
QString folderTemplate()
{
    const QString program = CConfigPreviewFiles::programFolder();
    if (program.isEmpty())
        return QDir(QDir::tempPath()).filePath(programName() + QStringLiteral("-page-XXXXXX"));
    return QDir(program).filePath(QStringLiteral("page-XXXXXX"));
}

} // namespace

CConfigPreviewFiles::CConfigPreviewFiles()
    : m_folder(folderTemplate())
{
}

QString CConfigPreviewFiles::programFolder()
{
    // Made at the first preview and removed, with whatever a late capture
    // left in it, when the program's statics go.
    static const QTemporaryDir program(
        QDir(QDir::tempPath())
            .filePath(programName() + QStringLiteral("-previews-XXXXXX")));
    return program.isValid() ? program.path() : QString();
}

QString CConfigPreviewFiles::folder() const
{
    return m_folder.isValid() ? m_folder.path() : QString();
}

void CConfigPreviewFiles::clear()
{
    if (!m_folder.isValid())
        return;
    QDir folder(m_folder.path());
    for (const QString &file : folder.entryList(QDir::Files))
        folder.remove(file);
}
