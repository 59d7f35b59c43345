// The settings page and the alarm sound page against the real settings
// files: each control applied and read back from the file that keeps it,
// "Default", the capture-interval and download-path limits, the language
// list, the restart through exit code 799 and the per-user autostart entry
// under a temporary XDG_CONFIG_HOME, and every local save over a settings
// file that cannot be written. The files are read with QSettings, not with
// the program's own INI reader.
#include "CAlarmConfigWidget.h"
#include "CAlarmGlobalConfigWidget.h"
#include "CAlarmPromptConfig.h"
#include "CAutoCapture.h"
#include "CChronotabDiskSetWidget.h"
#include "CFileChooser.h"
#include "CGlobalData.h"
#include "CIniFile.h"
#include "CMessageBox.h"
#include "CSysBaseConfig.h"
#include "CSystemConfigWidget.h"
#include "CVolumeSource.h"
#include "FileSizeLimit.h"
#include "ISoundPlayer.h"
#include "SettingsTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace SettingsTest;

namespace {
class RecordingSoundPlayer : public ISoundPlayer
{
public:
    void play(const QString &path) override { played.append(path); }
    QStringList played;
};

QString stored(const QString &file, const QString &key)
{
    return QSettings(file, QSettings::IniFormat).value(key).toString();
}

// One disk with room for any reserve, so the disk page asks nothing.
class RoomyVolumes : public CVolumeSource
{
public:
    QList<DiskSpaceInfo> volumes() const override
    {
        DiskSpaceInfo disk;
        disk.path = QStringLiteral("/rec/a");
        disk.total = 900;
        disk.free = 800;
        disk.used = 100;
        return {disk};
    }
};

QAbstractButton *buttonWithText(const QWidget *page, const QString &text)
{
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void setControl(QWidget *control, const QVariant &value)
{
    if (auto *box = qobject_cast<QCheckBox *>(control))
        box->setChecked(value.toBool());
    else if (auto *combo = qobject_cast<QComboBox *>(control))
        combo->setCurrentIndex(value.toInt());
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(value.toString());
}
} // namespace

class TestSystemPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void applyStoresEachControl_data();
    void applyStoresEachControl();
    void shortIntervalStopsApply();
    void defaultStoresFourValues();
    void downloadPathLimit_data();
    void downloadPathLimit();
    void interlocks();
    void languageListFromTranslations();
    void changedLanguageRestartsWith799();
    void autoStartEntry();
    void rememberedLoginIsEnciphered();
    void alarmSoundsRoundTrip();
    void failedWritesAreReported_data();
    void failedWritesAreReported();

private:
    QString globalFile() const { return m_app.file("config.ini"); }
    QString userFile() const { return m_app.file("data/users/admin/config.ini"); }
    void reshow();

    TestAppDir m_app;
    QTemporaryDir m_xdg;
    CSystemConfigWidget *m_page = nullptr;
    CSysBaseConfig *m_form = nullptr;
    QStringList m_questions;
};

