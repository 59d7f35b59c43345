#pragma once

// What the Hikvision and Dahua device tests share: devsim with one device of
// the family, the library with a record disk on the test's clock, offscreen
// play windows and the outside checks (ffprobe, sqlite3).
#include "../devices/DeviceAccessSession.h"
#include "CDiskSpace.h"
#include "CLocalRecordSettings.h"
#include "CRendalaFileSource.h"
#include "DevsimFixture.h"
#include "ISocketInterFace.h"
#include "SqliteTool.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>

// Holds the player's indexing of every file it opens back until released:
// a reader that has not got through the file yet.
class IndexGate
{
public:
    IndexGate()
    {
        std::shared_ptr<State> state = m_state;
        rendala::CRendalaFileSource::setIndexGate([state](const QString &) { state->hold(); });
    }
    ~IndexGate()
    {
        rendala::CRendalaFileSource::setIndexGate(nullptr);
        release();
    }
    // An indexing has come to the gate and waits there.
    bool holding() const
    {
        std::lock_guard<std::mutex> lock(m_state->lock);
        return m_state->waiting > 0;
    }
    // Indexings that waited out the gate's bound, as one on the caller's thread would.
    int timeouts() const
    {
        std::lock_guard<std::mutex> lock(m_state->lock);
        return m_state->timeouts;
    }
    void release()
    {
        {
            std::lock_guard<std::mutex> lock(m_state->lock);
            m_state->open = true;
        }
        m_state->opened.notify_all();
    }

private:
    struct State
    {
        std::mutex lock;
        std::condition_variable opened;
        bool open = false;
        int waiting = 0;
        int timeouts = 0;
        void hold()
        {
            std::unique_lock<std::mutex> guard(lock);
            ++waiting;
            // Bounded only so that a player indexing on the caller's thread fails the test instead of hanging it.
            if (!opened.wait_for(guard, std::chrono::seconds(10), [this] { return open; }))
                ++timeouts;
            --waiting;
        }
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

class VendorDeviceHarness
{
public:
    static constexpr const char *Password = "secret";

    // extra: further devsim device descriptions, beside "dev" and "spare".
    VendorDeviceHarness(const std::string &family, int vendor, const std::vector<std::string> &extra = {})
        : m_sim(descriptions(family, extra))
        , m_vendor(vendor)
    {
    }
    ~VendorDeviceHarness() { stop(); }

    // Ends the library. A test calls it from cleanupTestCase: library
    // threads may still write a line while they end, and once the test run
    // is over the test's message handler has nowhere to write it (a crash).
    void stop()
    {
        m_session.reset();
        HostNotes::instance().copyBytes = nullptr;
        qDeleteAll(m_windows);
        m_windows.clear();
        tavrin::CDiskSpace::install(nullptr);
    }

    // devsim, the library with the operator logged in and a record disk.
    bool start()
    {
        if (!m_sim.start())
            return false;
        // LAN searches go to this devsim only (the SDKs read this when they start).
        qputenv("DHNET_SEARCH_TARGETS", QByteArray::fromStdString(m_sim.searchTarget()));
        qputenv("HEXALON_SEARCH_TARGETS", QByteArray::fromStdString(m_sim.searchTarget()));
        tavrin::CDiskSpace::install(&m_space);
        m_session = std::make_unique<DeviceAccessSession>();
        HostNotes::instance().copyBytes = [](const HostNote &n) {
            if (n.msgClass == 1 && n.subtype == 12 && n.v4)
                return QByteArray(reinterpret_cast<const char *>(n.v4), sizeof(Tavrin_RecordInfo));
            return QByteArray();
        };
        if (!m_session->loginOperator())
            return false;
        QDir().mkpath(m_dir.filePath("disk0"));
        RecordSettingsInfo settings;
        settings.LeaveSpace = 1000;
        settings.PackageTime = 2;
        settings.IsCover = false;
        settings.Disks.push_back(m_dir.filePath("disk0").toStdString());
        if (Tavrin_Client_SetRecordSettings(&settings) != 1)
            return false;
        advanceSeconds(6); // the disk watcher chooses the root
        return QTest::qWaitFor([&] { return tavrin::CLocalRecordSettings::Instance()->recordRoot() == recordRoot(); },
                               30000);
    }

    DevsimFixture &sim() { return m_sim; }
    DeviceAccessSession &session() { return *m_session; }
    const QTemporaryDir &dir() const { return m_dir; }
    QString recordRoot() const { return m_dir.filePath("disk0/Records/Local Records"); }
    tavrin::ISocketInterFace *connector() const { return tavrin::GetSocketInterFace(0, m_vendor); }

    // Adds a device of devsim ("dev" or "spare") and waits for its login
    // answer: the device ID and the answer's code.
    long add(const std::string &id, const char *name, const char *password, int *loginResult)
    {
        const long device = Tavrin_Client_AddDeviceByIP("127.0.0.1", m_sim.port(id), "admin", password, m_vendor,
                                                        name, 0, 0, 0, 0);
        *loginResult = 0;
        if (device <= 0 || !HostNotes::instance().waitFor(1, 3, device))
            return device;
        *loginResult = HostNotes::instance().of(1, 3, device).first().v3;
        return device;
    }

