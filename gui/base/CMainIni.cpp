#include "CMainIni.h"

#include "AppPaths.h"
#include "CIniFile.h"
#include "CSettingsWriteCheck.h"
#include "CurrentProgram.h"
#include "PasswordCipher.h"
#include "SafeFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <atomic>

namespace {

enum class Kind { Bool, Int, Text };

struct LoadedKey
{
    QString name;
    Kind kind;
    QVariant defaultValue; // invalid: computed at load time
    bool saved;
};

const QString kFontSize = QStringLiteral("GUI/FontSize");
const QString kTitleFontSize = QStringLiteral("GUI/BoxDialogTitleTextFontSize");
const QString kLanguage = QStringLiteral("Local/language");
const QString kCloudName = QStringLiteral("DefaultDeviceInfo/CloudName");
const QString kSearchDeviceTime = QStringLiteral("Local/SearchDeviceTime");
const QString kDefaultPwd = QStringLiteral("DefaultDeviceInfo/DefaultPwd");
const QString kUserName = QStringLiteral("Login/username");
const QString kPassword = QStringLiteral("Login/password");
const QString kLoginType = QStringLiteral("Login/type");
const QString kMaxAlarmInfoNum = QStringLiteral("System/MaxAlarmInfoNum");
const QStringList kSoundFileKeys = {
    QStringLiteral("AlarmGlobal/SoundFileMD"), QStringLiteral("AlarmGlobal/SoundFileVL"),
    QStringLiteral("AlarmGlobal/SoundFileBD"), QStringLiteral("AlarmGlobal/SoundFileIOAlarm"),
    QStringLiteral("AlarmGlobal/SoundFileVAalarm")};
const int kDefaultMaxAlarmInfoNum = 30000;
const int kPlatformCaptionHeight = 22;

// Addresses of the cloud service; installations set their own.
const QString kDefaultCloudHost = QStringLiteral("cloud.orvanta.example");
const QString kDefaultRegisterUrl = QStringLiteral("https://cloud.orvanta.example/login.do?method=register");

// The global keys read once, in the order the loader reads them.
const QList<LoadedKey> &loadedKeys()
{
    static const QList<LoadedKey> keys = {
        {"Gui/showtheme", Kind::Bool, true, true},
        {"GUI/theme", Kind::Text, "default", true},
        {"GUI/Font", Kind::Text, "Microsoft YaHei", false},
        {kFontSize, Kind::Int, 10, false},
        {"GUI/MainTabBarFunctionButtonSize", Kind::Int, 100, false},
        {"GUI/MainTabBarFunctionButtonIconSize", Kind::Int, 40, false},
        {"GUI/BastrelMainWidgetArcR", Kind::Int, 10, false},
        {"GUI/BoxDialogTitleArcR", Kind::Int, 10, false},
        {"GUI/BoxDialogTitleHeight", Kind::Int, 35, false},
        {kTitleFontSize, Kind::Int, 11, false},
        {"GUI/width", Kind::Int, 1080, true},
        {"GUI/height", Kind::Int, 720, true},
        {"GUI/minimizeheight", Kind::Int, 720, true},
        {"GUI/minimizewidth", Kind::Int, 1080, true},
        {"GUI/hasframe", Kind::Bool, false, true},
        {"GUI/windowstatus", Kind::Int, 0, true},
        {"GUI/showwizard", Kind::Bool, true, true},
        {"GUI/wizardwaittime", Kind::Int, 10, true},
        {"GUI/loginlicence", Kind::Text, QString(), false},
        {"GUI/ShowBitRate", Kind::Bool, false, true},
        {"GUI/ForbidChange", Kind::Bool, false, true},
        {"GUI/AutoCapture", Kind::Bool, false, true},
        {"GUI/AutoCaptureTime", Kind::Int, 60, true},
        {"GUI/ShowBastrelHelp", Kind::Bool, true, false},
        {"ModifyIp/StartIp", Kind::Int, 101, false},
        {"ModifyIp/EndIp", Kind::Int, 255, false},
        {kUserName, Kind::Text, "admin", false},
        {kPassword, Kind::Text, QString(), false},
        {kLoginType, Kind::Int, 0, false},
        {"Login/autologin", Kind::Bool, false, false},
        {"Login/savepassword", Kind::Bool, false, false},
        {kLanguage, Kind::Text, QVariant(), true},
        {"AlarmGlobal/showAlarmTips", Kind::Bool, true, false},
        {"AlarmGlobal/AlarmTipPlace", Kind::Text, QString(), false},
        {"Local/ShowAddedDevices", Kind::Bool, false, false},
        {"Local/autoRealPlay", Kind::Bool, false, false},
        {"AlarmGlobal/LogsNumType", Kind::Int, 0, false},
        {"AlarmGlobal/MotionDetect", Kind::Bool, false, true},
        {"AlarmGlobal/SoundMD", Kind::Bool, false, true},
        {"AlarmGlobal/VideoLoss", Kind::Bool, false, true},
        {"AlarmGlobal/SoundVL", Kind::Bool, false, true},
        {"AlarmGlobal/BlindDetect", Kind::Bool, false, true},
        {"AlarmGlobal/SoundBD", Kind::Bool, false, true},
        {"AlarmGlobal/IOAlarm", Kind::Bool, false, true},
        {"AlarmGlobal/SoundIOAlarm", Kind::Bool, false, true},
        {"AlarmGlobal/SoundFileMD", Kind::Text, QString(), true},
        {"AlarmGlobal/AlarmRecord", Kind::Bool, false, true},
        {"AlarmGlobal/PreRecordTime", Kind::Int, 0, true},
        {"AlarmGlobal/VAalarm", Kind::Bool, false, true},
        {"AlarmGlobal/SoundVA", Kind::Bool, false, true},
        {"AlarmGlobal/DiskFull", Kind::Bool, false, true},
        {"AlarmGlobal/FaceDetect", Kind::Bool, false, true},
        {"AlarmGlobal/SoundDF", Kind::Bool, false, true},
        {"AlarmGlobal/SoundFD", Kind::Bool, false, true},
        {"AlarmGlobal/DiskError", Kind::Bool, false, true},
        {"AlarmGlobal/SoundDE", Kind::Bool, false, true},
        {"AlarmGlobal/HumanDetect", Kind::Bool, false, true},
        {"AlarmGlobal/SoundHumanDetect", Kind::Bool, false, true},
        {"Cloud/RegisterUrl", Kind::Text, kDefaultRegisterUrl, false},
        {"Cloud/Url", Kind::Text, kDefaultCloudHost, false},
        {"AlarmGlobal/SoundFileVL", Kind::Text, QString(), true},
        {"AlarmGlobal/SoundFileBD", Kind::Text, QString(), true},
        {"AlarmGlobal/SoundFileIOAlarm", Kind::Text, QString(), true},
        {"AlarmGlobal/SoundFileVAalarm", Kind::Text, QString(), true},
        {kCloudName, Kind::Text, QVariant(), false},
        {"DefaultDeviceInfo/Vendor", Kind::Text, "Orvanta", false},
        {"DefaultDeviceInfo/DefaultPort", Kind::Text, "34567", false},
        {"DefaultDeviceInfo/DefaultUser", Kind::Text, "admin", false},
        {kDefaultPwd, Kind::Text, QString(), false},
        {kMaxAlarmInfoNum, Kind::Int, kDefaultMaxAlarmInfoNum, false},
        {"Local/OneWndTourTime", Kind::Int, 5, false},
        {kSearchDeviceTime, Kind::Int, 6, false},
    };
    return keys;
}

// Chronotab's loader reads these keys and no others, in this order.
const QList<LoadedKey> &chronotabLoadedKeys()
{
    static const QList<LoadedKey> keys = {
        {"Gui/showtheme", Kind::Bool, true, false},
        {"GUI/theme", Kind::Text, "default", false},
        {"GUI/Font", Kind::Text, "Microsoft YaHei", false},
        {kFontSize, Kind::Int, 10, false},
        {"GUI/MainTabBarFunctionButtonSize", Kind::Int, 100, false},
        {"GUI/MainTabBarFunctionButtonIconSize", Kind::Int, 40, false},
        {"GUI/BastrelMainWidgetArcR", Kind::Int, 10, false},
        {"GUI/BoxDialogTitleArcR", Kind::Int, 10, false},
        {"GUI/BoxDialogTitleHeight", Kind::Int, 35, false},
        {kTitleFontSize, Kind::Int, 11, false},
        {"GUI/width", Kind::Int, 1080, false},
        {"GUI/height", Kind::Int, 720, false},
        {"GUI/minimizeheight", Kind::Int, 720, false},
        {"GUI/minimizewidth", Kind::Int, 1080, false},
        {"GUI/hasframe", Kind::Bool, false, false},
        {"GUI/windowstatus", Kind::Int, 0, false},
        {"GUI/showwizard", Kind::Bool, true, false},
        {"GUI/wizardwaittime", Kind::Int, 10, false},
        {"GUI/mainlicence", Kind::Text, QString(), false},
        {"GUI/loginlicence", Kind::Text, QString(), false},
        {"GUI/AutoCapture", Kind::Bool, false, false},
        {"GUI/AutoCaptureTime", Kind::Int, 60, false},
        {"GUI/ShowBastrelHelp", Kind::Bool, true, false},
        {kUserName, Kind::Text, "admin", false},
        {kPassword, Kind::Text, QString(), false},
        {kLoginType, Kind::Int, 0, false},
        {"Login/autologin", Kind::Bool, false, false},
        {"Login/savepassword", Kind::Bool, false, false},
        {kLanguage, Kind::Text, QVariant(), false},
        {"AlarmGlobal/LogsNumType", Kind::Int, 0, false},
        {"AlarmGlobal/MotionDetect", Kind::Bool, false, false},
        {"AlarmGlobal/SoundMD", Kind::Bool, false, false},
        {"AlarmGlobal/VideoLoss", Kind::Bool, false, false},
        {"AlarmGlobal/SoundVL", Kind::Bool, false, false},
        {"AlarmGlobal/BlindDetect", Kind::Bool, false, false},
        {"AlarmGlobal/SoundBD", Kind::Bool, false, false},
        {"AlarmGlobal/IOAlarm", Kind::Bool, false, false},
        {"AlarmGlobal/SoundIOAlarm", Kind::Bool, false, false},
        {"AlarmGlobal/SoundFileMD", Kind::Text, QString(), false},
        {"AlarmGlobal/AlarmRecord", Kind::Bool, false, false},
        {"AlarmGlobal/PreRecordTime", Kind::Int, 0, false},
        {"Cloud/RegisterUrl", Kind::Text, kDefaultRegisterUrl, false},
        {"Cloud/Url", Kind::Text, kDefaultCloudHost, false},
        {"AlarmGlobal/SoundFileVL", Kind::Text, QString(), false},
        {"AlarmGlobal/SoundFileBD", Kind::Text, QString(), false},
        {"AlarmGlobal/SoundFileIOAlarm", Kind::Text, QString(), false},
        {kCloudName, Kind::Text, QVariant(), false},
        {"DefaultDeviceInfo/Vendor", Kind::Text, "Orvanta", false},
        {"DefaultDeviceInfo/DefaultPort", Kind::Text, "34567", false},
        {"DefaultDeviceInfo/DefaultUser", Kind::Text, "admin", false},
        {kDefaultPwd, Kind::Text, QString(), false},
        {kMaxAlarmInfoNum, Kind::Int, kDefaultMaxAlarmInfoNum, false},
        {"Local/OneWndTourTime", Kind::Int, 5, false},
        {kSearchDeviceTime, Kind::Int, 6, false},
    };
    return keys;
}

// The search time each program's loader keeps; other values become 6.
int longestSearchTime() { return CurrentProgram::isChronotab() ? 16 : 10; }

// The order in which saveData writes the saved keys.
const QStringList &savedKeyOrder()
{
    static const QStringList order = {
        "Gui/showtheme", "GUI/theme", "GUI/width", "GUI/height", "GUI/minimizeheight",
        "GUI/minimizewidth", "GUI/hasframe", "GUI/windowstatus", "Local/language", "GUI/showwizard",
        "GUI/wizardwaittime", "GUI/ShowBitRate", "GUI/ForbidChange", "GUI/AutoCapture",
        "GUI/AutoCaptureTime", "AlarmGlobal/MotionDetect", "AlarmGlobal/SoundMD", "AlarmGlobal/VideoLoss",
        "AlarmGlobal/SoundVL", "AlarmGlobal/BlindDetect", "AlarmGlobal/SoundBD", "AlarmGlobal/IOAlarm",
        "AlarmGlobal/SoundIOAlarm", "AlarmGlobal/VAalarm", "AlarmGlobal/SoundVA", "AlarmGlobal/DiskFull",
        "AlarmGlobal/FaceDetect", "AlarmGlobal/SoundDF", "AlarmGlobal/SoundFD", "AlarmGlobal/SoundDE",
        "AlarmGlobal/DiskError", "AlarmGlobal/HumanDetect", "AlarmGlobal/SoundHumanDetect",
        "AlarmGlobal/SoundFileMD", "AlarmGlobal/SoundFileVL", "AlarmGlobal/SoundFileBD",
        "AlarmGlobal/SoundFileIOAlarm", "AlarmGlobal/SoundFileVAalarm", "AlarmGlobal/AlarmRecord",
        "AlarmGlobal/PreRecordTime"};
    return order;
}

// Cached values by lower-case key. Getters of loaded values run on the core
// library's threads too, so the cache has a lock.
struct Cache
{
    QMutex mutex;
    QHash<QString, QVariant> values;
    std::atomic<bool> loaded{false};
    std::atomic<int> captionHeight{kPlatformCaptionHeight};

