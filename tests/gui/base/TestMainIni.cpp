#include "AppPaths.h"
#include "CIniFile.h"
#include "CMainIni.h"
#include "CurrentProgram.h"
#include "FileMode.h"
#include "PasswordCipher.h"
#include "TestAppDir.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

struct Accessor
{
    const char *key;
    std::function<QVariant()> get;
    QVariant defaultValue;
};

// Every getter with the default it answers when neither file exists.
const QList<Accessor> &accessors()
{
    static const QList<Accessor> list = {
        {"Gui/showtheme", [] { return QVariant(CMainIni::getShowTheme()); }, true},
        {"GUI/theme", [] { return QVariant(CMainIni::getTheme()); }, "default"},
        {"GUI/Font", [] { return QVariant(CMainIni::getFontFamily()); }, "Microsoft YaHei"},
        {"GUI/FontSize", [] { return QVariant(CMainIni::getFontSize()); }, 10},
        {"GUI/MainTabBarFunctionButtonSize", [] { return QVariant(CMainIni::getMainTabBarFunctionButtonSize()); }, 100},
        {"GUI/MainTabBarFunctionButtonIconSize", [] { return QVariant(CMainIni::getMainTabBarFunctionButtonIconSize()); }, 40},
        {"GUI/BastrelMainWidgetArcR", [] { return QVariant(CMainIni::getMainWidgetArcR()); }, 10},
        {"GUI/BoxDialogTitleArcR", [] { return QVariant(CMainIni::getBoxDialogTitleArcR()); }, 10},
        {"GUI/BoxDialogTitleHeight", [] { return QVariant(CMainIni::getBoxDialogTitleHeight()); }, 35},
        {"GUI/BoxDialogTitleTextFontSize", [] { return QVariant(CMainIni::getBoxDialogTitleTextFontSize()); }, 11},
        {"GUI/width", [] { return QVariant(CMainIni::getWindowSize().width()); }, 1080},
        {"GUI/height", [] { return QVariant(CMainIni::getWindowSize().height()); }, 720},
        {"GUI/minimizeheight", [] { return QVariant(CMainIni::getMinimizeSize().height()); }, 720},
        {"GUI/minimizewidth", [] { return QVariant(CMainIni::getMinimizeSize().width()); }, 1080},
        {"GUI/hasframe", [] { return QVariant(CMainIni::getHasFrame()); }, false},
        {"GUI/windowstatus", [] { return QVariant(CMainIni::getWindowStatus()); }, 0},
        {"GUI/showwizard", [] { return QVariant(CMainIni::getShowWizard()); }, true},
        {"GUI/wizardwaittime", [] { return QVariant(CMainIni::getWizardWaitTime()); }, 10},
        {"GUI/loginlicence", [] { return QVariant(CMainIni::getLoginLicence()); }, QString()},
        {"GUI/ShowBitRate", [] { return QVariant(CMainIni::getShowBitRate()); }, false},
        {"GUI/ForbidChange", [] { return QVariant(CMainIni::getForbidChange()); }, false},
        {"GUI/AutoCapture", [] { return QVariant(CMainIni::getAutoCapture()); }, false},
        {"GUI/AutoCaptureTime", [] { return QVariant(CMainIni::getAutoCaptureTime()); }, 60},
        {"GUI/ShowBastrelHelp", [] { return QVariant(CMainIni::getShowBastrelHelp()); }, true},
        {"ModifyIp/StartIp", [] { return QVariant(CMainIni::getModifyIpStart()); }, 101},
        {"ModifyIp/EndIp", [] { return QVariant(CMainIni::getModifyIpEnd()); }, 255},
        {"Login/username", [] { return QVariant(CMainIni::getLoginInfo().userName); }, "admin"},
        {"Login/password", [] { return QVariant(CMainIni::getLoginInfo().password); }, QString()},
        {"Login/type", [] { return QVariant(CMainIni::getLoginInfo().type); }, 0},
        {"Login/autologin", [] { return QVariant(CMainIni::getAutoLogin()); }, false},
        {"Login/savepassword", [] { return QVariant(CMainIni::getSavePassword()); }, false},
        {"Local/language", [] { return QVariant(CMainIni::getLanguage()); }, QLocale::system().name()},
        {"AlarmGlobal/showAlarmTips", [] { return QVariant(CMainIni::getShowAlarmTips()); }, true},
        {"Local/autoRealPlay", [] { return QVariant(CMainIni::getAutoRealPlay()); }, false},
        {"AlarmGlobal/LogsNumType", [] { return QVariant(CMainIni::getLogsNumType()); }, 0},
        {"AlarmGlobal/MotionDetect", [] { return QVariant(CMainIni::getMotionDetect()); }, false},
        {"AlarmGlobal/SoundMD", [] { return QVariant(CMainIni::getSoundMD()); }, false},
        {"AlarmGlobal/VideoLoss", [] { return QVariant(CMainIni::getVideoLoss()); }, false},
        {"AlarmGlobal/SoundVL", [] { return QVariant(CMainIni::getSoundVL()); }, false},
        {"AlarmGlobal/BlindDetect", [] { return QVariant(CMainIni::getBlindDetect()); }, false},
        {"AlarmGlobal/SoundBD", [] { return QVariant(CMainIni::getSoundBD()); }, false},
        {"AlarmGlobal/IOAlarm", [] { return QVariant(CMainIni::getIOAlarm()); }, false},
        {"AlarmGlobal/SoundIOAlarm", [] { return QVariant(CMainIni::getSoundIOAlarm()); }, false},
        {"AlarmGlobal/AlarmRecord", [] { return QVariant(CMainIni::getAlarmRecord()); }, false},
        {"AlarmGlobal/PreRecordTime", [] { return QVariant(CMainIni::getPreRecordTime()); }, 0},
        {"AlarmGlobal/VAalarm", [] { return QVariant(CMainIni::getVAalarm()); }, false},
        {"AlarmGlobal/SoundVA", [] { return QVariant(CMainIni::getSoundVA()); }, false},
        {"AlarmGlobal/DiskFull", [] { return QVariant(CMainIni::getDiskFull()); }, false},
        {"AlarmGlobal/FaceDetect", [] { return QVariant(CMainIni::getFaceDetect()); }, false},
        {"AlarmGlobal/SoundDF", [] { return QVariant(CMainIni::getSoundDF()); }, false},
        {"AlarmGlobal/SoundFD", [] { return QVariant(CMainIni::getSoundFD()); }, false},
        {"AlarmGlobal/DiskError", [] { return QVariant(CMainIni::getDiskError()); }, false},
        {"AlarmGlobal/SoundDE", [] { return QVariant(CMainIni::getSoundDE()); }, false},
        {"AlarmGlobal/HumanDetect", [] { return QVariant(CMainIni::getHumanDetect()); }, false},
        {"AlarmGlobal/SoundHumanDetect", [] { return QVariant(CMainIni::getSoundHumanDetect()); }, false},
        {"DefaultDeviceInfo/CloudName", [] { return QVariant(CMainIni::getCloudName()); }, "CloudID"},
        {"DefaultDeviceInfo/Vendor", [] { return QVariant(CMainIni::getDefaultVendor()); }, "Orvanta"},
        {"DefaultDeviceInfo/DefaultPort", [] { return QVariant(CMainIni::getDefaultPort()); }, "34567"},
        {"DefaultDeviceInfo/DefaultUser", [] { return QVariant(CMainIni::getDefaultUser()); }, "admin"},
        {"DefaultDeviceInfo/DefaultPwd", [] { return QVariant(CMainIni::getDefaultPwd()); }, QString()},
        {"Local/OneWndTourTime", [] { return QVariant(CMainIni::getOneWndTourTime()); }, 5},
        {"Local/SearchDeviceTime", [] { return QVariant(CMainIni::getSearchDeviceTime()); }, 6},
        {"AlarmGlobal/AlarmSet", [] { return QVariant(CMainIni::getAlarmSet()); }, QString()},
        {"Local/FluencyLevel", [] { return QVariant(CMainIni::getFluencyLevel()); }, 4},
        {"Local/PlaybackDownFormat", [] { return QVariant(CMainIni::getPlaybackDownFormat()); }, 0},
        {"Local/AutoSyncSystemTime", [] { return QVariant(CMainIni::getAutoSyncSystemTime()); }, true},
        {"user:System/MaxAlarmInfoNum", [] { return QVariant(CMainIni::getMaxAlarmInfoNum()); }, 30000},
        {"user:Chronotab/DiskReserveSpace", [] { return QVariant(CMainIni::getDiskReserveSpace()); }, 5},
        {"user:Chronotab/FilePacketTime", [] { return QVariant(CMainIni::getFilePacketTime()); }, 60},
        {"user:Chronotab/OverWrite", [] { return QVariant(CMainIni::getOverWrite()); }, true},
        {"user:Chronotab/AlarmRecordDelayTime", [] { return QVariant(CMainIni::getAlarmRecordDelayTime()); }, 10},
        {"user:Chronotab/DiskNo", [] { return QVariant(CMainIni::getDiskNo()); }, QString()},
    };
    return list;
}