    // A second device added with a wrong password: refused with -7 and no
    // further tries (logged out), then removed.
    void checkWrongPasswordIsRefused()
    {
        int result = 0;
        const long device = add("spare", "Wrong", "not-the-password", &result);
        QVERIFY(device > 0);
        QCOMPARE(result, int(TAVRIN_ERR_WRONG_PASSWORD));
        QCOMPARE(DeviceAccessSession::state(int(device)), 4);
        QCOMPARE(Tavrin_Client_RemoveDevice(device), 1);
    }

    // devsim drops the device: it is reported lost, logs in again and plays in window.
    void checkDroppedDeviceLogsInAgain(long device, int window)
    {
        QTRY_COMPARE_WITH_TIMEOUT(DeviceAccessSession::state(int(device)), 2, 30000);
        const int logins = int(HostNotes::instance().of(1, 3, device).size());
        QCOMPARE(m_sim.control("drop", "dev")["status"].asInt(), 0);
        QVERIFY(HostNotes::instance().waitFor(1, 4, device));
        QVERIFY(m_session->advanceUntil([&] { return HostNotes::instance().of(1, 3, device).size() > logins; }));
        QCOMPARE(HostNotes::instance().of(1, 3, device).last().v3, 1);
        QVERIFY(open(device, window, 0));
        QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(this->window(window)) > 100, 30000);
        Tavrin_Client_StopPreviewByWnd(window);
    }

    // The reboot reaches devsim, drops the login, and the relogin brings the device back.
    void checkRebootAndReturn(long device)
    {
        const int logins = int(HostNotes::instance().of(1, 3, device).size());
        QCOMPARE(Tavrin_Client_RebootDevice(device), 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_sim.control("counters", "dev")["reboots"].asInt(), 1, 30000);
        QVERIFY(HostNotes::instance().waitFor(1, 4, device));
        // devsim listens again after its reboot time; the relogins retry until then.
        QVERIFY(m_session->advanceUntil([&] { return HostNotes::instance().of(1, 3, device).size() > logins; },
                                        60000));
        QTRY_COMPARE_WITH_TIMEOUT(DeviceAccessSession::state(int(device)), 2, 30000);
    }

    // A key-frame request through the connector is counted by devsim.
    void checkKeyFrameRequest(long login)
    {
        const int keyFrames = m_sim.control("counters", "dev")["keyFrameRequests"].asInt();
        QCOMPARE(connector()->MakeKeyFrame(login, 0, 0), int(TAVRIN_OK));
        QCOMPARE(m_sim.control("counters", "dev")["keyFrameRequests"].asInt(), keyFrames + 1);
    }

    QWidget &window(int number)
    {
        QWidget *&w = m_windows[number];
        if (!w) {
            w = new QWidget;
            w->resize(160, 90);
            w->show();
            Tavrin_Client_CreatePlayWindow(number, w->winId(), number >= 256 && number < 320 ? 1 : 0);
        }
        return *w;
    }

    // Opens a live window and waits for the host's notice of the open.
    bool open(long device, int number, int channel)
    {
        window(number);
        const int before = notesOfWindow(3, 0, number).size();
        Tavrin_Client_StartPreview(device, number, channel, 0, 0);
        if (!QTest::qWaitFor([&] { return notesOfWindow(3, 0, number).size() > before; }, 30000))
            return false;
        return notesOfWindow(3, 0, number).last().v6 == 0;
    }

    // Searches a day back on a channel: the records the host was given.
    QList<Tavrin_RecordInfo> searchDay(long device, int channel)
    {
        const int64_t now = QDateTime::currentSecsSinceEpoch();
        const int64_t begin = now - 86400;
        Tavrin_Client_QueryDeviceRecord(device, channel, int(uint32_t(begin)), int(begin >> 32), int(uint32_t(now)),
                                        int(now >> 32), 0, 1);
        QList<Tavrin_RecordInfo> records;
        if (!HostNotes::instance().waitFor(1, 12, device))
            return records;
        int seen = -1;
        while (seen != HostNotes::instance().of(1, 12, device).size()) {
            seen = int(HostNotes::instance().of(1, 12, device).size());
            QTest::qWait(300);
        }
        for (const HostNote &n : HostNotes::instance().of(1, 12, device)) {
            if (n.bytes.size() != sizeof(Tavrin_RecordInfo))
                continue;
            Tavrin_RecordInfo r;
            std::memcpy(&r, n.bytes.constData(), sizeof r);
            records.append(r);
        }
        return records;
    }

    static QList<HostNote> notesOfWindow(int msgClass, int subtype, int window)
    {
        QList<HostNote> found;
        for (const HostNote &n : HostNotes::instance().all())
            if (n.msgClass == msgClass && n.subtype == subtype && n.v3 == window)
                found.append(n);
        return found;
    }