    Cache()
    {
        values.insert(kUserName.toLower(), QStringLiteral("admin"));
        values.insert(kPassword.toLower(), QString());
        values.insert(kLoginType.toLower(), 0);
    }
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

QVariant cached(const QString &key)
{
    Cache &c = cache();
    QMutexLocker lock(&c.mutex);
    return c.values.value(key.toLower());
}

void storeCached(const QString &key, const QVariant &value)
{
    Cache &c = cache();
    QMutexLocker lock(&c.mutex);
    c.values.insert(key.toLower(), value);
}

// Conversions as the toolkit's settings make them.
bool textToBool(const QString &text)
{
    const QString t = text.trimmed().toLower();
    return !(t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("false"));
}

QVariant readTyped(const CIniFile &ini, const QString &key, Kind kind, const QVariant &defaultValue)
{
    if (!ini.contains(key))
        return defaultValue;
    const QString text = ini.value(key);
    switch (kind) {
    case Kind::Bool:
        return textToBool(text);
    case Kind::Int:
        return text.trimmed().toInt(); // a text that is no number reads as 0
    case Kind::Text:
        break;
    }
    return text;
}

QString toFileText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return value.toString();
}

// Writes keys to a file at once; an unwritable file is left as it is, and
// the save in progress (CSettingsWriteCheck) learns why.
void writeKeys(const QString &path, const QList<QPair<QString, QVariant>> &entries)
{
    CIniFile ini(path);
    for (const auto &entry : entries)
        ini.setValue(entry.first, toFileText(entry.second));
    const bool written = ini.sync();
    if (!written)
        qWarning() << "Settings file could not be written:" << path << ini.errorString();
    CSettingsWriteCheck::report(path, written, ini.errorString());
}

int scaledPointSize(int value, int captionHeight)
{
    // A caption height of 0 would divide by zero: keep the size unscaled.
    if (captionHeight <= 0)
        return value;
    return int(qint64(value) * kPlatformCaptionHeight / captionHeight);
}

// The stored default device password: enciphered (preferred) or, from older
// files, clear text. Hex that does not decipher to printable text is clear.
QString clearDefaultPassword(const QString &stored)
{
    if (stored.isEmpty())
        return stored;
    const QByteArray hex = stored.toLatin1();
    char clear[kPasswordBufferSize] = {};
    if (!decryptPassword(hex.constData(), clear, sizeof clear))
        return stored;
    const QString text = QString::fromUtf8(clear);
    for (const QChar c : text)
        if (!c.isPrint())
            return stored;
    return text;
}

const QString kLoggedInUser = QStringLiteral("session:loggedinuser");

QString userFolder()
{
    // The user who logged in (automatic and cloud logins too); before a
    // login, the remembered one. Either way the name stays one component.
    QString user = cached(kLoggedInUser).toString();
    if (user.isEmpty())
        user = cached(kUserName).toString();
    return AppPaths::usersDir() + QLatin1Char('/') + SafeFileName::make(user);
}

QString folderOf(const QString &path)
{
    AppPaths::makeDirectories(path);
    return path;
}

void ensureLoaded()
{
    if (!cache().loaded.load())
        CMainIni::loadData();
}

QVariant loadedValue(const QString &key)
{
    ensureLoaded();
    return cached(key);
}

void setGlobal(const QString &key, const QVariant &value)
{
    storeCached(key, value);
    writeKeys(CMainIni::globalFilePath(), {{key, value}});
}

QVariant readGlobal(const QString &key, Kind kind, const QVariant &defaultValue)
{
    const QVariant value = readTyped(CIniFile(CMainIni::globalFilePath()), key, kind, defaultValue);
    storeCached(key, value);
    return value;
}

QVariant readUser(const QString &key, Kind kind, const QVariant &defaultValue)
{
    const QVariant value = readTyped(CIniFile(CMainIni::userFilePath()), key, kind, defaultValue);
    storeCached(QStringLiteral("user:") + key, value);
    return value;
}

void setUser(const QString &key, const QVariant &value)
{
    storeCached(QStringLiteral("user:") + key, value);
    writeKeys(CMainIni::userFilePath(), {{key, value}});
}

} // namespace