void TestSystemPages::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_xdg.path().toUtf8());
    QVERIFY(KitTest::loadShippedSkin(m_app));
    QVERIFY(KitTest::applyShippedStyleSheet());
    for (const char *name : {"translations/SimpChinese.qm", "translations/SimpChinese_Qt.qm",
                             "translations/Russian.qm", "translations/notes.txt"}) {
        QDir().mkpath(m_app.file("translations"));
        QFile file(m_app.file(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    KitTest::writeConfig(m_app, "[Local]\nlanguage=Russian\n");
    CMainIni::loadData();
    QVERIFY(login(QStringLiteral("admin"), QString()));
}

void TestSystemPages::init()
{
    m_questions.clear();
    CMessageBox::setAnswerHook([this](const QString &, const QString &text, const QStringList &) {
        m_questions << text;
        return 1; // "No"
    });
    m_page = new CSystemConfigWidget(nullptr);
    m_form = m_page->baseConfig();
    m_page->show();
    FancyMessageBox::Instance()->setText(QString());
}

void TestSystemPages::cleanup()
{
    delete m_page;
    m_page = nullptr;
    CMessageBox::setAnswerHook({});
    CFileChooser::setHook({});
}

void TestSystemPages::cleanupTestCase()
{
    CAutoCapture::unInstance();
    CGlobalLogic::UnInstance();
}

void TestSystemPages::reshow()
{
    m_page->hide();
    m_page->show();
}

void TestSystemPages::applyStoresEachControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("perUser");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("bit rate") << "checkBoxBitRate" << QVariant(true) << false << "GUI/ShowBitRate" << "true";
    QTest::newRow("live view at start") << "checkBoxStartRealplay" << QVariant(true) << false
                                        << "Local/autoRealPlay" << "true";
    QTest::newRow("sub/main stream") << "checkBoxAutoSelectStream" << QVariant(true) << true
                                     << "Monitor/AutoStream" << "true";
    QTest::newRow("resume preview") << "checkBoxResumeLastPreviewStatus" << QVariant(true) << true
                                    << "Monitor/ResumePreview" << "true";
    QTest::newRow("time sync off") << "checkBoxAutoSyncSystemTime" << QVariant(false) << false
                                   << "Local/AutoSyncSystemTime" << "false";
    QTest::newRow("wizard off") << "checkBoxShowWizard" << QVariant(false) << false << "GUI/showwizard" << "false";
    QTest::newRow("auto capture") << "checkBoxAutoCapture" << QVariant(true) << false << "GUI/AutoCapture" << "true";
    QTest::newRow("capture interval") << "lineEditAutoCapture" << QVariant("45") << false
                                      << "GUI/AutoCaptureTime" << "45";
    QTest::newRow("log days") << "comboBoxLogRetentionTime" << QVariant(2) << true << "System/LogSavingdays" << "90";
    QTest::newRow("alarm list size") << "comboBoxAlarmInfoNum" << QVariant(1) << true
                                     << "System/MaxAlarmInfoNum" << "60000";
    QTest::newRow("fluency") << "comboBoxFluencyLevel" << QVariant(6) << false << "Local/FluencyLevel" << "7";
    QTest::newRow("download format") << "comboBoxPlaybackDownFormat" << QVariant(1) << false
                                     << "Local/PlaybackDownFormat" << "1";
}

void TestSystemPages::applyStoresEachControl()
{
    QFETCH(QString, control);
    QFETCH(QVariant, value);
    QFETCH(bool, perUser);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QWidget *widget = m_form->findChild<QWidget *>(control);
    QVERIFY(widget);
    setControl(widget, value);
    m_form->applyButton()->click();
    QCOMPARE(toast(), QString("Success!"));
    QVERIFY(m_questions.isEmpty());
    QCOMPARE(stored(perUser ? userFile() : globalFile(), key), text);
    // The next showing loads what was stored.
    reshow();
    if (auto *box = qobject_cast<QCheckBox *>(widget))
        QCOMPARE(box->isChecked(), value.toBool());
    else if (auto *combo = qobject_cast<QComboBox *>(widget))
        QCOMPARE(combo->currentIndex(), value.toInt());
    else
        QCOMPARE(qobject_cast<QLineEdit *>(widget)->text(), value.toString());
}

void TestSystemPages::shortIntervalStopsApply()
{
    m_form->checkBox("checkBoxAutoCapture")->setChecked(false);
    m_form->checkBox("checkBoxBitRate")->setChecked(false);
    m_form->logRetentionBox()->setCurrentIndex(1);
    for (const QString &interval : {QStringLiteral("29"), QString()}) {
        m_form->autoCaptureEdit()->setText(interval);
        m_form->applyButton()->click();
        QCOMPARE(toast(), QString("Auto capture time interval must be more than 30 seconds"));
        // What comes before the check is stored, nothing after it.
        QCOMPARE(stored(globalFile(), "GUI/ShowBitRate"), QString("false"));
        QVERIFY(stored(userFile(), "System/LogSavingdays") != QString("60"));
    }
    m_form->autoCaptureEdit()->setText("30");
    m_form->applyButton()->click();
    QCOMPARE(stored(globalFile(), "GUI/AutoCaptureTime"), QString("30"));
    QCOMPARE(stored(userFile(), "System/LogSavingdays"), QString("60"));
    QVERIFY(!CAutoCapture::instance()->isRunning());
}

void TestSystemPages::defaultStoresFourValues()
{
    m_form->checkBox("checkBoxForbidChange")->setChecked(true);
    m_form->applyButton()->click();
    m_form->defaultButton()->click();
    QCOMPARE(stored(userFile(), "System/LogSavingdays"), QString("30"));
    QCOMPARE(stored(userFile(), "System/MaxAlarmInfoNum"), QString("30000"));
    QCOMPARE(CMainIni::getMaxAlarmInfoNum(), 30000);
    QCOMPARE(stored(globalFile(), "Local/FluencyLevel"), QString("4"));
    QCOMPARE(stored(globalFile(), "Local/AutoSyncSystemTime"), QString("true"));
    // The hidden controls are stored only by the next Apply.
    QCOMPARE(stored(globalFile(), "GUI/ForbidChange"), QString("true"));
    QCOMPARE(m_form->alarmRecordPathEdit()->text(), CMainIni::userFolderPath() + "/AlarmRecord");
    m_form->applyButton()->click();
    QCOMPARE(stored(globalFile(), "GUI/ForbidChange"), QString("false"));
    QCOMPARE(stored(globalFile(), "ModifyIp/StartIp"), QString("101"));
    QCOMPARE(stored(globalFile(), "ModifyIp/EndIp"), QString("255"));
    QCOMPARE(CGlobalLogic::Instance()->getAlarmRecordPath(), CMainIni::userFolderPath() + "/AlarmRecord");
}

void TestSystemPages::downloadPathLimit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("taken");
    QTest::newRow("170 taken") << 170 << true;
    QTest::newRow("171 refused") << 171 << false;
}