    static int paintedPixels(QWidget &widget)
    {
        const QImage image = widget.grab().toImage();
        const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
        int count = 0;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width() - 8; x += 4)
                count += image.pixel(x, y) != background;
        return count;
    }

    void advanceSeconds(int seconds) { m_session->advanceSeconds(seconds); }

    static QStringList filesUnder(const QString &folder)
    {
        QStringList out;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        out.sort();
        return out;
    }

    // Whether the first file under the folder is larger than minBytes. The
    // folder is listed once: a recorder may rename its file between two
    // listings, and a second listing could then be empty.
    static bool firstFileLargerThan(const QString &folder, qint64 minBytes)
    {
        const QStringList files = filesUnder(folder);
        return !files.isEmpty() && QFileInfo(files.first()).size() > minBytes;
    }

    // The first file under the folder, or an empty text when there is none.
    static QString firstFileUnder(const QString &folder)
    {
        const QStringList files = filesUnder(folder);
        return files.isEmpty() ? QString() : files.first();
    }

    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess p;
        p.start(program, arguments);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardError()) + QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    // codec,width,height of the first video stream, as ffprobe reads the file.
    static QString probe(const QString &file, const QStringList &input = {})
    {
        return run("ffprobe", input + QStringList{"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                  "stream=codec_name,width,height", "-of", "csv=p=0", file});
    }
    QString storageDb() const { return tavrin::CDataCenter::Instance()->userDataFolder() + "/storage.db"; }
    QString sqlite(const QString &sql) const { return run("sqlite3", sqliteArguments(storageDb(), {sql})); }

    static Tavrin_WindowPlanInfo allDayPlan(int window, bool enable)
    {
        Tavrin_WindowPlanInfo plan;
        plan.Wnd = window;
        plan.Enable = enable ? 1 : 0;
        plan.DaysOfWeek = 1;
        plan.Begin = 0;
        plan.End = 86399;
        plan.bDaysWeek = 1;
        plan.bMon = plan.bTue = plan.bWedn = plan.bThur = plan.bFri = plan.bSat = plan.bSun = 1;
        return plan;
    }

    // A plan recording of a live window from its start to its stop: the file.
    QString planRecording(int window, const QString &folder)
    {
        Tavrin_WindowPlanInfo plan = allDayPlan(window, true);
        if (Tavrin_Client_SetChronotab(&plan) != 1)
            return {};
        advanceSeconds(5); // the plan walker's pass
        if (!QTest::qWaitFor([&] { return firstFileLargerThan(folder, 60000); }, 30000))
            return {};
        plan.Enable = 0;
        Tavrin_Client_SetChronotab(&plan);
        advanceSeconds(5);
        return firstFileUnder(folder);
    }

    // Opens a local recording with the decoder kind (0 as the playback
    // page's "Open file" gives: the file's own start names the player) while
    // the player's indexing is held back: the open answers and the event loop
    // runs before the indexing ends; then the file plays in the window.
    void checkOpenDoesNotWaitForIndexing(const QString &file, int number, int decoderKind)
    {
        QWidget &screen = window(number);
        IndexGate gate;
        Tavrin_RecordInfo record;
        record.Source = 0;
        record.DecoderKind = decoderKind;
        const QByteArray local = file.toLocal8Bit();
        QVERIFY(local.size() < qsizetype(sizeof record.FileName));
        std::memcpy(record.FileName, local.constData(), size_t(local.size()) + 1);
        record.FileSize = int(file.size());
        QCOMPARE(Tavrin_Client_PlaybackByFile(number, &record, 1, 0, 0, nullptr, nullptr), 1);
        QTRY_VERIFY_WITH_TIMEOUT(gate.holding(), 30000);
        bool loopRan = false;
        QTimer::singleShot(0, [&loopRan] { loopRan = true; });
        QTRY_VERIFY_WITH_TIMEOUT(loopRan, 30000);
        QVERIFY(gate.holding());
        gate.release();
        QCOMPARE(gate.timeouts(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(screen) > 100, 30000);
        QCOMPARE(Tavrin_Client_StopPlayback(number), 1);
    }

private:
    static std::vector<std::string> descriptions(const std::string &family, const std::vector<std::string> &extra)
    {
        std::vector<std::string> all = {"id=dev,family=" + family + ",channels=2,password=secret,record-seconds=20",
                                        "id=spare,family=" + family + ",channels=1,password=secret"};
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    }

    class PlentyOfSpace : public tavrin::CDiskSpace
    {
    public:
        int64_t freeBytes(const QString &) const override { return int64_t(100000) * 1048576; }
    };

    DevsimFixture m_sim;
    int m_vendor;
    std::unique_ptr<DeviceAccessSession> m_session;
    QMap<int, QWidget *> m_windows;
    PlentyOfSpace m_space;
    QTemporaryDir m_dir;
};
