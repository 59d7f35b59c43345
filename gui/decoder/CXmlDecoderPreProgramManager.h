#pragma once

#include "DecoderProgram.h"

#include <QMap>
#include <QMutex>
#include <QString>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}

// The decoder schemes of the logged-in user, held in memory and stored in the
// user's DecoderXml.xml. A file that existed but could not be read whole is
// never silently replaced: the first save after such a load keeps it as
// DecoderXml.xml.bak.
class CXmlDecoderPreProgramManager
{
public:
    enum Result {
        Ok = 0,
        InvalidParameter = -101,
        FileFailed = -102,
        NoRoot = -201,
        MissingNumber = -401,
        MissingText = -402,
    };

    CXmlDecoderPreProgramManager();
    virtual ~CXmlDecoderPreProgramManager();

    int loadFile(const QString &path);
    int saveFile();
    int loadFromBuffer(const char *text);
    int saveToBuffer(char *buffer, int capacity, int *count);

    void clearPrograms();
    const QMap<int, DecoderProgram *> &programs() const { return m_programs; }
    DecoderProgram *findProgramByName(const QString &name);
    DecoderProgram *findProgramById(int id);
    bool hasProgramName(const QString &name);
    DecoderProgram *createProgram(const QString &wishedName);
    bool removeProgram(int id);

    int nextProgramId() const { return m_nextProgramId; }
    QString filePath() const { return m_filePath; }
    static QString backupPath(const QString &path) { return path + QStringLiteral(".bak"); }

private:
    int readXml(const tinyxml2::XMLDocument &document);
    int readProgram(const tinyxml2::XMLElement *element, DecoderProgram *program);
    int writeXml(tinyxml2::XMLDocument &document) const;
    bool keepUnreadableFile();

    QMutex m_mutex;
    QString m_filePath;
    QMap<int, DecoderProgram *> m_programs;
    int m_nextProgramId = 1;
    QString m_errorText;
    // The remembered file existed but did not load whole.
    bool m_keepOnSave = false;
    // The last read left out part of the file: the schemes after an unnamed
    // one, or a second window of one decoder in a scheme.
    bool m_droppedContent = false;
};
