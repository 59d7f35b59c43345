#include "CGlobalData.h"

#include "CGlobalLogic.h"
#include "OwnerOnlyFile.h"
#include "PasswordCipher.h"
#include "SafeFileName.h"
#include "TextField.h"

#include <QFile>
#include <QFileInfo>
#include <tinyxml2.h>

CGlobalData *CGlobalData::s_instance = nullptr;

namespace {
using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XMLPrinter;

bool validPage(int page) { return page >= 0 && page < CGlobalData::kPreviewPages; }

// A page shows 1 to 64 windows; any other saved count reads as none saved,
// so the page keeps its own layout.
int savedWindowCount(int count) { return count >= 1 && count <= CGlobalData::kWindowsPerPage ? count : 0; }

// A decimal attribute as a 32-bit value; device IDs are written unsigned.
int intAttribute(const XMLElement *element, const char *name)
{
    const char *text = element->Attribute(name);
    if (!text)
        return 0;
    bool ok = false;
    const qlonglong value = QByteArray(text).trimmed().toLongLong(&ok);
    return ok ? static_cast<int>(static_cast<uint32_t>(value)) : 0;
}

void addDeclaration(XMLDocument &doc)
{
    doc.InsertFirstChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
}
} // namespace

CGlobalData *CGlobalData::Instance()
{
    if (!s_instance)
        s_instance = new CGlobalData();
    return s_instance;
}

void CGlobalData::UnInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

QString CGlobalData::soundFolderFor(const QString &appDir, const QString &language)
{
    const QString own = appDir + QStringLiteral("/sound/") + language + QLatin1Char('/');
    // A language name is one folder name; anything else is no language of ours.
    if (SafeFileName::isSafe(language) && QFileInfo(own).isDir())
        return own;
    return appDir + QStringLiteral("/sound/English/");
}

QString CGlobalData::getSoundPath() const { return m_soundPath; }
void CGlobalData::setSoundPath(const QString &path) { m_soundPath = path; }
void CGlobalData::setResumePreview(bool on) { m_resumePreview = on; }
bool CGlobalData::isResumePreview() const { return m_resumePreview; }

void CGlobalData::setPreviewPageOpen(int page, bool open)
{
    if (validPage(page))
        m_pageOpen[page] = open;
}

bool CGlobalData::isPreviewPageOpen(int page) const { return validPage(page) && m_pageOpen[page]; }

void CGlobalData::setPreviewPageWndCount(int page, int count)
{
    if (validPage(page))
        m_pageWindowCount[page] = count;
}

int CGlobalData::getPreviewPageWndCount(int page) const
{
    return validPage(page) ? m_pageWindowCount[page] : 0;
}

int CGlobalData::getCurrentTalkDevice() const { return m_talkDevice; }
void CGlobalData::setCurrentTalkDevice(int device) { m_talkDevice = device; }

bool CGlobalData::addDeviceItem(std::unique_ptr<DeviceItemInfo> item)
{
    if (!item || m_deviceItems.count(item->deviceId))
        return false;
    const int id = item->deviceId;
    m_deviceItems.emplace(id, std::move(item));
    return true;
}

void CGlobalData::removeDeviceItem(int device) { m_deviceItems.erase(device); }

DeviceItemInfo *CGlobalData::getDeviceItem(int device) const
{
    const auto it = m_deviceItems.find(device);
    return it == m_deviceItems.end() ? nullptr : it->second.get();
}

QList<int> CGlobalData::deviceItemIds() const
{
    QList<int> ids;
    for (const auto &entry : m_deviceItems)
        ids.append(entry.first);
    return ids;
}

int CGlobalData::exportDevices(const QString &path) const
{
    QList<DeviceListEntry> devices;
    for (const auto &entry : m_deviceItems) {
        DeviceListEntry item;
        if (CGlobalLogic::Instance()->getDeviceInfo(entry.first, &item.device) <= 0)
            continue;
        Tavrin_DeviceGroupInfo group;
        if (CGlobalLogic::Instance()->getGroupInfo(item.device.GroupID, &group) > 0)
            item.groupName = fieldText(group.Name);
        devices.append(item);
    }
    return writeDeviceList(path, devices);
}