void TestSystemPages::downloadPathLimit()
{
    QFETCH(int, length);
    QFETCH(bool, taken);
    const QString before = m_form->downloadPathEdit()->text();
    const QString chosen = "/" + QString(length - 1, QLatin1Char('d'));
    CFileChooser::setHook([&](QWidget *, const CFileChooser::Request &request) {
        return request.kind == CFileChooser::Kind::Folder ? chosen : QString();
    });
    m_form->onOpenDownloadFilePath();
    QCOMPARE(m_form->downloadPathEdit()->text(), taken ? chosen : before);
    QCOMPARE(toast().isEmpty(), taken);
}

void TestSystemPages::interlocks()
{
    QCheckBox *remember = m_form->checkBox("checkBoxRememberPassword");
    QCheckBox *autoLogin = m_form->checkBox("checkBoxAutoLogin");
    QCheckBox *autoStart = m_form->checkBox("checkBoxAutoStartApp");
    remember->setChecked(false);
    autoStart->setChecked(true);
    QVERIFY(remember->isChecked() && autoLogin->isChecked());
    autoLogin->setChecked(false);
    QVERIFY(!autoStart->isChecked() && remember->isChecked());
    autoLogin->setChecked(true);
    autoStart->setChecked(true);
    remember->setChecked(false);
    QVERIFY(!autoStart->isChecked() && !autoLogin->isChecked());
    autoLogin->setChecked(true);
    QVERIFY(!remember->isChecked());
    m_form->checkBox("checkBoxAutoCapture")->setChecked(false);
    QVERIFY(!m_form->autoCaptureEdit()->isEnabled());
    m_form->checkBox("checkBoxAutoCapture")->setChecked(true);
    QVERIFY(m_form->autoCaptureEdit()->isEnabled());
}

void TestSystemPages::languageListFromTranslations()
{
    QStringList names;
    for (int i = 0; i < m_form->languageBox()->count(); ++i)
        names << m_form->languageBox()->itemData(i).toString();
    names.sort();
    QCOMPARE(names, (QStringList{"English", "Russian", "SimpChinese"}));
    QCOMPARE(m_form->languageBox()->currentData().toString(), CMainIni::getLanguage());
}

void TestSystemPages::changedLanguageRestartsWith799()
{
    CMessageBox::setAnswerHook([this](const QString &, const QString &text, const QStringList &) {
        m_questions << text;
        return 0; // "Yes"
    });
    const QString other = CMainIni::getLanguage() == "Russian" ? "SimpChinese" : "Russian";
    m_form->languageBox()->setCurrentIndex(m_form->languageBox()->findData(other));
    // The program's own event loop: exit(), unlike a nested loop's end,
    // leaves later loops of this test program working.
    QTimer::singleShot(0, m_form->applyButton(), &QToolButton::click);
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(-1); }); // a guard, not a wait
    QCOMPARE(QCoreApplication::exec(), CSysBaseConfig::kRestartExitCode);
    QCOMPARE(m_questions, QStringList{"Do you want to restart this application immediately?"});
    QCOMPARE(stored(globalFile(), "Local/language"), other);
    // No live page is open here; none is recorded as open.
    for (int page = 0; page < CGlobalData::kPreviewPages; ++page)
        QVERIFY(!CGlobalData::Instance()->isPreviewPageOpen(page));

    // Only the alarm tips changed, answered "No": stored, no "Success!".
    CMessageBox::setAnswerHook([this](const QString &, const QString &text, const QStringList &) {
        m_questions << text;
        return 1;
    });
    reshow();
    const bool tips = CMainIni::getShowAlarmTips();
    m_form->checkBox("checkBoxShowAlarmTips")->setChecked(!tips);
    m_form->applyButton()->click();
    QCOMPARE(m_questions.size(), 2);
    QCOMPARE(toast(), QString());
    QCOMPARE(stored(globalFile(), "AlarmGlobal/showAlarmTips"), QString(tips ? "false" : "true"));
}

