#pragma once

#include "LoginInfo.h"

#include <QCoreApplication>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVariant>
#include <optional>

// The GUI program's settings: the global <app>/config.ini and the per-user
// <app>/data/users/<user>/config.ini of the remembered login's user.
//
// Most global values are read once, on the first getter call, and answered
// from memory afterwards (the gateway's alarm filter calls them on the core
// library's threads); each setter writes its key at once, and saveData()
// writes a fixed set of values back at exit. A few global keys and every
// per-user key are read from the file on each call.
class CMainIni
{
    Q_DECLARE_TR_FUNCTIONS(CMainIni)

public:
    static void loadData();
    static void saveData();

    // Look and main window.
    static bool getShowTheme();
    static QString getTheme();
    static void setTheme(const QString &theme);
    static QString getFontFamily();
    static int getFontSize();
    static int getMainTabBarFunctionButtonSize();
    static int getMainTabBarFunctionButtonIconSize();
    static int getMainWidgetArcR();
    static int getBoxDialogTitleArcR();
    static int getBoxDialogTitleHeight();
    static int getBoxDialogTitleTextFontSize();
    static QSize getWindowSize();
    static void setWindowSize(const QSize &size);
    static QSize getMinimizeSize();
    static void setMinimizeSize(const QSize &size);
    static bool getHasFrame();
    static void setHasFrame(bool hasFrame);
    static int getWindowStatus();
    static void setWindowStatus(int status);
    static bool getShowWizard();
    static void setShowWizard(bool show);
    static int getWizardWaitTime();
    static void setWizardWaitTime(int seconds);
    static QString getLoginLicence();
    static bool getShowBitRate();
    static void setShowBitRate(bool show);
    static bool getForbidChange();
    static void setForbidChange(bool forbid);
    static bool getAutoCapture();
    static void setAutoCapture(bool on);
    static int getAutoCaptureTime();
    static void setAutoCaptureTime(int seconds);
    static bool getShowBastrelHelp();

    // Device IP range of the local settings page.
    static int getModifyIpStart();
    static void setModifyIpStart(int value);
    static int getModifyIpEnd();
    static void setModifyIpEnd(int value);

    // Login memory; the user name also selects the per-user file.
    static LoginInfo getLoginInfo();
    static void getLoginInfo(LoginInfo &out);
    static void setLoginInfo(const QString &userName, const QString &storedPassword, int type);
    static bool getAutoLogin();
    static void setAutoLogin(bool on);
    static bool getSavePassword();
    static void setSavePassword(bool on);

    static QString getLanguage();
    static void setLanguage(const QString &language);
    static bool getShowAlarmTips();
    static void setShowAlarmTips(bool show);
    // Where the operator last dragged the desktop alarm tip; none before.
    static std::optional<QPoint> getAlarmTipPlace();
    static void setAlarmTipPlace(const QPoint &place);
    // The LAN search table's "Show the devices had been added".
    static bool getShowAddedDevices();
    static void setShowAddedDevices(bool show);
    static bool getAutoRealPlay();
    static void setAutoRealPlay(bool on);

    // Alarm filters and sounds.
    static int getLogsNumType();
    static void setLogsNumType(int type);
    static bool getMotionDetect();
    static void setMotionDetect(bool on);
    static bool getSoundMD();
    static void setSoundMD(bool on);
    static bool getVideoLoss();
    static void setVideoLoss(bool on);
    static bool getSoundVL();
    static void setSoundVL(bool on);
    static bool getBlindDetect();
    static void setBlindDetect(bool on);
    static bool getSoundBD();
    static void setSoundBD(bool on);
    static bool getIOAlarm();
    static void setIOAlarm(bool on);
    static bool getSoundIOAlarm();
    static void setSoundIOAlarm(bool on);
    static bool getAlarmRecord();
    static void setAlarmRecord(bool on);
    static int getPreRecordTime();
    static void setPreRecordTime(int seconds);
    static bool getVAalarm();
    static void setVAalarm(bool on);
    static bool getSoundVA();
    static void setSoundVA(bool on);
    static bool getDiskFull();
    static void setDiskFull(bool on);
    static bool getFaceDetect();
    static void setFaceDetect(bool on);
    static bool getSoundDF();
    static void setSoundDF(bool on);
    static bool getSoundFD();
    static void setSoundFD(bool on);
    static bool getDiskError();
    static void setDiskError(bool on);
    static bool getSoundDE();
    static void setSoundDE(bool on);
    static bool getHumanDetect();
    static void setHumanDetect(bool on);
    static bool getSoundHumanDetect();
    static void setSoundHumanDetect(bool on);