QString CMainIni::globalFilePath()
{
    return AppPaths::globalConfigPath();
}

QString CMainIni::userFilePath()
{
    return userFolder() + QStringLiteral("/config.ini");
}

QString CMainIni::userFolderPath()
{
    return userFolder();
}

void CMainIni::setLoggedInUser(const QString &userName)
{
    storeCached(kLoggedInUser, userName);
}

QString CMainIni::loggedInUser()
{
    return cached(kLoggedInUser).toString();
}

bool CMainIni::getAutoStartTour() { return readGlobal("Gui/AutoStartTour", Kind::Bool, false).toBool(); }
bool CMainIni::getResumePreview() { return readUser("Monitor/ResumePreview", Kind::Bool, false).toBool(); }
void CMainIni::setResumePreview(bool on) { setUser("Monitor/ResumePreview", on); }
bool CMainIni::getAutoStream() { return readUser("Monitor/AutoStream", Kind::Bool, false).toBool(); }
void CMainIni::setAutoStream(bool on) { setUser("Monitor/AutoStream", on); }
bool CMainIni::getAutoModifyIp() { return readUser("System/automodifyip", Kind::Bool, false).toBool(); }
void CMainIni::setAutoModifyIp(bool on) { setUser("System/automodifyip", on); }

void CMainIni::setCaptionHeight(int pixels)
{
    cache().captionHeight = pixels;
}

