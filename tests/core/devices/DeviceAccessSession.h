#pragma once

// The core library started in a fresh application folder with the test's
// clock, the "admin" operator logged in, and every host notification kept.
#include "CAppThread.h"
#include "CDataCenter.h"
#include "ManualClock.h"
#include "TavrinClient.h"
#include "TestAppDir.h"

#include <QList>
#include <QMutex>
#include <QtTest>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>

struct HostNote
{
    int msgClass = 0;
    int subtype = 0;
    int v1 = 0, v2 = 0, v3 = 0;
    intptr_t v4 = 0, v5 = 0, v6 = 0;
    QByteArray bytes; // a copy of what v4 points at, when the test asked for it
};

class HostNotes
{
public:
    static HostNotes &instance()
    {
        static HostNotes notes;
        return notes;
    }
    static void callback(int msgClass, int subtype, int v1, int v2, int v3, intptr_t v4, intptr_t v5, intptr_t v6,
                         void *)
    {
        HostNotes &self = instance();
        HostNote note{msgClass, subtype, v1, v2, v3, v4, v5, v6, {}};
        if (self.copyBytes)
            note.bytes = self.copyBytes(note);
        QMutexLocker lock(&self.m_mutex);
        self.m_notes.append(note);
    }
    QList<HostNote> all()
    {
        QMutexLocker lock(&m_mutex);
        // A list of its own: one that shared the notes' storage would be read
        // on this thread while a library thread appends to the notes (Qt's
        // sharing looks at its count in an order ThreadSanitizer does not follow).
        return QList<HostNote>(m_notes.cbegin(), m_notes.cend());
    }
    QList<HostNote> of(int msgClass, int subtype, int device)
    {
        QList<HostNote> found;
        for (const HostNote &n : all())
            if (n.msgClass == msgClass && n.subtype == subtype && n.v1 == device)
                found.append(n);
        return found;
    }
    // Waits for the count-th note of that kind for the device (1-based).
    bool waitFor(int msgClass, int subtype, int device, int count = 1, int timeoutMs = 15000)
    {
        return QTest::qWaitFor([&] { return of(msgClass, subtype, device).size() >= count; }, timeoutMs);
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_notes.clear();
    }
    // The notes so far, none of them kept.
    QList<HostNote> takeAll()
    {
        QMutexLocker lock(&m_mutex);
        return std::exchange(m_notes, {});
    }
    std::function<QByteArray(const HostNote &)> copyBytes;

private:
    QMutex m_mutex;
    QList<HostNote> m_notes;
};

class DeviceAccessSession
{
public:
    DeviceAccessSession()
    {
        Clock::install(&m_clock);
        Tavrin_Client_Init(0, &HostNotes::callback, nullptr, 0);
    }
    ~DeviceAccessSession()
    {
        Tavrin_Client_UnInit();
        Clock::install(nullptr);
    }

    bool loginOperator()
    {
        if (Tavrin_Client_UserLogin("admin", "", 0, nullptr) != 1)
            return false;
        return QTest::qWaitFor([] { return !HostNotes::instance().of(3, 21, 0).isEmpty() || loadedNote(); }, 30000);
    }
    static bool loadedNote()
    {
        for (const HostNote &n : HostNotes::instance().all())
            if (n.msgClass == 3 && n.subtype == 21)
                return true;
        return false;
    }

    ManualClock &clock() { return m_clock; }
    // Relogin passes run on the module thread: advance in steps so each pass sees the time.
    void advance(int ms)
    {
        for (int done = 0; done < ms; done += 500) {
            m_clock.advanceMs(500);
            QTest::qWait(5);
        }
    }
    // Moves the clock on in steps until the condition holds. A relogin's
    // retries follow the clock, so however long the device takes to listen
    // again (a reboot, a moved address, a busy machine), a later retry
    // finds it; a fixed step of the clock would leave a failed first retry
    // waiting for a time that never comes.
    bool advanceUntil(const std::function<bool()> &done, int timeoutMs = 30000)
    {
        return QTest::qWaitFor(
            [&] {
                if (done())
                    return true;
                m_clock.advanceMs(500);
                return false;
            },
            timeoutMs);
    }
    // Moves the clock on second by second; each periodic worker (disk
    // watcher, plan walker, recording rotation) has its turn at each second
    // before the next one comes, however busy the machine is.
    void advanceSeconds(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            m_clock.advanceMs(1000);
            Clock::waitForDueSleepers(30000);
            QCoreApplication::processEvents();
        }
    }
    // The same, until the condition holds (at most maxSeconds of the clock):
    // for what a worker does on the first pass after a request of the test
    // reached it, which may be a pass or two after the request was made.
    bool advanceSecondsUntil(const std::function<bool()> &done, int maxSeconds)
    {
        for (int i = 0; i < maxSeconds && !done(); ++i)
            advanceSeconds(1);
        return QTest::qWaitFor(done, 30000);
    }
    static int state(int deviceId) { return tavrin::CDataCenter::Instance()->getDeviceLoginState(deviceId); }
    static Tavrin_DeviceInfo device(int deviceId)
    {
        Tavrin_DeviceInfo d;
        Tavrin_Client_GetDeviceInfo(deviceId, &d);
        return d;
    }

private:
    TestAppDir m_app;
    ManualClock m_clock;
};