    // Cloud account and defaults for new devices.
    static QString getRegisterUrl();
    static QString getCloudUrl();
    static QString getCloudName();
    static QString getDefaultVendor();
    static QString getDefaultPort();
    static QString getDefaultUser();
    // The clear password; the file may hold it enciphered (preferred) or clear.
    static QString getDefaultPwd();

    // Tours and LAN search.
    static int getOneWndTourTime();
    static int getSearchDeviceTime();

    // Global keys read on every call.
    static bool getAutoStartTour();
    static QString getAlarmSet();
    static int getFluencyLevel();
    static void setFluencyLevel(int level);
    static int getPlaybackDownFormat();
    static void setPlaybackDownFormat(int format);
    static bool getAutoSyncSystemTime();
    static void setAutoSyncSystemTime(bool on);

    // Global keys that are written but never loaded.
    static QString getAlarmID();
    static void setAlarmID(const QString &id);
    static QString getAlarmAddress();
    static void setAlarmAddress(const QString &address);

    // Per-user keys, read on every call.
    static bool getResumePreview();
    static void setResumePreview(bool on);
    static bool getAutoStream();
    static void setAutoStream(bool on);
    static bool getAutoModifyIp();
    static void setAutoModifyIp(bool on);
    static int getMaxAlarmInfoNum();
    static void setMaxAlarmInfoNum(int count);
    static QString getPlatePicturePath();
    static void setPlatePicturePath(const QString &path);
    static QString getLogExportPath();
    static void setLogExportPath(const QString &path);
    static int getDiskReserveSpace();
    static void setDiskReserveSpace(int space);
    static int getFilePacketTime();
    static void setFilePacketTime(int minutes);
    static bool getOverWrite();
    static void setOverWrite(bool on);
    static int getAlarmRecordDelayTime();
    static void setAlarmRecordDelayTime(int seconds);
    static QString getDiskNo();
    static void setDiskNo(const QString &disks);
    static QString getIncConfigPath();
    static int getLogSavingDays();
    static void setLogSavingDays(int days);

    // Alarm sounds of the alarm prompt page (per-user group AlarmSoundPath):
    // the stream opened for an alarm-linked video, whether a sound repeats,
    // and one sound file per alarm kind, named by its key (for example
    // "MotionDetectPath").
    static int getAlarmLinkVideoType();
    static void setAlarmLinkVideoType(int type);
    static bool getAlarmSoundLoop();
    static void setAlarmSoundLoop(bool loop);
    static QString getAlarmSoundPath(const QString &key);
    static void setAlarmSoundPath(const QString &key, const QString &path);

    // The password of accounts made by the user page's Add button: a global
    // setting, stored enciphered; by default the seeded administrator's.
    static QString getInitialUserPassword();

    // The domain suffix of the Brovane DDNS service that the DDNS page shows
    // behind the domain (global Network/BrovaneDdnsSuffix, read on each call).
    static QString getBrovaneDdnsSuffix();

    // Paths of the two files and the per-user folder; the per-user ones
    // follow the user who logged in, before a login the remembered user.
    static QString globalFilePath();
    static QString userFilePath();
    static QString userFolderPath();
    // Start-up names the user the gateway logged in; empty forgets it.
    static void setLoggedInUser(const QString &userName);
    static QString loggedInUser();

    // Height of a window caption in pixels, by which the loaded point sizes
    // are scaled (22 on this platform, which leaves them unchanged).
    static void setCaptionHeight(int pixels);
    static int getCaptionHeight();
};