const Accessor *accessor(const QString &key)
{
    for (const Accessor &a : accessors())
        if (key == QLatin1String(a.key))
            return &a;
    return nullptr;
}

const QStringList kSavedKeys = {
    "Gui/showtheme", "GUI/theme", "GUI/width", "GUI/height", "GUI/minimizeheight", "GUI/minimizewidth",
    "GUI/hasframe", "GUI/windowstatus", "Local/language", "GUI/showwizard", "GUI/wizardwaittime",
    "GUI/ShowBitRate", "GUI/ForbidChange", "GUI/AutoCapture", "GUI/AutoCaptureTime",
    "AlarmGlobal/MotionDetect", "AlarmGlobal/SoundMD", "AlarmGlobal/VideoLoss", "AlarmGlobal/SoundVL",
    "AlarmGlobal/BlindDetect", "AlarmGlobal/SoundBD", "AlarmGlobal/IOAlarm", "AlarmGlobal/SoundIOAlarm",
    "AlarmGlobal/VAalarm", "AlarmGlobal/SoundVA", "AlarmGlobal/DiskFull", "AlarmGlobal/FaceDetect",
    "AlarmGlobal/SoundDF", "AlarmGlobal/SoundFD", "AlarmGlobal/SoundDE", "AlarmGlobal/DiskError",
    "AlarmGlobal/HumanDetect", "AlarmGlobal/SoundHumanDetect", "AlarmGlobal/SoundFileMD",
    "AlarmGlobal/SoundFileVL", "AlarmGlobal/SoundFileBD", "AlarmGlobal/SoundFileIOAlarm",
    "AlarmGlobal/SoundFileVAalarm", "AlarmGlobal/AlarmRecord", "AlarmGlobal/PreRecordTime"};