int CMainIni::getCaptionHeight()
{
    return cache().captionHeight;
}

void CMainIni::loadData()
{
    const CIniFile ini(globalFilePath());
    QHash<QString, QVariant> values;
    const QList<LoadedKey> &keys = CurrentProgram::isChronotab() ? chronotabLoadedKeys() : loadedKeys();
    for (const LoadedKey &key : keys) {
        QVariant defaultValue = key.defaultValue;
        if (key.name == kLanguage)
            defaultValue = QLocale::system().name();
        else if (key.name == kCloudName)
            defaultValue = tr("CloudID");
        QVariant value = readTyped(ini, key.name, key.kind, defaultValue);
        if (key.name == kFontSize || key.name == kTitleFontSize)
            value = scaledPointSize(value.toInt(), cache().captionHeight);
        else if (key.name == kSearchDeviceTime && (value.toInt() < 3 || value.toInt() > longestSearchTime()))
            value = 6;
        else if (kSoundFileKeys.contains(key.name) && !QFileInfo(value.toString()).isFile())
            value = QString();
        else if (key.name == kDefaultPwd)
            value = clearDefaultPassword(value.toString());
        values.insert(key.name.toLower(), value);
    }
    Cache &c = cache();
    {
        QMutexLocker lock(&c.mutex);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            c.values.insert(it.key(), it.value());
    }
    c.loaded = true;
}

