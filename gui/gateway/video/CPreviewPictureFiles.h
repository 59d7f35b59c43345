#pragma once

#include <QString>

// The picture files this program downloaded only to show them in a cell.
// A video frame removes the picture it painted when it moves on to another
// one or goes away, but only a file claimed here: a path handed over from
// anywhere else is never deleted.
class CPreviewPictureFiles
{
public:
    // Marks a file the program wrote for preview as the program's to remove.
    static void claim(const QString &path);
    static bool isClaimed(const QString &path);
    // Removes the file when it was claimed; anything else stays on disk.
    static bool release(const QString &path);
};