void writeFile(const QString &path, const QByteArray &text)
{
    AppPaths::makeDirectories(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// The file as Python's configparser reads it: lower-case "section/key" -> value.
QJsonObject readWithConfigparser(const QString &path)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return {};
    const char *script = R"(
import configparser, json, sys
p = configparser.ConfigParser(interpolation=None, strict=True)
p.read(sys.argv[1], encoding='utf-8')
out = {}
for s in p.sections():
    for k, v in p.items(s):
        out[s.lower() + '/' + k.lower()] = v
print(json.dumps(out))
)";
    QProcess process;
    process.start(python, {QStringLiteral("-c"), QString::fromUtf8(script), path});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning() << process.readAllStandardError();
        return {{"error", true}};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

} // namespace

class TestMainIni : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaultsWithoutFiles_data();
    void defaultsWithoutFiles();
    void fileValuesAndBounds_data();
    void fileValuesAndBounds();
    void chronotabLoaderReadsItsOwnKeys_data();
    void chronotabLoaderReadsItsOwnKeys();
    void pointSizesFollowCaptionHeight_data();
    void pointSizesFollowCaptionHeight();
    void settersWriteAtOnceForOtherReaders();
    void saveDataWritesItsFortyKeys();
    void perUserFileFollowsRememberedUser();
    void defaultDevicePasswordEncipheredOrClear();
    void settingsFilesAreOwnerOnly();