void CMainIni::saveData()
{
    // Saving before anything was loaded would write blanks over every saved
    // key; with the file's own values loaded the save changes nothing.
    ensureLoaded();
    QList<QPair<QString, QVariant>> entries;
    for (const QString &key : savedKeyOrder())
        entries.append({key, cached(key)});
    writeKeys(globalFilePath(), entries);
}

// Look and main window.
bool CMainIni::getShowTheme() { return loadedValue("Gui/showtheme").toBool(); }
QString CMainIni::getTheme() { return loadedValue("GUI/theme").toString(); }
void CMainIni::setTheme(const QString &theme) { setGlobal("GUI/theme", theme); }
QString CMainIni::getFontFamily()
{
    // Files are UTF-8 here, so the name needs no re-decoding from a code page.
    return loadedValue("GUI/Font").toString();
}
int CMainIni::getFontSize() { return loadedValue(kFontSize).toInt(); }
int CMainIni::getMainTabBarFunctionButtonSize() { return loadedValue("GUI/MainTabBarFunctionButtonSize").toInt(); }
int CMainIni::getMainTabBarFunctionButtonIconSize() { return loadedValue("GUI/MainTabBarFunctionButtonIconSize").toInt(); }
int CMainIni::getMainWidgetArcR() { return loadedValue("GUI/BastrelMainWidgetArcR").toInt(); }
int CMainIni::getBoxDialogTitleArcR() { return loadedValue("GUI/BoxDialogTitleArcR").toInt(); }
int CMainIni::getBoxDialogTitleHeight() { return loadedValue("GUI/BoxDialogTitleHeight").toInt(); }
int CMainIni::getBoxDialogTitleTextFontSize() { return loadedValue(kTitleFontSize).toInt(); }
QSize CMainIni::getWindowSize()
{
    return QSize(loadedValue("GUI/width").toInt(), loadedValue("GUI/height").toInt());
}
void CMainIni::setWindowSize(const QSize &size)
{
    storeCached("GUI/width", size.width());
    storeCached("GUI/height", size.height());
    writeKeys(globalFilePath(), {{"GUI/width", size.width()}, {"GUI/height", size.height()}});
}
QSize CMainIni::getMinimizeSize()
{
    return QSize(loadedValue("GUI/minimizewidth").toInt(), loadedValue("GUI/minimizeheight").toInt());
}
void CMainIni::setMinimizeSize(const QSize &size)
{
    storeCached("GUI/minimizewidth", size.width());
    storeCached("GUI/minimizeheight", size.height());
    writeKeys(globalFilePath(), {{"GUI/minimizeheight", size.height()}, {"GUI/minimizewidth", size.width()}});
}
bool CMainIni::getHasFrame() { return loadedValue("GUI/hasframe").toBool(); }
void CMainIni::setHasFrame(bool hasFrame) { setGlobal("GUI/hasframe", hasFrame); }
int CMainIni::getWindowStatus() { return loadedValue("GUI/windowstatus").toInt(); }
void CMainIni::setWindowStatus(int status) { setGlobal("GUI/windowstatus", status); }
bool CMainIni::getShowWizard() { return loadedValue("GUI/showwizard").toBool(); }
void CMainIni::setShowWizard(bool show) { setGlobal("GUI/showwizard", show); }
int CMainIni::getWizardWaitTime() { return loadedValue("GUI/wizardwaittime").toInt(); }
void CMainIni::setWizardWaitTime(int seconds) { setGlobal("GUI/wizardwaittime", seconds); }
QString CMainIni::getLoginLicence() { return loadedValue("GUI/loginlicence").toString(); }
bool CMainIni::getShowBitRate() { return loadedValue("GUI/ShowBitRate").toBool(); }
void CMainIni::setShowBitRate(bool show) { setGlobal("GUI/ShowBitRate", show); }
bool CMainIni::getForbidChange() { return loadedValue("GUI/ForbidChange").toBool(); }
void CMainIni::setForbidChange(bool forbid) { setGlobal("GUI/ForbidChange", forbid); }
bool CMainIni::getAutoCapture() { return loadedValue("GUI/AutoCapture").toBool(); }
void CMainIni::setAutoCapture(bool on) { setGlobal("GUI/AutoCapture", on); }
int CMainIni::getAutoCaptureTime() { return loadedValue("GUI/AutoCaptureTime").toInt(); }
void CMainIni::setAutoCaptureTime(int seconds) { setGlobal("GUI/AutoCaptureTime", seconds); }
bool CMainIni::getShowBastrelHelp() { return loadedValue("GUI/ShowBastrelHelp").toBool(); }