void TestSystemPages::autoStartEntry()
{
    const QString entry = m_xdg.filePath("autostart/" + QCoreApplication::applicationName() + ".desktop");
    QCheckBox *autoStart = m_form->checkBox("checkBoxAutoStartApp");
    autoStart->setChecked(true);
    m_form->applyButton()->click();
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.contains("\nExec=\"" + QCoreApplication::applicationFilePath() + "\"\n"), qPrintable(text));
    file.close();
    reshow();
    QVERIFY(autoStart->isChecked());
    // An entry that starts another program is not ours.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Desktop Entry]\nType=Application\nExec=\"/usr/bin/other\"\n");
    file.close();
    reshow();
    QVERIFY(!autoStart->isChecked());
    autoStart->setChecked(true);
    m_form->applyButton()->click();
    reshow();
    QVERIFY(autoStart->isChecked());
    autoStart->setChecked(false);
    m_form->applyButton()->click();
    QVERIFY(!QFileInfo::exists(entry));
}

void TestSystemPages::rememberedLoginIsEnciphered()
{
    QVERIFY(CGlobalLogic::Instance()->addUser("op", "op-secret", 0x3ff) > 0);
    QVERIFY(login("op", "op-secret"));
    reshow();
    m_form->checkBox("checkBoxRememberPassword")->setChecked(true);
    m_form->applyButton()->click();
    QCOMPARE(stored(globalFile(), "Login/username"), QString("op"));
    const QString password = stored(globalFile(), "Login/password");
    QCOMPARE(password, enciphered("op-secret"));
    QFile file(globalFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("op-secret"));
    QVERIFY(login("admin", QString()));
}

void TestSystemPages::alarmSoundsRoundTrip()
{
    RecordingSoundPlayer player;
    ISoundPlayer::install(&player);
    const QStringList keys = {"CameraMaskingPath", "MotionDetectPath", "VideoLossPath",
                              "DiskFullPath",      "DiskErrorPath",    "ExternalPath"};
    {
        CAlarmPromptConfig page(nullptr);
        QCOMPARE(page.streamList()->currentIndex(), 0);
        QVERIFY(!page.loopBox()->isChecked());
        for (int row = 0; row < CAlarmPromptConfig::kSoundRows; ++row)
            QVERIFY(page.pathField(row)->text().isEmpty());
        page.onListenSoundMotionDetect();
        QVERIFY(player.played.isEmpty()); // an empty field plays nothing
        page.streamList()->setCurrentIndex(1);
        page.loopBox()->setChecked(true);
        for (int row = 0; row < CAlarmPromptConfig::kSoundRows; ++row)
            page.pathField(row)->setText(QStringLiteral("/sounds/%1.wav").arg(keys.at(row)));
        CFileChooser::setHook([](QWidget *, const CFileChooser::Request &request) {
            return request.filter == "Disk Full File(*.wav)" ? QStringLiteral("/chosen/full.wav") : QString();
        });
        page.onOpenDiskFullFilePath();
        page.onOpenExternalFilePath(); // cancelled: unchanged
        page.onsettingDefault();
        page.onApply();
    }
    QCOMPARE(stored(userFile(), "AlarmSoundPath/AlarmLinkVideoType"), QString("1"));
    QCOMPARE(stored(userFile(), "AlarmSoundPath/isLoop"), QString("1"));
    for (int row = 0; row < CAlarmPromptConfig::kSoundRows; ++row)
        QCOMPARE(stored(userFile(), "AlarmSoundPath/" + keys.at(row)),
                 row == 3 ? QString("/chosen/full.wav") : QStringLiteral("/sounds/%1.wav").arg(keys.at(row)));
    CAlarmPromptConfig page(nullptr);
    QCOMPARE(page.streamList()->currentIndex(), 1);
    QVERIFY(page.loopBox()->isChecked());
    QVERIFY(!page.openVideoBox()->isChecked());
    page.onListenSoundDiskFull();
    page.onListenSoundVideoLoss();
    QCOMPARE(player.played, (QStringList{"/chosen/full.wav", "/sounds/VideoLossPath.wav"}));
    ISoundPlayer::install(nullptr);
}