private:
    std::unique_ptr<TestAppDir> m_app;
};

void TestMainIni::init()
{
    m_app = std::make_unique<TestAppDir>();
    CMainIni::setCaptionHeight(22);
    CMainIni::setLoginInfo("admin", QString(), 0);
    CMainIni::loadData();
}

void TestMainIni::cleanup()
{
    m_app.reset();
}

void TestMainIni::defaultsWithoutFiles_data()
{
    QTest::addColumn<QString>("key");
    for (const Accessor &a : accessors())
        QTest::newRow(a.key) << QString::fromLatin1(a.key);
}

void TestMainIni::defaultsWithoutFiles()
{
    QFETCH(QString, key);
    QFile::remove(CMainIni::globalFilePath());
    CMainIni::loadData();
    const Accessor *a = accessor(key);
    QVERIFY(a);
    QCOMPARE(a->get(), a->defaultValue);
}

void TestMainIni::fileValuesAndBounds_data()
{
    QTest::addColumn<QString>("file"); // "global" or "user"
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");

    auto global = [](const char *name, const QByteArray &text, const char *key, const QVariant &expected) {
        QTest::newRow(name) << "global" << text << key << expected;
    };
    global("search time 2", "[Local]\nSearchDeviceTime=2\n", "Local/SearchDeviceTime", 6);
    global("search time 11", "[Local]\nSearchDeviceTime=11\n", "Local/SearchDeviceTime", 6);
    global("search time 3", "[Local]\nSearchDeviceTime=3\n", "Local/SearchDeviceTime", 3);
    global("search time 10", "[Local]\nSearchDeviceTime=10\n", "Local/SearchDeviceTime", 10);
    global("search time no number", "[Local]\nSearchDeviceTime=soon\n", "Local/SearchDeviceTime", 6);
    global("fluency 0", "[Local]\nFluencyLevel=0\n", "Local/FluencyLevel", 1);
    global("fluency -3", "[Local]\nFluencyLevel=-3\n", "Local/FluencyLevel", 1);
    global("fluency 9", "[Local]\nFluencyLevel=9\n", "Local/FluencyLevel", 7);
    global("fluency 6", "[Local]\nFluencyLevel=6\n", "Local/FluencyLevel", 6);
    global("other number used as read", "[GUI]\nwizardwaittime=-4\n", "GUI/wizardwaittime", -4);
    global("text that is no number", "[GUI]\nwidth=wide\n", "GUI/width", 0);
    global("bool as the toolkit reads it", "[GUI]\nhasframe=yes\nshowwizard=0\n", "GUI/hasframe", true);
    global("bool false", "[GUI]\nshowwizard=false\n", "GUI/showwizard", false);
    global("mixed-case section and key", "[gui]\nTHEME=dark\n", "GUI/theme", "dark");
    global("Gui and GUI one section", "[GUI]\nShowTheme=false\n", "Gui/showtheme", false);
    global("sections written twice", "[Gui]\nshowtheme=false\n[GUI]\ntheme=blue\n", "GUI/theme", "blue");
    global("alarm filter", "[alarmglobal]\nmotiondetect=true\n", "AlarmGlobal/MotionDetect", true);
    global("text with comma", "[Local]\nlanguage=\"English, UK\"\n", "Local/language", "English, UK");

    auto user = [](const char *name, const QByteArray &text, const char *key, const QVariant &expected) {
        QTest::newRow(name) << "user" << text << key << expected;
    };
    user("alarm entries 0", "[System]\nMaxAlarmInfoNum=0\n", "user:System/MaxAlarmInfoNum", 30000);
    user("alarm entries -5", "[System]\nMaxAlarmInfoNum=-5\n", "user:System/MaxAlarmInfoNum", 30000);
    user("alarm entries 500", "[system]\nmaxalarminfonum=500\n", "user:System/MaxAlarmInfoNum", 500);
    user("overwrite off", "[Chronotab]\nOverWrite=false\n", "user:Chronotab/OverWrite", false);
    user("disks", "[Chronotab]\nDiskNo=\"/srv/a,/srv/b\"\n", "user:Chronotab/DiskNo", "/srv/a,/srv/b");
}