int CGlobalData::writeDeviceList(const QString &path, const QList<DeviceListEntry> &devices)
{
    XMLDocument doc;
    addDeclaration(doc);
    XMLElement *root = doc.NewElement("DeviceManager");
    doc.InsertEndChild(root);
    for (const DeviceListEntry &entry : devices) {
        const Tavrin_DeviceInfo &device = entry.device;
        char password[kPasswordBufferSize] = {};
        encryptPassword(TextField::readBytes(device.Password, sizeof(device.Password)).constData(), password);
        XMLElement *element = doc.NewElement("Device");
        element->SetAttribute("GroupID", device.GroupID);
        element->SetAttribute("GroupName", entry.groupName.toUtf8().constData());
        element->SetAttribute("Name", TextField::readBytes(device.Name, sizeof(device.Name)).constData());
        element->SetAttribute("IP", TextField::readBytes(device.Address, sizeof(device.Address)).constData());
        element->SetAttribute("SN", TextField::readBytes(device.CloudID, sizeof(device.CloudID)).constData());
        element->SetAttribute("Port", device.Port);
        element->SetAttribute("UserName", TextField::readBytes(device.UserName, sizeof(device.UserName)).constData());
        element->SetAttribute("Password", password);
        element->SetAttribute("LoginType", device.LoginType);
        element->SetAttribute("Vendor", device.Vendor);
        element->SetAttribute("DevcType", device.DeviceType);
        element->SetAttribute("ChanNum", device.AnalogChannels);
        root->InsertEndChild(element);
    }
    // The passwords' cipher key is built into the program: only the owner
    // may read the file. A failed write is reported, so the page does not
    // announce a backup that does not exist.
    XMLPrinter printer;
    doc.Print(&printer);
    return OwnerOnlyFile::write(path, QByteArray(printer.CStr(), printer.CStrSize() - 1)) ? 1 : 0;
}

bool CGlobalData::savePreview(const QString &userFolder) const
{
    XMLDocument doc;
    addDeclaration(doc);
    XMLElement *root = doc.NewElement("preview");
    doc.InsertEndChild(root);
    for (int page = 0; page < kPreviewPages; ++page) {
        if (!m_pageOpen[page])
            continue;
        XMLElement *pageElement = doc.NewElement("page");
        pageElement->SetAttribute("PageNo", page);
        pageElement->SetAttribute("WndCount", m_pageWindowCount[page]);
        pageElement->SetAttribute("Detach", 0);
        pageElement->SetAttribute("Actived", 0);
        for (const WindowBinding &binding : getWindowBindings()) {
            if (binding.window / kWindowsPerPage != page)
                continue;
            XMLElement *monitor = doc.NewElement("Monitor");
            monitor->SetAttribute("WndNo", binding.window);
            monitor->SetAttribute("DeviceID", static_cast<unsigned>(binding.deviceId));
            monitor->SetAttribute("Channel", binding.channel);
            monitor->SetAttribute("Stream", binding.stream);
            monitor->SetAttribute("Record", 0);
            monitor->SetAttribute("Audio", 0);
            pageElement->InsertEndChild(monitor);
        }
        root->InsertEndChild(pageElement);
    }
    const QString path = userFolder + QStringLiteral("/preview.xml");
    return doc.SaveFile(QFile::encodeName(path).constData()) == tinyxml2::XML_SUCCESS;
}

QList<PreviewPage> CGlobalData::loadPreview(const QString &userFolder)
{
    QList<PreviewPage> pages;
    XMLDocument doc;
    const QString path = userFolder + QStringLiteral("/preview.xml");
    if (doc.LoadFile(QFile::encodeName(path).constData()) != tinyxml2::XML_SUCCESS)
        return pages;
    const XMLElement *root = doc.FirstChildElement("preview");
    if (!root)
        return pages;
    for (const XMLElement *page = root->FirstChildElement("page"); page;
         page = page->NextSiblingElement("page")) {
        const int pageNo = intAttribute(page, "PageNo");
        if (!validPage(pageNo))
            continue;   // a damaged file must not open some other page
        pages.append(PreviewPage{pageNo, savedWindowCount(intAttribute(page, "WndCount"))});
        for (const XMLElement *monitor = page->FirstChildElement("Monitor"); monitor;
             monitor = monitor->NextSiblingElement("Monitor")) {
            addResumeWindow(intAttribute(monitor, "DeviceID"), intAttribute(monitor, "Channel"),
                            intAttribute(monitor, "WndNo"), intAttribute(monitor, "Stream"),
                            intAttribute(monitor, "Record") != 0, intAttribute(monitor, "Audio") != 0);
        }
    }
    return pages;
}
