// The texts of device-log entries: a type word, a sub-kind code and a detail
// text become the Type and Remark cells of the device log page.
#include "CLogInfoDevice.h"

#include <QHash>

namespace {

enum DeviceLogType {
    SystemManager = 1,
    ConfigOperation = 2,
    StorageManager = 3,
    AlarmEvent = 4,
    RecordOperation = 5,
    UserManager = 6,
    FileAccess = 7,
};

// An alarm entry's sub-kind packs the event and the alarm kind.
const int kAlarmKinds = 15;
// Alarm kinds up to this one concern a channel.
const int kLastChannelAlarm = 5;

struct Title
{
    const char *text;
    bool bracketed;   // "[title]detail"; otherwise the title alone
};

const char *const kTypeTexts[] = {
    QT_TRANSLATE_NOOP("CLogInfoDevice", "SystemManager"),  QT_TRANSLATE_NOOP("CLogInfoDevice", "ConfigOperation"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "StorageManager"), QT_TRANSLATE_NOOP("CLogInfoDevice", "AlarmEvent"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "RecordOperation"), QT_TRANSLATE_NOOP("CLogInfoDevice", "UserManager"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "FileAccess"),
};

const Title kSystemTitles[] = {
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Shut Down"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Time Changed"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Modify Time"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Recover Time"), false},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "NTP"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Clear Log"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Reboot"), false},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Upgrade"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Update"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Set Time"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Nat Server"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Save System State"), true},
};

const Title kStorageTitles[] = {
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Set Driver"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "ClearDriver"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Disk Over"), false},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Disk Changed"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Disk Error"), true},
};

const Title kUserTitles[] = {
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Login"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Logout"), false},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Restore"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Add User"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Modify User"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Delete User"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Modify Password"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Add Group"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Delete Group"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Modify Group"), true},
};

const Title kFileTitles[] = {
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "File Access Error"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "File Search"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "File Access"), true},
};

const char *const kRecordTitles[] = {
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Manual Record"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Timing Record"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Close Record"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Unknow"),
};

const char *const kAlarmEvents[] = {
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Event Start"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Event Stop"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Event Latch"),
};

const char *const kAlarmTitles[kAlarmKinds] = {
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Local Alarm"),      QT_TRANSLATE_NOOP("CLogInfoDevice", "Alarm Net"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Alarm Manual"),     QT_TRANSLATE_NOOP("CLogInfoDevice", "Motion Detect"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Loss Detect"),      QT_TRANSLATE_NOOP("CLogInfoDevice", "Camera Masking"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Video Split"),      QT_TRANSLATE_NOOP("CLogInfoDevice", "Storage Failure"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Storage Low Space"), QT_TRANSLATE_NOOP("CLogInfoDevice", "Net Abort"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Storage Not Exist"), QT_TRANSLATE_NOOP("CLogInfoDevice", "IP Conflict"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Video Analyze"),    QT_TRANSLATE_NOOP("CLogInfoDevice", "Human Detect"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Face Detection"),
};

// The configuration keys a saved configuration is named by; each shows as
// itself unless it has a display text of its own.
const char *const kConfigKeys[] = {
    "NetCommon", "NetDNS", "MotionDetect", "Record", "GUISet", "Play", "VideoWidget", "VideoColor", "OSDInfo",
    "NetDHCP", "General", "Location", "BlindDetect", "LossDetect", "AlarmOut", "LocalAlarm", "EncodeStaticParam",
    "EncodeStaticParamV2", "Encode", "NetDDNS", "NetEmail", "NetNTP", "NetPPPoE", "Wifi", "Nat", "RS485", "Param",
    "ClearDriver", "StorageNotExist", "NetIPConflict", "StorageLowSpace", "Snapshot", "RemoteDeviceV3", "Analyze",
    "StorageFailure", "Net3G", "AlarmServer", "DecodeParam", "Correspondent", "NetAlarm", "PTZAlarmProtocol",
    "AccountManual", "ExUserMap", "Guide", "TimeZone", "VideoOut", "CarPlate", "ParameterEx", "NetAbort", "ParamEx",
    "FtpAutoUpload", "TranCommData",
};