void TestMainIni::fileValuesAndBounds()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    QFETCH(QString, key);
    QFETCH(QVariant, expected);
    writeFile(file == "global" ? CMainIni::globalFilePath() : CMainIni::userFilePath(), text);
    CMainIni::loadData();
    const Accessor *a = accessor(key);
    QVERIFY(a);
    QCOMPARE(a->get(), expected);
}

void TestMainIni::chronotabLoaderReadsItsOwnKeys_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("search time 2") << QByteArray("[Local]\nSearchDeviceTime=2\n") << "Local/SearchDeviceTime"
                                   << QVariant(6);
    QTest::newRow("search time 3") << QByteArray("[Local]\nSearchDeviceTime=3\n") << "Local/SearchDeviceTime"
                                   << QVariant(3);
    QTest::newRow("search time 11") << QByteArray("[Local]\nSearchDeviceTime=11\n") << "Local/SearchDeviceTime"
                                    << QVariant(11);
    QTest::newRow("search time 16") << QByteArray("[Local]\nSearchDeviceTime=16\n") << "Local/SearchDeviceTime"
                                    << QVariant(16);
    QTest::newRow("search time 17") << QByteArray("[Local]\nSearchDeviceTime=17\n") << "Local/SearchDeviceTime"
                                    << QVariant(6);
    QTest::newRow("theme read") << QByteArray("[GUI]\ntheme=dark\n") << "GUI/theme" << QVariant("dark");
    QTest::newRow("pre-record time read") << QByteArray("[AlarmGlobal]\nPreRecordTime=10\n")
                                          << "AlarmGlobal/PreRecordTime" << QVariant(10);
    // Bastrel's own keys stay as they were before the load.
    QTest::newRow("bit-rate display not read") << QByteArray("[GUI]\nShowBitRate=true\n") << "GUI/ShowBitRate"
                                               << QVariant(false);
}

// Chronotab's loader: its own list of keys and its own search-time bound.
void TestMainIni::chronotabLoaderReadsItsOwnKeys()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, key);
    QFETCH(QVariant, expected);
    writeFile(CMainIni::globalFilePath(), text);
    CurrentProgram::set(CurrentProgram::Program::Chronotab);
    CMainIni::loadData();
    CurrentProgram::set(CurrentProgram::Program::Bastrel);
    const Accessor *a = accessor(key);
    QVERIFY(a);
    QCOMPARE(a->get(), expected);
}

void TestMainIni::pointSizesFollowCaptionHeight_data()
{
    QTest::addColumn<int>("caption");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("titleSize");
    QTest::newRow("platform caption") << 22 << 10 << 11;
    QTest::newRow("taller caption") << 30 << 7 << 8;
    QTest::newRow("no caption height") << 0 << 10 << 11;
}

void TestMainIni::pointSizesFollowCaptionHeight()
{
    QFETCH(int, caption);
    QFETCH(int, fontSize);
    QFETCH(int, titleSize);
    writeFile(CMainIni::globalFilePath(), "[GUI]\nFontSize=10\nBoxDialogTitleTextFontSize=11\n");
    CMainIni::setCaptionHeight(caption);
    CMainIni::loadData();
    QCOMPARE(CMainIni::getFontSize(), fontSize);
    QCOMPARE(CMainIni::getBoxDialogTitleTextFontSize(), titleSize);
}

