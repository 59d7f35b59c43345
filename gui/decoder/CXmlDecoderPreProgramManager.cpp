#include "CXmlDecoderPreProgramManager.h"

#include "FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <tinyxml2.h>

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {

const char *const RootTag = "PPRPROGRAM";
const char *const ProgramTag = "PROGRAM";
const char *const WindowTag = "WND";
const char *const GlobalTag = "GLOBAL";

// Numbers are read as the C library reads them: blanks and a sign first,
// then digits up to the first other character; no digits read as 0.
bool readNumber(const XMLElement *element, const char *name, int *value)
{
    const char *text = element->Attribute(name);
    if (!text)
        return false;
    *value = int(std::strtol(text, nullptr, 10));
    return true;
}

bool readText(const XMLElement *element, const char *name, QString *value)
{
    const char *text = element->Attribute(name);
    if (!text)
        return false;
    *value = QString::fromUtf8(text);
    return true;
}

// A default rectangle or a window without a device is not worth storing.
bool isWritten(const DecoderWindow *window)
{
    return window && !window->rect.isNull() && window->deviceId >= 0;
}

} // namespace

CXmlDecoderPreProgramManager::CXmlDecoderPreProgramManager() = default;

CXmlDecoderPreProgramManager::~CXmlDecoderPreProgramManager()
{
    clearPrograms();
}

int CXmlDecoderPreProgramManager::loadFile(const QString &path)
{
    if (path.isEmpty())
        return InvalidParameter;
    clearPrograms();
    m_filePath = path;
    m_keepOnSave = false;
    m_droppedContent = false;
    QFile file(path);
    if (!file.exists())
        return FileFailed;  // a user's first start: nothing to keep
    QByteArray text;
    if (file.open(QIODevice::ReadOnly))
        text = file.readAll();
    XMLDocument document;
    int result = FileFailed;
    if (!text.isEmpty() && document.Parse(text.constData(), size_t(text.size())) == tinyxml2::XML_SUCCESS)
        result = readXml(document);
    m_keepOnSave = result != Ok || m_droppedContent;
    return result;
}

int CXmlDecoderPreProgramManager::saveFile()
{
    if (m_filePath.isEmpty())
        return InvalidParameter;
    XMLDocument document;
    const int built = writeXml(document);
    if (built < 0)
        return built;
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    if (m_keepOnSave && !keepUnreadableFile())
        return FileFailed;
    QDir().mkpath(QFileInfo(m_filePath).path());
    return FileReplace::write(m_filePath, QByteArray(printer.CStr(), printer.CStrSize() - 1)) ? Ok : FileFailed;
}

// Copies the file that did not load whole beside itself, once, before the
// first save overwrites it: the schemes it still holds stay recoverable.
bool CXmlDecoderPreProgramManager::keepUnreadableFile()
{
    const QString backup = backupPath(m_filePath);
    if (QFile::exists(m_filePath)) {
        QFile::remove(backup);
        if (!QFile::copy(m_filePath, backup))
            return false;
    }
    m_keepOnSave = false;
    return true;
}

int CXmlDecoderPreProgramManager::loadFromBuffer(const char *text)
{
    if (!text) {
        m_errorText = QStringLiteral("Invalid Param");
        return InvalidParameter;
    }
    XMLDocument document;
    if (document.Parse(text) != tinyxml2::XML_SUCCESS) {
        m_errorText = QStringLiteral("Document Parse Data Failed, Maybe Invalid XML Format");
        return FileFailed;
    }
    return readXml(document);
}

