#pragma once

#include <QPair>
#include <QPoint>
#include <QString>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

// The rules of the operator's map file and its picture folder: where they
// live, how attributes read, which names and pictures may become a copy, and
// which files a removal may delete. Map names and picture suffixes are
// checked before any path is built from them, and only files inside the
// user's maps folder are ever deleted, whatever map.xml names.
class CMapFile
{
public:
    static QString mapFilePath();
    static QString mapsFolder();

    // Attribute text, empty when missing.
    static QString attribute(const tinyxml2::XMLElement *element, const char *name);
    static void setAttribute(tinyxml2::XMLElement *element, const char *name, const QString &value);
    // "x:y" split at the first ':'; a missing half or no number gives 0.
    static QPoint readPos(const tinyxml2::XMLElement *element);
    static QPoint parsePos(const QString &text);
    static QString posText(const QPoint &point);
    // "<device>_<channel>" read like "%d_%d": the leading digits of each
    // half, 0 for a half that is missing.
    static QPair<int, int> parseChannelId(const QString &id);

    // A name that can stand as one file name: no separators, "..",
    // control characters, nor any of .[]%/\*?<>|
    static bool isSafeMapName(const QString &name);
    static bool isPictureFile(const QString &path);
    // The copy of picture under name in the maps folder; empty when the
    // name or the picture's suffix is refused.
    static QString copyPathFor(const QString &name, const QString &picture);
    static bool isInsideMapsFolder(const QString &path);
    // Deletes a picture copy; a path outside the maps folder is left alone.
    static bool removePictureCopy(const QString &path);

    // A new file: declaration, MapInfo, empty Maps, NextMap id "1".
    static void fillEmpty(tinyxml2::XMLDocument &document);
    // Written to a temporary file and renamed, so a failed write keeps the
    // previous file; a failure is shown to the operator.
    static bool save(const tinyxml2::XMLDocument &document, const QString &path);
    static QString saveFailedText();
};