void TestMainIni::settersWriteAtOnceForOtherReaders()
{
    CMainIni::setTheme("night");
    CMainIni::setWindowSize(QSize(1280, 800));
    CMainIni::setMinimizeSize(QSize(800, 600));
    CMainIni::setLoginInfo("operator", "ABCDEF0123456789", 1);
    CMainIni::setSoundFD(true);
    CMainIni::setFluencyLevel(5);
    CMainIni::setLanguage("en_US");
    CMainIni::setAlarmID("station-7");

    const QJsonObject file = readWithConfigparser(CMainIni::globalFilePath());
    if (file.isEmpty())
        QSKIP("python3 is not available");
    QVERIFY(!file.contains("error"));
    QCOMPARE(file.value("gui/theme").toString(), QString("night"));
    QCOMPARE(file.value("gui/width").toString(), QString("1280"));
    QCOMPARE(file.value("gui/height").toString(), QString("800"));
    QCOMPARE(file.value("gui/minimizewidth").toString(), QString("800"));
    QCOMPARE(file.value("gui/minimizeheight").toString(), QString("600"));
    QCOMPARE(file.value("login/username").toString(), QString("operator"));
    QCOMPARE(file.value("login/password").toString(), QString("ABCDEF0123456789"));
    QCOMPARE(file.value("login/type").toString(), QString("1"));
    QCOMPARE(file.value("alarmglobal/soundfd").toString(), QString("true"));
    QCOMPARE(file.value("local/fluencylevel").toString(), QString("5"));
    QCOMPARE(file.value("local/language").toString(), QString("en_US"));
    QCOMPARE(file.value("alarmglobal/alarmid").toString(), QString("station-7"));

    // A fresh load reads back what the setters wrote.
    CMainIni::loadData();
    QCOMPARE(CMainIni::getTheme(), QString("night"));
    QCOMPARE(CMainIni::getWindowSize(), QSize(1280, 800));
    QCOMPARE(CMainIni::getLoginInfo().userName, QString("operator"));
    QCOMPARE(CMainIni::getFluencyLevel(), 5);
    QCOMPARE(CMainIni::getAlarmID(), QString("station-7"));
}

void TestMainIni::saveDataWritesItsFortyKeys()
{
    const QString soundMD = m_app->file("motion.wav");
    const QString soundVL = m_app->file("loss.wav");
    writeFile(soundMD, "RIFF");
    writeFile(soundVL, "RIFF");
    writeFile(CMainIni::globalFilePath(),
              "[AlarmGlobal]\nSoundMD=true\nSoundBD=false\nSoundFD=true\nSoundDF=false\n"
              "SoundFileMD=" + soundMD.toUtf8() + "\nSoundFileVL=" + soundVL.toUtf8() + "\n"
              "[GUI]\nhasframe=true\nFontSize=12\n[Upload]\nIP=127.0.0.1\n");
    QVERIFY(QFile::remove(soundVL)); // deleted before the program starts
    CMainIni::loadData();

    // Another process writes a saved key and a key of its own meanwhile.
    CIniFile other(CMainIni::globalFilePath());
    other.setValue("AlarmGlobal/SoundMD", "false");
    other.setValue("Chronotab/RunStatus", "5");
    QVERIFY(other.sync());

    CMainIni::saveData();
    const QJsonObject file = readWithConfigparser(CMainIni::globalFilePath());
    if (file.isEmpty())
        QSKIP("python3 is not available");
    QVERIFY(!file.contains("error"));
    for (const QString &key : kSavedKeys)
        QVERIFY2(file.contains(key.toLower()), qPrintable(key));
    QCOMPARE(file.value("alarmglobal/soundmd").toString(), QString("true"));
    QCOMPARE(file.value("alarmglobal/soundbd").toString(), QString("false"));
    QCOMPARE(file.value("alarmglobal/soundfd").toString(), QString("true"));
    QCOMPARE(file.value("alarmglobal/sounddf").toString(), QString("false"));
    QCOMPARE(file.value("alarmglobal/soundfilemd").toString(), soundMD);
    QCOMPARE(file.value("alarmglobal/soundfilevl").toString(), QString());
    QCOMPARE(file.value("gui/hasframe").toString(), QString("true"));
    QCOMPARE(file.value("gui/width").toString(), QString("1080"));
    // Keys outside the list are left as they are.
    QCOMPARE(file.value("gui/fontsize").toString(), QString("12"));
    QCOMPARE(file.value("upload/ip").toString(), QString("127.0.0.1"));
    QCOMPARE(file.value("chronotab/runstatus").toString(), QString("5"));
    QVERIFY(!file.contains("gui/font"));
    QVERIFY(!file.contains("login/username"));
}

