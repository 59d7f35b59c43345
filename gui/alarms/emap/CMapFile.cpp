#include "CMapFile.h"

#include "CMainIni.h"
#include "FancyMessageBox.h"
#include "FileReplace.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <tinyxml2.h>

namespace {
const QString kRefusedCharacters = QStringLiteral(".[]%/\\*?<>|");
const QStringList kPictureSuffixes = {QStringLiteral("png"), QStringLiteral("xpm"), QStringLiteral("jpg"),
                                      QStringLiteral("bmp")};

bool hasControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return true;
    }
    return false;
}
} // namespace

QString CMapFile::mapFilePath()
{
    return CMainIni::userFolderPath() + QStringLiteral("/map.xml");
}

QString CMapFile::mapsFolder()
{
    return CMainIni::userFolderPath() + QStringLiteral("/maps");
}

QString CMapFile::attribute(const tinyxml2::XMLElement *element, const char *name)
{
    const char *value = element ? element->Attribute(name) : nullptr;
    return value ? QString::fromLocal8Bit(value) : QString();
}

void CMapFile::setAttribute(tinyxml2::XMLElement *element, const char *name, const QString &value)
{
    element->SetAttribute(name, value.toLocal8Bit().constData());
}

QPoint CMapFile::readPos(const tinyxml2::XMLElement *element)
{
    return parsePos(attribute(element, "pos"));
}

QPoint CMapFile::parsePos(const QString &text)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    const QString x = colon < 0 ? text : text.left(colon);
    const QString y = colon < 0 ? QString() : text.mid(colon + 1);
    return QPoint(x.toInt(), y.toInt());
}

QString CMapFile::posText(const QPoint &point)
{
    return QString::asprintf("%d:%d", point.x(), point.y());
}

QPair<int, int> CMapFile::parseChannelId(const QString &id)
{
    const auto leading = [](const QString &text) {
        int digits = 0;
        while (digits < text.size() && (text.at(digits).isDigit() || (digits == 0 && text.at(0) == QLatin1Char('-'))))
            ++digits;
        return text.left(digits).toInt();
    };
    const int underscore = id.indexOf(QLatin1Char('_'));
    return {leading(underscore < 0 ? id : id.left(underscore)), underscore < 0 ? 0 : leading(id.mid(underscore + 1))};
}

bool CMapFile::isSafeMapName(const QString &name)
{
    if (name.isEmpty() || name.contains(QStringLiteral("..")) || hasControlCharacter(name))
        return false;
    for (const QChar c : name) {
        if (kRefusedCharacters.contains(c))
            return false;
    }
    return true;
}

bool CMapFile::isPictureFile(const QString &path)
{
    return kPictureSuffixes.contains(QFileInfo(path).suffix().toLower());
}

QString CMapFile::copyPathFor(const QString &name, const QString &picture)
{
    if (!isSafeMapName(name) || !isPictureFile(picture))
        return QString();
    const QString copy = mapsFolder() + QLatin1Char('/') + name + QLatin1Char('.') + QFileInfo(picture).suffix();
    return isInsideMapsFolder(copy) ? copy : QString();
}

bool CMapFile::isInsideMapsFolder(const QString &path)
{
    const QString folder = QDir(mapsFolder()).canonicalPath();
    if (folder.isEmpty() || path.isEmpty())
        return false;
    // The folder part must resolve to the maps folder itself: links and
    // ".." inside the path are followed before comparing.
    const QFileInfo info(path);
    const QString parent = QDir(info.absolutePath()).canonicalPath();
    if (parent != folder)
        return false;
    return !info.exists() || info.canonicalFilePath().startsWith(folder + QLatin1Char('/'));
}

bool CMapFile::removePictureCopy(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (!isInsideMapsFolder(path) || !QFileInfo(path).isFile()) {
        qWarning() << "Map picture outside the maps folder is not deleted:" << path;
        return false;
    }
    return QFile::remove(path);
}

void CMapFile::fillEmpty(tinyxml2::XMLDocument &document)
{
    document.Clear();
    document.InsertEndChild(document.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
    tinyxml2::XMLElement *root = document.NewElement("MapInfo");
    document.InsertEndChild(root);
    root->InsertEndChild(document.NewElement("Maps"));
    tinyxml2::XMLElement *next = document.NewElement("NextMap");
    next->SetAttribute("id", "1");
    root->InsertEndChild(next);
}

QString CMapFile::saveFailedText()
{
    return QCoreApplication::translate("CEMapWidget", "Save Fail");
}

bool CMapFile::save(const tinyxml2::XMLDocument &document, const QString &path)
{
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    QString error;
    const bool saved = FileReplace::write(path, QByteArray(printer.CStr(), printer.CStrSize() - 1), &error);
    if (!saved) {
        qWarning() << "Map file not written:" << path << error;
        FancyMessageBox::showMessage(saveFailedText());
    }
    return saved;
}
