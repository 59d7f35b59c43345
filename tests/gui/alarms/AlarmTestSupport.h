#pragma once

// What the alarm-center tests share: the gateway logged in on a fresh
// application folder, a sound player that records what it is given, alarm
// records as the gateway passes them on, and the outside judges (Python's
// configparser for config.ini, ffprobe for media files, sqlite3 for stores).
#include "../widgets/KitTestSupport.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "FancyMessageBox.h"
#include "ISoundPlayer.h"
#include "TestAppDir.h"
#include "TextField.h"

#include <QDateTime>
#include <QProcess>
#include <QtTest>

namespace AlarmTest {

class RecordingSoundPlayer : public ISoundPlayer
{
public:
    void play(const QString &path) override { played.append(path); }
    QStringList played;
};

inline bool login()
{
    if (CGlobalLogic::Instance()->userLogin(QStringLiteral("admin"), QString(), 0, QString()) != 1)
        return false;
    CMainIni::setLoggedInUser(QStringLiteral("admin"));
    // The user's stores open on the library's threads after the login; the
    // alarm settings store is the last of them.
    return QTest::qWaitFor([] {
        Tavrin_ChannelAlarmSettings settings;
        return CGlobalLogic::Instance()->getDeviceAlarmSettingConfig(1, 0, &settings) > 0;
    }, 30000);
}

inline QString toast()
{
    return FancyMessageBox::Instance()->text();
}

// An alarm record of a kind, channel and status, stamped now.
inline Tavrin_LogInfo alarm(int type, int device, int channel, int status)
{
    Tavrin_LogInfo record;
    record.logType = 1;
    record.subLogType = type;
    record.deviceID = device;
    record.channel = channel;
    record.status = status;
    const QDateTime now = QDateTime::currentDateTime();
    record.year = now.date().year();
    record.month = now.date().month();
    record.day = now.date().day();
    record.hour = now.time().hour();
    record.minute = now.time().minute();
    record.second = now.time().second();
    return record;
}

// A device in the core library's store (offline is enough for its name).
// The store opens after the login has been answered; until then it refuses.
inline int addStoredDevice(const QString &name, int vendor = DEVICE_VENDOR_MAKER, int port = 34567)
{
    int id = TAVRIN_ERR_BAD_ARGUMENT;
    // The caller checks the id; a store that never opened leaves it refused.
    (void)QTest::qWaitFor([&] {
        id = CGlobalLogic::Instance()->addDevice(0, 0, QStringLiteral("127.0.0.1"), port, QString(),
                                                 QStringLiteral("admin"), QString(), name, vendor, 1, 0, 0);
        return id != TAVRIN_ERR_BAD_ARGUMENT;
    }, 30000);
    return id;
}

inline QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// "codec,width,height" of a video file, or "codec,rate,channels" of a sound.
inline QString probe(const QString &file, const QString &entries)
{
    return runTool(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=" + entries, "-of",
                                               "csv=p=0", file});
}

inline QString sqlite(const QString &database, const QString &statement)
{
    return runTool(QStringLiteral("sqlite3"), {"-cmd", ".timeout 20000", database, statement});
}

} // namespace AlarmTest