void TestMainIni::perUserFileFollowsRememberedUser()
{
    const QString usersDir = AppPaths::usersDir();
    CMainIni::setLoginInfo("guest", QString(), 0);
    QCOMPARE(CMainIni::userFilePath(), usersDir + "/guest/config.ini");
    CMainIni::setMaxAlarmInfoNum(500);
    CMainIni::setDiskNo("/srv/rec1,/srv/rec2");
    QCOMPARE(CIniFile(usersDir + "/guest/config.ini").intValue("System/MaxAlarmInfoNum", 0), 500);
    QCOMPARE(CMainIni::getDiskNo(), QString("/srv/rec1,/srv/rec2"));

    const QString logPath = CMainIni::getLogExportPath();
    QCOMPARE(logPath, usersDir + "/guest/log");
    QVERIFY(QFileInfo(logPath).isDir());
    QVERIFY(!CIniFile(usersDir + "/guest/config.ini").contains("Local/LogExportPath"));
    QCOMPARE(CMainIni::getPlatePicturePath(), usersDir + "/guest/platePicture");
    QCOMPARE(CMainIni::getIncConfigPath(), usersDir + "/guest/incConfig");
    QVERIFY(QFileInfo(usersDir + "/guest/incConfig").isDir());

    CMainIni::setLoginInfo("admin", QString(), 0);
    QCOMPARE(CMainIni::getMaxAlarmInfoNum(), 30000);
    QCOMPARE(CMainIni::getDiskNo(), QString());

    // A remembered name never leads out of the users' folder.
    CMainIni::setLoginInfo("../../etc", QString(), 0);
    const QString path = QFileInfo(CMainIni::userFilePath()).absoluteFilePath();
    QVERIFY2(QDir::cleanPath(path).startsWith(usersDir + "/"), qPrintable(path));
    QCOMPARE(QFileInfo(path).dir().absolutePath().section('/', 0, -2), QDir::cleanPath(usersDir));
}

void TestMainIni::defaultDevicePasswordEncipheredOrClear()
{
    char hex[kPasswordBufferSize] = {};
    QVERIFY(encryptPassword("cam#Pass9", hex));
    writeFile(CMainIni::globalFilePath(), "[DefaultDeviceInfo]\nDefaultPwd=" + QByteArray(hex) + "\n");
    CMainIni::loadData();
    QCOMPARE(CMainIni::getDefaultPwd(), QString("cam#Pass9"));

    writeFile(CMainIni::globalFilePath(), "[DefaultDeviceInfo]\nDefaultPwd=plain-old\n");
    CMainIni::loadData();
    QCOMPARE(CMainIni::getDefaultPwd(), QString("plain-old"));
}

// The global file remembers the login password (and Chronotab's), enciphered
// with a key every copy of the program carries: other local users must not
// read either file, also when a write replaces one that everyone could read.
void TestMainIni::settingsFilesAreOwnerOnly()
{
    const FileMode::SharedUmask umask;
    const QString global = CMainIni::globalFilePath();
    QVERIFY(QFile::remove(global));
    CMainIni::setLoginInfo("operator", "ABCDEF0123456789", 0);
    QCOMPARE(FileMode::of(global), QStringLiteral("600"));

    QVERIFY(QFile::setPermissions(global, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    QCOMPARE(FileMode::of(global), QStringLiteral("644"));
    CMainIni::setLoginInfo("operator", "0123456789ABCDEF", 0);
    QCOMPARE(FileMode::of(global), QStringLiteral("600"));
    QCOMPARE(CIniFile(global).value("Login/password"), QStringLiteral("0123456789ABCDEF"));

    CMainIni::setMaxAlarmInfoNum(500);
    QCOMPARE(FileMode::of(CMainIni::userFilePath()), QStringLiteral("600"));
}

QTEST_MAIN(TestMainIni)
#include "TestMainIni.moc"

