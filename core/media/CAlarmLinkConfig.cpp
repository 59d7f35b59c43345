#include "CAlarmLinkConfig.h"

#include "TextField.h"

#include <QFile>
#include <QSaveFile>
#include <cstdlib>
#include <tinyxml2.h>

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace tavrin {

namespace {

// The file's kind elements, in the order they are read and written.
struct KindName
{
    int16_t kind;
    const char *element;
};
constexpr KindName KindOrder[] = {
    {AlarmLinkMotion, "MotionDetecet"},
    {AlarmLinkVideoLost, "VideoLost"},
    {AlarmLinkSensor, "AlarmSensor"},
    {AlarmLinkVideoShelter, "VideoShelter"},
};

// Values read as the C library's atoi does (leading blanks, sign, digits;
// 0 without digits), kept to the field's width.
long long numberOf(const char *text)
{
    return std::strtoll(text, nullptr, 10);
}

// Reads the required attributes of one element; false when one is missing.
class RequiredAttributes
{
public:
    explicit RequiredAttributes(const XMLElement &element) : m_element(element) {}
    template <typename T>
    RequiredAttributes &read(const char *name, T *field)
    {
        const char *text = m_element.Attribute(name);
        if (!text)
            m_complete = false;
        else if (m_complete)
            *field = static_cast<T>(numberOf(text));
        return *this;
    }
    bool complete() const { return m_complete; }

private:
    const XMLElement &m_element;
    bool m_complete = true;
};

void writeNumber(XMLElement *element, const char *name, long long value)
{
    element->SetAttribute(name, static_cast<int64_t>(value));
}

} // namespace

std::string CAlarmLinkConfig::entryKey(int32_t deviceId, int16_t channel, int16_t channelType)
{
    return std::to_string(deviceId) + ':' + std::to_string(channel) + ':' + std::to_string(channelType);
}

int CAlarmLinkConfig::Load(const QString &path)
{
    if (path.isEmpty())
        return ResultNoPath;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ResultFileError;
    const QByteArray text = file.readAll();
    XMLDocument document;
    if (document.Parse(text.constData(), static_cast<size_t>(text.size())) != tinyxml2::XML_SUCCESS)
        return ResultFileError;
    clearEntries();
    return parse(document);
}

int CAlarmLinkConfig::Save(const QString &path) const
{
    if (path.isEmpty())
        return ResultNoPath;
    XMLDocument document;
    build(document);
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // Unbuffered, so a short write shows in write()'s answer and the old
    // file is kept (a buffered flush can lose that on commit).
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return ResultFileError;
    const qint64 size = printer.CStrSize() - 1; // without the terminator
    if (file.write(printer.CStr(), size) != size || !file.commit())
        return ResultFileError;
    return ResultOk;
}

int CAlarmLinkConfig::parse(const XMLDocument &document)
{
    const XMLElement *root = document.FirstChildElement("AlarmLink");
    if (!root)
        return ResultNoRoot;
    for (const XMLElement *device = root->FirstChildElement("AlarmDevice"); device;
         device = device->NextSiblingElement("AlarmDevice")) {
        const int result = parseDevice(*device);
        if (result != ResultOk)
            return result;
    }
    if (const XMLElement *alarmSet = root->FirstChildElement("AlarmSet"))
        return parseAlarmSets(*alarmSet);
    return ResultOk;
}

int CAlarmLinkConfig::parseDevice(const XMLElement &element)
{
    int32_t deviceId = 0;
    int16_t channel = 0;
    int16_t channelType = 0;
    RequiredAttributes identity(element);
    identity.read("DevID", &deviceId).read("Channel", &channel).read("ChannelType", &channelType);
    if (!identity.complete())
        return ResultMissingAttribute;
    AlarmLinkDevice *entry = addEntry(deviceId, channel, channelType);
    for (const KindName &kind : KindOrder) {
        const XMLElement *kindElement = element.FirstChildElement(kind.element);
        if (!kindElement)
            continue;
        AlarmLinkSettings *settings = entry->addSettings(kind.kind);
        RequiredAttributes values(*kindElement);
        values.read("AlarmRecord", &settings->AlarmRecord)
            .read("TimeBefore", &settings->TimeBefore)
            .read("TimeAfter", &settings->TimeAfter)
            .read("Emap", &settings->Emap)
            .read("Capture", &settings->Capture)
            .read("Sound", &settings->Sound);
        if (!values.complete())
            return ResultMissingAttribute;
        for (const XMLElement *policyElement = kindElement->FirstChildElement("Policy"); policyElement;
             policyElement = policyElement->NextSiblingElement("Policy")) {
            AlarmLinkPolicy policy;
            RequiredAttributes fields(*policyElement);
            fields.read("DevID", &policy.DevID)
                .read("Channel", &policy.Channel)
                .read("window", &policy.window)
                .read("stayTime", &policy.stayTime)
                .read("Prepoint", &policy.Prepoint)
                .read("Decoder", &policy.Decoder)
                .read("DecoderChanner", &policy.DecoderChanner);
            if (!fields.complete())
                return ResultMissingAttribute;
            settings->addPolicy(policy);
        }
    }
    return ResultOk;
}

int CAlarmLinkConfig::parseAlarmSets(const XMLElement &alarmSet)
{
    for (const KindName &kind : KindOrder) {
        const XMLElement *element = alarmSet.FirstChildElement(kind.element);
        if (!element)
            continue;
        AlarmSetEntry *entry = addAlarmSet(kind.kind);
        RequiredAttributes values(*element);
        values.read("Enable", &entry->Enable).read("Sound", &entry->Sound).read("Capture", &entry->Capture);
        if (!values.complete())
            return ResultMissingAttribute;
        if (const char *soundPath = element->Attribute("SoundPath"))
            setField(entry->SoundPath, soundPath); // a longer path is cut at a character boundary
    }
    return ResultOk;
}

int CAlarmLinkConfig::build(XMLDocument &document) const
{
    document.InsertEndChild(document.NewDeclaration());
    XMLElement *root = document.NewElement("AlarmLink");

    XMLElement *alarmSet = document.NewElement("AlarmSet");
    for (const KindName &kind : KindOrder) {
        const AlarmSetEntry *entry = getAlarmSet(kind.kind);
        if (!entry)
            continue;
        XMLElement *element = document.NewElement(kind.element);
        writeNumber(element, "Enable", entry->Enable);
        writeNumber(element, "Sound", entry->Sound);
        writeNumber(element, "Capture", entry->Capture);
        element->SetAttribute("SoundPath", TextField::readBytes(entry->SoundPath, sizeof entry->SoundPath).constData());
        alarmSet->InsertEndChild(element);
    }
    root->InsertEndChild(alarmSet);

    for (const auto &[key, device] : m_entries) {
        XMLElement *deviceElement = document.NewElement("AlarmDevice");
        writeNumber(deviceElement, "DevID", static_cast<uint32_t>(device->deviceId()));
        writeNumber(deviceElement, "Channel", device->channel());
        writeNumber(deviceElement, "ChannelType", device->channelType());
        for (const KindName &kind : KindOrder) {
            const AlarmLinkSettings *settings = device->getSettings(kind.kind);
            if (!settings)
                continue;
            XMLElement *kindElement = document.NewElement(kind.element);
            writeNumber(kindElement, "AlarmRecord", settings->AlarmRecord);
            writeNumber(kindElement, "TimeBefore", settings->TimeBefore);
            writeNumber(kindElement, "TimeAfter", settings->TimeAfter);
            writeNumber(kindElement, "Emap", settings->Emap);
            writeNumber(kindElement, "Capture", settings->Capture);
            writeNumber(kindElement, "Sound", settings->Sound);
            for (const AlarmLinkPolicy &policy : settings->policies()) {
                XMLElement *policyElement = document.NewElement("Policy");
                writeNumber(policyElement, "DevID", policy.DevID);
                writeNumber(policyElement, "Channel", policy.Channel);
                writeNumber(policyElement, "window", policy.window);
                writeNumber(policyElement, "Prepoint", policy.Prepoint);
                writeNumber(policyElement, "stayTime", policy.stayTime);
                writeNumber(policyElement, "Decoder", policy.Decoder);
                writeNumber(policyElement, "DecoderChanner", policy.DecoderChanner);
                kindElement->InsertEndChild(policyElement);
            }
            deviceElement->InsertEndChild(kindElement);
        }
        root->InsertEndChild(deviceElement);
    }
    document.InsertEndChild(root);
    return ResultOk;
}

AlarmLinkDevice *CAlarmLinkConfig::addEntry(int32_t deviceId, int16_t channel, int16_t channelType)
{
    auto &slot = m_entries[entryKey(deviceId, channel, channelType)];
    slot = std::make_unique<AlarmLinkDevice>(deviceId, channel, channelType);
    return slot.get();
}

void CAlarmLinkConfig::insertEntry(std::unique_ptr<AlarmLinkDevice> entry)
{
    if (!entry)
        return;
    const std::string key = entryKey(entry->deviceId(), entry->channel(), entry->channelType());
    m_entries[key] = std::move(entry);
}

bool CAlarmLinkConfig::findEntry(int32_t deviceId, int16_t channel, int16_t channelType) const
{
    return getEntry(deviceId, channel, channelType) != nullptr;
}

AlarmLinkDevice *CAlarmLinkConfig::getEntry(int32_t deviceId, int16_t channel, int16_t channelType) const
{
    const auto it = m_entries.find(entryKey(deviceId, channel, channelType));
    return it == m_entries.end() ? nullptr : it->second.get();
}

int CAlarmLinkConfig::removeEntry(int32_t deviceId, int16_t channel, int16_t channelType)
{
    return m_entries.erase(entryKey(deviceId, channel, channelType)) ? 0 : -1;
}

void CAlarmLinkConfig::clearEntries()
{
    m_entries.clear();
    m_cursorValid = false;
}

AlarmLinkDevice *CAlarmLinkConfig::firstEntry()
{
    m_cursorValid = false;
    if (m_entries.empty())
        return nullptr;
    m_cursorKey = m_entries.begin()->first;
    m_cursorValid = true;
    return m_entries.begin()->second.get();
}

// The cursor remembers a key, not an iterator, so removing entries between
// two calls never leaves it dangling.
AlarmLinkDevice *CAlarmLinkConfig::nextEntry()
{
    if (!m_cursorValid)
        return nullptr;
    const auto it = m_entries.upper_bound(m_cursorKey);
    if (it == m_entries.end()) {
        m_cursorValid = false;
        return nullptr;
    }
    m_cursorKey = it->first;
    return it->second.get();
}

AlarmSetEntry *CAlarmLinkConfig::addAlarmSet(int16_t kind)
{
    auto &slot = m_alarmSets[kind];
    slot = std::make_unique<AlarmSetEntry>();
    slot->kind = kind;
    return slot.get();
}

AlarmSetEntry *CAlarmLinkConfig::getAlarmSet(int16_t kind) const
{
    const auto it = m_alarmSets.find(kind);
    return it == m_alarmSets.end() ? nullptr : it->second.get();
}

int CAlarmLinkConfig::removeAlarmSet(int16_t kind)
{
    return m_alarmSets.erase(kind) ? 0 : -1;
}

int CAlarmLinkConfig::copyFrom(const CAlarmLinkConfig *other)
{
    if (!other)
        return -1;
    if (other == this)
        return 0;
    clearEntries();
    clearAlarmSets();
    for (const auto &[key, device] : other->m_entries)
        insertEntry(device->clone());
    for (const auto &[kind, entry] : other->m_alarmSets)
        m_alarmSets[kind] = std::make_unique<AlarmSetEntry>(*entry);
    return 0;
}

std::unique_ptr<CAlarmLinkConfig> CAlarmLinkConfig::clone() const
{
    auto copy = std::make_unique<CAlarmLinkConfig>();
    copy->copyFrom(this);
    return copy;
}

} // namespace tavrin