int CXmlDecoderPreProgramManager::saveToBuffer(char *buffer, int capacity, int *count)
{
    if (!buffer || capacity <= 0) {
        m_errorText = QStringLiteral("Invalid Param");
        return InvalidParameter;
    }
    buffer[0] = '\0';
    XMLDocument document;
    const int built = writeXml(document);
    if (built < 0) {
        m_errorText = QStringLiteral("Packet XML Failed");
        return built;
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    const int length = printer.CStrSize() - 1;
    if (length >= capacity) {
        m_errorText = QStringLiteral("Document to String Failed");
        return FileFailed;
    }
    std::memcpy(buffer, printer.CStr(), size_t(length) + 1);
    if (count)
        *count += length;
    return Ok;
}

int CXmlDecoderPreProgramManager::readXml(const XMLDocument &document)
{
    const XMLElement *root = document.FirstChildElement(RootTag);
    if (!root)
        return NoRoot;
    for (const XMLElement *element = root->FirstChildElement(ProgramTag); element;
         element = element->NextSiblingElement(ProgramTag)) {
        auto *program = new DecoderProgram;
        const int result = readProgram(element, program);
        if (result != Ok || program->name.isEmpty()) {
            // An unnamed scheme ends the list: the schemes after it are not
            // read, so the file holds more than memory does.
            m_droppedContent = true;
            delete program;
            return result;
        }
        delete m_programs.value(program->id);
        m_programs.insert(program->id, program);
        const XMLElement *global = root->FirstChildElement(GlobalTag);
        m_nextProgramId = 1;
        if (global && !readNumber(global, "index", &m_nextProgramId))
            return MissingNumber;
    }
    return Ok;
}

int CXmlDecoderPreProgramManager::readProgram(const XMLElement *element, DecoderProgram *program)
{
    int used = 0;
    if (!readNumber(element, "id", &program->id))
        return MissingNumber;
    if (!readText(element, "name", &program->name))
        return MissingText;
    if (!readNumber(element, "used", &used))
        return MissingNumber;
    program->used = used != 0;
    if (program->name.isEmpty())
        return Ok;
    for (const XMLElement *wnd = element->FirstChildElement(WindowTag); wnd; wnd = wnd->NextSiblingElement(WindowTag)) {
        auto *window = new DecoderWindow;
        program->windows.append(window);
        if (!readNumber(wnd, "devID", &window->deviceId) || !readText(wnd, "name", &window->name))
            return MissingText;
        int left = 0, top = 0, right = 0, bottom = 0;
        if (!readNumber(wnd, "left", &left) || !readNumber(wnd, "top", &top) || !readNumber(wnd, "right", &right)
            || !readNumber(wnd, "bottom", &bottom))
            return MissingNumber;
        window->rect.setCoords(left, top, right, bottom);
        // One decoder has one rectangle on a wall: the wall knows its items
        // by decoder, and a second one would outlive its window. The file
        // keeps the second (it is copied aside before the next save).
        if (std::count_if(program->windows.cbegin(), program->windows.cend(), [window](const DecoderWindow *w) {
                return w->deviceId == window->deviceId;
            }) > 1) {
            program->windows.removeLast();
            delete window;
            m_droppedContent = true;
        }
    }
    return Ok;
}

int CXmlDecoderPreProgramManager::writeXml(XMLDocument &document) const
{
    document.InsertEndChild(document.NewDeclaration());
    XMLElement *root = document.NewElement(RootTag);
    for (const DecoderProgram *program : m_programs) {
        XMLElement *element = document.NewElement(ProgramTag);
        element->SetAttribute("id", program->id);
        element->SetAttribute("name", program->name.toUtf8().constData());
        element->SetAttribute("used", program->used ? "1" : "0");
        for (const DecoderWindow *window : program->windows) {
            if (!isWritten(window))
                continue;
            XMLElement *wnd = document.NewElement(WindowTag);
            wnd->SetAttribute("devID", window->deviceId);
            wnd->SetAttribute("name", window->name.toUtf8().constData());
            wnd->SetAttribute("left", window->rect.left());
            wnd->SetAttribute("top", window->rect.top());
            wnd->SetAttribute("right", window->rect.right());
            wnd->SetAttribute("bottom", window->rect.bottom());
            element->InsertEndChild(wnd);
        }
        root->InsertEndChild(element);
    }
    XMLElement *global = document.NewElement(GlobalTag);
    global->SetAttribute("index", m_nextProgramId);
    root->InsertEndChild(global);
    document.InsertEndChild(root);
    return Ok;
}

void CXmlDecoderPreProgramManager::clearPrograms()
{
    qDeleteAll(m_programs);
    m_programs.clear();
}

DecoderProgram *CXmlDecoderPreProgramManager::findProgramByName(const QString &name)
{
    QMutexLocker lock(&m_mutex);
    for (DecoderProgram *program : std::as_const(m_programs))
        if (program->name == name)
            return program;
    return nullptr;
}

DecoderProgram *CXmlDecoderPreProgramManager::findProgramById(int id)
{
    QMutexLocker lock(&m_mutex);
    return m_programs.value(id);
}

bool CXmlDecoderPreProgramManager::hasProgramName(const QString &name)
{
    return findProgramByName(name) != nullptr;
}

DecoderProgram *CXmlDecoderPreProgramManager::createProgram(const QString &wishedName)
{
    QString candidate = wishedName;
    for (int k = 1; hasProgramName(candidate); ++k)
        candidate = QStringLiteral("%1 %2").arg(wishedName).arg(k);
    auto *program = new DecoderProgram;
    program->name = candidate;
    QMutexLocker lock(&m_mutex);
    // A file without its index (or with one behind its schemes) must not
    // make the new scheme take a stored scheme's id and so replace it.
    while (m_programs.contains(m_nextProgramId))
        ++m_nextProgramId;
    program->id = m_nextProgramId++;
    m_programs.insert(program->id, program);
    return program;
}

bool CXmlDecoderPreProgramManager::removeProgram(int id)
{
    QMutexLocker lock(&m_mutex);
    DecoderProgram *program = m_programs.take(id);
    if (!program)
        return false;
    delete program;
    saveFile();
    return true;
}
