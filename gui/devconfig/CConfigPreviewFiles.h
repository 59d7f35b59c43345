#pragma once

#include <QString>
#include <QTemporaryDir>

// Where the configuration pages' preview snapshots go (overlay, video
// detection, intelligent analysis, parking): a temporary folder of the
// container's own. A page may load its preview again while it is shown, so
// the files stay until the operator leaves the page and go with the
// container; none piles up among the operator's own snapshots.
class CConfigPreviewFiles
{
public:
    // Empty when no temporary folder could be made: the core library then
    // chooses the file itself.
    QString folder() const;
    // Removes the previews taken so far.
    void clear();

private:
    QTemporaryDir m_folder;
};