void TestSystemPages::failedWritesAreReported_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("perUser");      // the file the edited value goes to
    QTest::addColumn<QString>("success");   // what a written save says
    QTest::addColumn<bool>("fullDisk");     // else the settings file is a folder
    const struct { const char *page; bool perUser; const char *success; } pages[] = {
        {"system Apply", false, "Success!"},
        {"system Default", true, ""},
        {"alarm switches", false, "Success!"},
        {"record plan disks", true, "Save Success"},
        {"alarm sounds", true, ""},
    };
    for (const auto &row : pages)
        for (const bool fullDisk : {false, true})
            QTest::addRow("%s, %s", row.page, fullDisk ? "full disk" : "file is a folder")
                << QString(row.page) << row.perUser << QString(row.success) << fullDisk;
}

// A save whose settings file cannot be written says so with the reason and
// keeps the edit; it never says the save succeeded.
void TestSystemPages::failedWritesAreReported()
{
    QFETCH(QString, page);
    QFETCH(bool, perUser);
    QFETCH(QString, success);
    QFETCH(bool, fullDisk);
    RoomyVolumes volumes;
    CVolumeSource::install(&volumes);
    CAlarmConfigWidget alarms(nullptr);
    CChronotabDiskSetWidget disks(nullptr);
    CAlarmPromptConfig sounds(nullptr);
    QAbstractButton *save = nullptr;
    std::function<bool()> keepsEdit;
    if (page == "system Apply") {
        m_form->checkBox("checkBoxBitRate")->toggle();
        const bool bitRate = m_form->checkBox("checkBoxBitRate")->isChecked();
        save = m_form->applyButton();
        keepsEdit = [this, bitRate] { return m_form->checkBox("checkBoxBitRate")->isChecked() == bitRate; };
    } else if (page == "system Default") {
        m_form->logRetentionBox()->setCurrentIndex(2);
        save = m_form->defaultButton();
        // The form shows the defaults it could not store.
        keepsEdit = [this] { return m_form->logRetentionBox()->currentIndex() == 0; };
    } else if (page == "alarm switches") {
        alarms.show();
        auto *videoLoss = alarms.findChild<QCheckBox *>("checkBoxEnableVideoLoss");
        videoLoss->toggle();
        const bool on = videoLoss->isChecked();
        save = buttonWithText(alarms.globalConfig(), "Apply");
        keepsEdit = [videoLoss, on] { return videoLoss->isChecked() == on; };
    } else if (page == "record plan disks") {
        disks.show();
        disks.reserveField()->setValue(disks.reserveField()->value() == 7 ? 8 : 7);
        const int reserve = disks.reserveField()->value();
        save = disks.saveButton();
        keepsEdit = [&disks, reserve] { return disks.reserveField()->value() == reserve; };
    } else {
        sounds.show();
        sounds.pathField(1)->setText("/sounds/edited.wav");
        save = buttonWithText(&sounds, "Apply");
        keepsEdit = [&sounds] { return sounds.pathField(1)->text() == "/sounds/edited.wav"; };
    }
    QVERIFY(save);
    const QString file = perUser ? userFile() : globalFile();
    // Written once, so the file exists and holds more than the size limit.
    QVERIFY(CIniFile(file).writeValue("Test/Padding", QString(4096, QLatin1Char('x'))));
    const QByteArray before = fileBytes(file);
    FancyMessageBox::Instance()->setText(QString());
    if (fullDisk) {
        const FileSizeLimit limit(1024);
        save->click();
    } else {
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkpath(file));
        save->click();
        QVERIFY(QDir(file).removeRecursively());
        QFile restored(file);
        QVERIFY(restored.open(QIODevice::WriteOnly));
        restored.write(before);
    }
    CVolumeSource::install(nullptr);
    const QString shown = toast();
    QVERIFY2(shown.startsWith("Save Fail: the settings file "), qPrintable(shown));
    QVERIFY2(QRegularExpression(" could not be written \\(.+\\)$").match(shown).hasMatch(), qPrintable(shown));
    QVERIFY(success.isEmpty() || shown != success);
    QVERIFY(keepsEdit());
    QVERIFY(m_questions.isEmpty());
    QCOMPARE(fileBytes(file), before);
}

QTEST_MAIN(TestSystemPages)
#include "TestSystemPages.moc"
