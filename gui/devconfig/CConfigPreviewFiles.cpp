#include "CConfigPreviewFiles.h"

#include <QDir>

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