int CMainIni::getModifyIpStart() { return loadedValue("ModifyIp/StartIp").toInt(); }
void CMainIni::setModifyIpStart(int value) { setGlobal("ModifyIp/StartIp", value); }
int CMainIni::getModifyIpEnd() { return loadedValue("ModifyIp/EndIp").toInt(); }
void CMainIni::setModifyIpEnd(int value) { setGlobal("ModifyIp/EndIp", value); }

// Login memory.
LoginInfo CMainIni::getLoginInfo()
{
    ensureLoaded();
    LoginInfo info;
    info.userName = cached(kUserName).toString();
    info.password = cached(kPassword).toString();
    info.type = cached(kLoginType).toInt();
    return info;
}
void CMainIni::getLoginInfo(LoginInfo &out) { out = getLoginInfo(); }
void CMainIni::setLoginInfo(const QString &userName, const QString &storedPassword, int type)
{
    storeCached(kUserName, userName);
    storeCached(kPassword, storedPassword);
    storeCached(kLoginType, type);
    writeKeys(globalFilePath(), {{kUserName, userName}, {kPassword, storedPassword}, {kLoginType, type}});
}
bool CMainIni::getAutoLogin() { return loadedValue("Login/autologin").toBool(); }
void CMainIni::setAutoLogin(bool on) { setGlobal("Login/autologin", on); }
bool CMainIni::getSavePassword() { return loadedValue("Login/savepassword").toBool(); }
void CMainIni::setSavePassword(bool on) { setGlobal("Login/savepassword", on); }

QString CMainIni::getLanguage() { return loadedValue(kLanguage).toString(); }
void CMainIni::setLanguage(const QString &language) { setGlobal(kLanguage, language); }
bool CMainIni::getShowAlarmTips() { return loadedValue("AlarmGlobal/showAlarmTips").toBool(); }
void CMainIni::setShowAlarmTips(bool show) { setGlobal("AlarmGlobal/showAlarmTips", show); }
std::optional<QPoint> CMainIni::getAlarmTipPlace()
{
    const QStringList parts = loadedValue("AlarmGlobal/AlarmTipPlace").toString().split(QLatin1Char(','));
    bool xRead = false;
    bool yRead = false;
    const int x = parts.value(0).trimmed().toInt(&xRead);
    const int y = parts.value(1).trimmed().toInt(&yRead);
    if (parts.size() != 2 || !xRead || !yRead)
        return std::nullopt;
    return QPoint(x, y);
}
void CMainIni::setAlarmTipPlace(const QPoint &place)
{
    setGlobal("AlarmGlobal/AlarmTipPlace", QStringLiteral("%1,%2").arg(place.x()).arg(place.y()));
}
bool CMainIni::getShowAddedDevices() { return loadedValue("Local/ShowAddedDevices").toBool(); }
void CMainIni::setShowAddedDevices(bool show) { setGlobal("Local/ShowAddedDevices", show); }
bool CMainIni::getAutoRealPlay() { return loadedValue("Local/autoRealPlay").toBool(); }
void CMainIni::setAutoRealPlay(bool on) { setGlobal("Local/autoRealPlay", on); }

