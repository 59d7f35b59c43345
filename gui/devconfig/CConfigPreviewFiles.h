#pragma once

#include <QString>
#include <QTemporaryDir>

// Where the configuration pages' preview snapshots go (overlay, video
// detection, intelligent analysis, parking): a temporary folder of the
// container's own. A page may load its preview again while it is shown, so
// the files stay until the operator leaves the page and go with the
// container; none piles up among the operator's own snapshots.
//
// The containers' folders lie in one folder of the program's, which goes
// when the program ends: a capture asked for just before the operator left
// the page arrives after its folder went, and the core library makes the
// folder again for it.
class CConfigPreviewFiles
{
public:
    CConfigPreviewFiles();

    // Empty when no temporary folder could be made: the core library then
    // chooses the file itself.
    QString folder() const;
    // Removes the previews taken so far.
    void clear();

    // The program's folder the containers' folders lie in; empty when it
    // could not be made.
    static QString programFolder();

private:
    QTemporaryDir m_folder;
};