const QHash<QString, const char *> &configDisplayTexts()
{
    static const QHash<QString, const char *> texts = {
        {QStringLiteral("GUISet"), QT_TRANSLATE_NOOP("CLogInfoDevice", "GUI")},
        {QStringLiteral("Play"), QT_TRANSLATE_NOOP("CLogInfoDevice", "Play Back")},
        {QStringLiteral("VideoWidget"), QT_TRANSLATE_NOOP("CLogInfoDevice", "Video Widget")},
        {QStringLiteral("VideoColor"), QT_TRANSLATE_NOOP("CLogInfoDevice", "Video Color")},
        {QStringLiteral("OSDInfo"), QT_TRANSLATE_NOOP("CLogInfoDevice", "OSD Info")},
        {QStringLiteral("BlindDetect"), QT_TRANSLATE_NOOP("CLogInfoDevice", "Camera Masking")},
        {QStringLiteral("LossDetect"), QT_TRANSLATE_NOOP("CLogInfoDevice", "Loss Detect")},
        {QStringLiteral("AlarmOut"), QT_TRANSLATE_NOOP("CLogInfoDevice", "Alarm Out")},
        {QStringLiteral("LocalAlarm"), QT_TRANSLATE_NOOP("CLogInfoDevice", "Local Alarm")},
        {QStringLiteral("ClearDriver"), QT_TRANSLATE_NOOP("CLogInfoDevice", "Clear Driver")},
        {QStringLiteral("NetIPConflict"), QT_TRANSLATE_NOOP("CLogInfoDevice", "NetIP Conflict")},
        {QStringLiteral("StorageLowSpace"), QT_TRANSLATE_NOOP("CLogInfoDevice", "Storage Low Space")},
        {QStringLiteral("StorageFailure"), QT_TRANSLATE_NOOP("CLogInfoDevice", "Storage Failure")},
    };
    return texts;
}

// The translated display text of a configuration key; a detail that names
// no key is shown as it came.
QString configText(const QString &detail)
{
    for (const char *key : kConfigKeys) {
        if (detail != QLatin1String(key))
            continue;
        const char *display = configDisplayTexts().value(detail, key);
        return CLogInfoDevice::tr(display);
    }
    return detail;
}

template <typename T, size_t N>
const T *entryAt(const T (&table)[N], int index)
{
    return index >= 0 && size_t(index) < N ? &table[index] : nullptr;
}

// The title of the kinds whose remark is "[title]detail" or the title alone.
const Title *plainTitle(int typeCode, int subKind)
{
    switch (typeCode) {
    case SystemManager: return entryAt(kSystemTitles, subKind);
    case StorageManager: return entryAt(kStorageTitles, subKind);
    case UserManager: return entryAt(kUserTitles, subKind);
    case FileAccess: return entryAt(kFileTitles, subKind);
    default: return nullptr;
    }
}

// Two system details that the device reports as words.
QString systemDetail(int subKind, const QString &detail)
{
    if (subKind == 1 && detail == QLatin1String("TimeChanged"))
        return CLogInfoDevice::tr("Check Time");
    if (subKind == 4 && detail == QLatin1String("ServerError"))
        return CLogInfoDevice::tr("Server Error");
    return detail;
}

} // namespace

// Sub-kinds that no table lists give an empty title and remark.
void CLogInfoDevice::translateLogInfo(int typeCode, int subKind, QString detail)
{
    m_typeText.clear();
    m_titleText.clear();
    m_remarkText.clear();
    const char *const *type = entryAt(kTypeTexts, typeCode - 1);
    if (!type)
        return;
    m_typeText = tr(*type);
    if (const Title *title = plainTitle(typeCode, subKind)) {
        m_titleText = tr(title->text);
        const QString shown = typeCode == SystemManager ? systemDetail(subKind, detail) : detail;
        m_remarkText = title->bracketed ? QLatin1Char('[') + m_titleText + QLatin1Char(']') + shown : m_titleText;
    } else if (typeCode == ConfigOperation && subKind == 0) {
        m_titleText = tr("Save Config");
        m_remarkText = QLatin1Char('[') + m_titleText + QLatin1Char(']') + configText(detail);
    } else if (typeCode == AlarmEvent) {
        translateAlarm(subKind, detail);
    } else if (typeCode == RecordOperation) {
        translateRecord(subKind);
    }
}

void CLogInfoDevice::translateAlarm(int subKind, const QString &detail)
{
    if (subKind < 0)
        return;
    const char *const *event = entryAt(kAlarmEvents, subKind / kAlarmKinds);
    const int kind = subKind % kAlarmKinds;
    m_titleText = tr(kAlarmTitles[kind]);
    m_remarkText = QLatin1Char('[') + (event ? tr(*event) : QString()) + QLatin1Char(']') + m_titleText + detail;
    if (kind <= kLastChannelAlarm)
        m_remarkText += QLatin1Char(' ') + tr("Channel");
}

// The detail of a record entry is never shown.
void CLogInfoDevice::translateRecord(int subKind)
{
    if (const char *const *title = entryAt(kRecordTitles, subKind)) {
        m_titleText = tr(*title);
        m_remarkText = QLatin1Char('[') + tr("Record") + QLatin1Char(']') + m_titleText;
    }
}
