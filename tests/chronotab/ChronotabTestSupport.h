#pragma once

#include "../gui/widgets/KitTestSupport.h"
#include "CIniFile.h"
#include "PasswordCipher.h"
#include "TavrinClient.h"
#include "TestAppDir.h"

#include <QDir>
#include <QTest>
#include <atomic>

// An application folder with the shipped skin and two local users: "rec"
// holds the Record right (bit 9), "plain" does not. The users are made through
// the library in this process before any Chronotab starts.
namespace ChronotabTest {

inline const QByteArray kRecordUser = "rec";
inline const QByteArray kRecordPassword = "rec-pw";
inline const QByteArray kPlainUser = "plain";
inline const QByteArray kPlainPassword = "plain-pw";
constexpr int kRecordRightMask = 1 << 9;

// With the library already initialised in this process.
inline bool addUsers()
{
    return Tavrin_Client_UserLogin("admin", "", 0, "") == 1
           && Tavrin_Client_AddUser(kRecordUser, kRecordPassword, kRecordRightMask | 1) > 0
           && Tavrin_Client_AddUser(kPlainUser, kPlainPassword, 1) > 0;
}

// Host callback of a library started by the test itself: notes when the
// logged-in user's stores have loaded.
inline std::atomic<bool> s_userLoaded{false};

inline void noteUserLoaded(int msgClass, int subtype, int, int, int, intptr_t, intptr_t, intptr_t, void *)
{
    if (msgClass == 3 && subtype == 21)
        s_userLoaded = true;
}

inline bool prepareUsers()
{
    Tavrin_Client_Init(0, nullptr, nullptr, TAVRIN_CLIENT_MAIN_PROGRAM);
    const bool ok = addUsers();
    Tavrin_Client_UnInit();
    return ok;
}

inline bool prepareAppDir(const TestAppDir &app)
{
    return KitTest::copyTree(KitTest::shippedSkinDir(), app.file("skin/default")) && prepareUsers();
}

inline QByteArray enciphered(const QByteArray &password)
{
    char hex[kPasswordBufferSize] = {};
    encryptPassword(password.constData(), hex, sizeof hex);
    return QByteArray(hex);
}

// Every day, all day: plan recording, and alarm recording on the same channel.
inline Tavrin_ChronotabTimeInfo allWeekPlan(int deviceId, int channel)
{
    Tavrin_ChronotabTimeInfo week;
    week.DeviceID = deviceId;
    week.Channel = channel;
    for (auto &day : week.Days) {
        day.PeriodNum = 2;
        day.Periods[0] = {CHRONOTAB_RECORD_NORMAL, 0, 86400};
        day.Periods[1] = {CHRONOTAB_RECORD_ALARM, 0, 86400};
    }
    return week;
}

inline int runStatus(const TestAppDir &app)
{
    return CIniFile(app.file("config.ini")).intValue("Chronotab/RunStatus", -100);
}

inline bool waitForRunStatus(const TestAppDir &app, int wanted, int timeoutMs = 20000)
{
    return QTest::qWaitFor([&] { return runStatus(app) == wanted; }, timeoutMs);
}

} // namespace ChronotabTest