// Alarm filters and sounds.
int CMainIni::getLogsNumType() { return loadedValue("AlarmGlobal/LogsNumType").toInt(); }
void CMainIni::setLogsNumType(int type) { setGlobal("AlarmGlobal/LogsNumType", type); }
bool CMainIni::getMotionDetect() { return loadedValue("AlarmGlobal/MotionDetect").toBool(); }
void CMainIni::setMotionDetect(bool on) { setGlobal("AlarmGlobal/MotionDetect", on); }
bool CMainIni::getSoundMD() { return loadedValue("AlarmGlobal/SoundMD").toBool(); }
void CMainIni::setSoundMD(bool on) { setGlobal("AlarmGlobal/SoundMD", on); }
bool CMainIni::getVideoLoss() { return loadedValue("AlarmGlobal/VideoLoss").toBool(); }
void CMainIni::setVideoLoss(bool on) { setGlobal("AlarmGlobal/VideoLoss", on); }
bool CMainIni::getSoundVL() { return loadedValue("AlarmGlobal/SoundVL").toBool(); }
void CMainIni::setSoundVL(bool on) { setGlobal("AlarmGlobal/SoundVL", on); }
bool CMainIni::getBlindDetect() { return loadedValue("AlarmGlobal/BlindDetect").toBool(); }
void CMainIni::setBlindDetect(bool on) { setGlobal("AlarmGlobal/BlindDetect", on); }
bool CMainIni::getSoundBD() { return loadedValue("AlarmGlobal/SoundBD").toBool(); }
void CMainIni::setSoundBD(bool on) { setGlobal("AlarmGlobal/SoundBD", on); }
bool CMainIni::getIOAlarm() { return loadedValue("AlarmGlobal/IOAlarm").toBool(); }
void CMainIni::setIOAlarm(bool on) { setGlobal("AlarmGlobal/IOAlarm", on); }
bool CMainIni::getSoundIOAlarm() { return loadedValue("AlarmGlobal/SoundIOAlarm").toBool(); }
void CMainIni::setSoundIOAlarm(bool on) { setGlobal("AlarmGlobal/SoundIOAlarm", on); }
bool CMainIni::getAlarmRecord() { return loadedValue("AlarmGlobal/AlarmRecord").toBool(); }
void CMainIni::setAlarmRecord(bool on) { setGlobal("AlarmGlobal/AlarmRecord", on); }
int CMainIni::getPreRecordTime() { return loadedValue("AlarmGlobal/PreRecordTime").toInt(); }
void CMainIni::setPreRecordTime(int seconds) { setGlobal("AlarmGlobal/PreRecordTime", seconds); }
bool CMainIni::getVAalarm() { return loadedValue("AlarmGlobal/VAalarm").toBool(); }
void CMainIni::setVAalarm(bool on) { setGlobal("AlarmGlobal/VAalarm", on); }
bool CMainIni::getSoundVA() { return loadedValue("AlarmGlobal/SoundVA").toBool(); }
void CMainIni::setSoundVA(bool on) { setGlobal("AlarmGlobal/SoundVA", on); }
bool CMainIni::getDiskFull() { return loadedValue("AlarmGlobal/DiskFull").toBool(); }
void CMainIni::setDiskFull(bool on) { setGlobal("AlarmGlobal/DiskFull", on); }
bool CMainIni::getFaceDetect() { return loadedValue("AlarmGlobal/FaceDetect").toBool(); }
void CMainIni::setFaceDetect(bool on) { setGlobal("AlarmGlobal/FaceDetect", on); }
bool CMainIni::getSoundDF() { return loadedValue("AlarmGlobal/SoundDF").toBool(); }
void CMainIni::setSoundDF(bool on) { setGlobal("AlarmGlobal/SoundDF", on); }
bool CMainIni::getSoundFD() { return loadedValue("AlarmGlobal/SoundFD").toBool(); }
void CMainIni::setSoundFD(bool on) { setGlobal("AlarmGlobal/SoundFD", on); }
bool CMainIni::getDiskError() { return loadedValue("AlarmGlobal/DiskError").toBool(); }
void CMainIni::setDiskError(bool on) { setGlobal("AlarmGlobal/DiskError", on); }
bool CMainIni::getSoundDE() { return loadedValue("AlarmGlobal/SoundDE").toBool(); }
void CMainIni::setSoundDE(bool on) { setGlobal("AlarmGlobal/SoundDE", on); }
bool CMainIni::getHumanDetect() { return loadedValue("AlarmGlobal/HumanDetect").toBool(); }
void CMainIni::setHumanDetect(bool on) { setGlobal("AlarmGlobal/HumanDetect", on); }
bool CMainIni::getSoundHumanDetect() { return loadedValue("AlarmGlobal/SoundHumanDetect").toBool(); }
void CMainIni::setSoundHumanDetect(bool on) { setGlobal("AlarmGlobal/SoundHumanDetect", on); }

// Cloud account and defaults for new devices.
QString CMainIni::getRegisterUrl() { return loadedValue("Cloud/RegisterUrl").toString(); }
QString CMainIni::getCloudUrl() { return loadedValue("Cloud/Url").toString(); }
QString CMainIni::getCloudName() { return loadedValue(kCloudName).toString(); }
QString CMainIni::getDefaultVendor() { return loadedValue("DefaultDeviceInfo/Vendor").toString(); }
QString CMainIni::getDefaultPort() { return loadedValue("DefaultDeviceInfo/DefaultPort").toString(); }
QString CMainIni::getDefaultUser() { return loadedValue("DefaultDeviceInfo/DefaultUser").toString(); }
QString CMainIni::getDefaultPwd() { return loadedValue(kDefaultPwd).toString(); }

int CMainIni::getOneWndTourTime() { return loadedValue("Local/OneWndTourTime").toInt(); }
int CMainIni::getSearchDeviceTime() { return loadedValue(kSearchDeviceTime).toInt(); }

// Global keys read on every call.
QString CMainIni::getAlarmSet() { return readGlobal("AlarmGlobal/AlarmSet", Kind::Text, QString()).toString(); }
int CMainIni::getFluencyLevel()
{
    const int level = qBound(1, readGlobal("Local/FluencyLevel", Kind::Int, 4).toInt(), 7);
    storeCached("Local/FluencyLevel", level);
    return level;
}
void CMainIni::setFluencyLevel(int level) { setGlobal("Local/FluencyLevel", level); }
int CMainIni::getPlaybackDownFormat() { return readGlobal("Local/PlaybackDownFormat", Kind::Int, 0).toInt(); }
void CMainIni::setPlaybackDownFormat(int format) { setGlobal("Local/PlaybackDownFormat", format); }
bool CMainIni::getAutoSyncSystemTime() { return readGlobal("Local/AutoSyncSystemTime", Kind::Bool, true).toBool(); }
void CMainIni::setAutoSyncSystemTime(bool on) { setGlobal("Local/AutoSyncSystemTime", on); }

// Written for the core library's alarm-server poll; never read back here.
QString CMainIni::getAlarmID() { return cached("AlarmGlobal/AlarmID").toString(); }
void CMainIni::setAlarmID(const QString &id) { setGlobal("AlarmGlobal/AlarmID", id); }
QString CMainIni::getAlarmAddress() { return cached("AlarmGlobal/AlarmAddress").toString(); }
void CMainIni::setAlarmAddress(const QString &address) { setGlobal("AlarmGlobal/AlarmAddress", address); }

// Per-user keys.
int CMainIni::getMaxAlarmInfoNum()
{
    int count = readUser(kMaxAlarmInfoNum, Kind::Int, kDefaultMaxAlarmInfoNum).toInt();
    if (count <= 0)
        count = kDefaultMaxAlarmInfoNum;
    storeCached(kMaxAlarmInfoNum, count); // the value the device model reads
    return count;
}
void CMainIni::setMaxAlarmInfoNum(int count)
{
    storeCached(kMaxAlarmInfoNum, count);
    setUser(kMaxAlarmInfoNum, count);
}
QString CMainIni::getPlatePicturePath()
{
    QString path = readUser("Local/PlatePicturePath", Kind::Text, QString()).toString();
    if (path.isEmpty())
        path = userFolder() + QStringLiteral("/platePicture");
    return folderOf(path);
}
void CMainIni::setPlatePicturePath(const QString &path) { setUser("Local/PlatePicturePath", path); }
QString CMainIni::getLogExportPath()
{
    QString path = readUser("Local/LogExportPath", Kind::Text, QString()).toString();
    if (path.isEmpty())
        path = userFolder() + QStringLiteral("/log");
    return folderOf(path);
}
void CMainIni::setLogExportPath(const QString &path) { setUser("Local/LogExportPath", path); }
int CMainIni::getDiskReserveSpace() { return readUser("Chronotab/DiskReserveSpace", Kind::Int, 5).toInt(); }
void CMainIni::setDiskReserveSpace(int space) { setUser("Chronotab/DiskReserveSpace", space); }
int CMainIni::getFilePacketTime() { return readUser("Chronotab/FilePacketTime", Kind::Int, 60).toInt(); }
void CMainIni::setFilePacketTime(int minutes) { setUser("Chronotab/FilePacketTime", minutes); }
bool CMainIni::getOverWrite() { return readUser("Chronotab/OverWrite", Kind::Bool, true).toBool(); }
void CMainIni::setOverWrite(bool on) { setUser("Chronotab/OverWrite", on); }
int CMainIni::getAlarmRecordDelayTime() { return readUser("Chronotab/AlarmRecordDelayTime", Kind::Int, 10).toInt(); }
void CMainIni::setAlarmRecordDelayTime(int seconds) { setUser("Chronotab/AlarmRecordDelayTime", seconds); }
QString CMainIni::getDiskNo() { return readUser("Chronotab/DiskNo", Kind::Text, QString()).toString(); }
void CMainIni::setDiskNo(const QString &disks) { setUser("Chronotab/DiskNo", disks); }
QString CMainIni::getIncConfigPath() { return folderOf(userFolder() + QStringLiteral("/incConfig")); }
int CMainIni::getLogSavingDays() { return readUser("System/LogSavingdays", Kind::Int, 30).toInt(); }
void CMainIni::setLogSavingDays(int days) { setUser("System/LogSavingdays", days); }

int CMainIni::getAlarmLinkVideoType() { return readUser("AlarmSoundPath/AlarmLinkVideoType", Kind::Int, 0).toInt(); }
void CMainIni::setAlarmLinkVideoType(int type) { setUser("AlarmSoundPath/AlarmLinkVideoType", type); }
// Stored as 1 or 0, as the page has always written it.
bool CMainIni::getAlarmSoundLoop() { return readUser("AlarmSoundPath/isLoop", Kind::Int, 0).toInt() != 0; }
void CMainIni::setAlarmSoundLoop(bool loop) { setUser("AlarmSoundPath/isLoop", loop ? 1 : 0); }
QString CMainIni::getAlarmSoundPath(const QString &key)
{
    return readUser(QStringLiteral("AlarmSoundPath/") + key, Kind::Text, QString()).toString();
}
void CMainIni::setAlarmSoundPath(const QString &key, const QString &path)
{
    setUser(QStringLiteral("AlarmSoundPath/") + key, path);
}

QString CMainIni::getInitialUserPassword()
{
    // Read on each call: the password is never kept in the settings cache.
    const CIniFile ini(globalFilePath());
    return clearDefaultPassword(ini.value(QStringLiteral("Security/InitialUserPassword")));
}

QString CMainIni::getBrovaneDdnsSuffix()
{
    return readGlobal("Network/BrovaneDdnsSuffix", Kind::Text, QStringLiteral(".brovaneddns.net")).toString();
}
