#pragma once

// What the playback tests share: the position callback's log, the texts of
// transfer notices, and a record search through the library's export.
#include "../devices/DeviceAccessSession.h"

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QPair>
#include <json/value.h>
#include <cstring>
#include <functional>
#include <memory>

// What the position callback of a playback was given: values with their played times.
struct PositionLog
{
    QMutex mutex;
    QList<int> values;
    QList<QPair<int, int64_t>> samples;
    static void callback(int, int value, int64_t t, void *user)
    {
        auto *self = static_cast<PositionLog *>(user);
        QMutexLocker lock(&self->mutex);
        self->values.append(value);
        self->samples.append({value, t});
    }
    int ends()
    {
        QMutexLocker lock(&mutex);
        return int(values.count(-1));
    }
    int last()
    {
        QMutexLocker lock(&mutex);
        return values.isEmpty() ? 0 : values.last();
    }
    void clear()
    {
        QMutexLocker lock(&mutex);
        values.clear();
        samples.clear();
    }
};

inline QString firstText(const HostNote &n)
{
    return QString::fromUtf8(n.bytes.left(n.bytes.indexOf('\0')));
}

inline QString secondText(const HostNote &n)
{
    const int split = int(n.bytes.indexOf('\0'));
    return split < 0 ? QString() : QString::fromUtf8(n.bytes.mid(split + 1));
}

// Keeps copies of what the notes point at: records of searches, texts of transfers.
inline QByteArray copyNoteData(const HostNote &n)
{
    if (n.msgClass == 1 && n.subtype == 12 && n.v4)
        return QByteArray(reinterpret_cast<const char *>(n.v4), sizeof(Tavrin_RecordInfo));
    if (n.msgClass == 3 && n.subtype >= 10 && n.subtype <= 13) {
        QByteArray bytes = n.v4 ? QByteArray(reinterpret_cast<const char *>(n.v4)) : QByteArray();
        bytes.append('\0');
        if (n.subtype <= 11 && n.v5)
            bytes.append(reinterpret_cast<const char *>(n.v5));
        return bytes;
    }
    if (n.msgClass == 3 && n.subtype == 26 && n.v4)
        return QByteArray(reinterpret_cast<const char *>(n.v4));
    return {};
}

// Waits for a class 3 notice of that subtype for the device that matches.
// The ceiling is generous: a loaded CI machine with several devsim streams
// can take well over ten seconds to report a dropped device.
// The argument of devsim's freeze and offline commands.
inline Json::Value devsimSeconds(int seconds)
{
    Json::Value arguments(Json::objectValue);
    arguments["seconds"] = seconds;
    return arguments;
}

inline bool hasNote(int subtype, int device, const std::function<bool(const HostNote &)> &match)
{
    for (const HostNote &n : HostNotes::instance().of(3, subtype, device))
        if (match(n))
            return true;
    return false;
}

inline bool waitForNote(int subtype, int device, const std::function<bool(const HostNote &)> &match,
                        int timeoutMs = 30000)
{
    return QTest::qWaitFor([&] { return hasNote(subtype, device, match); }, timeoutMs);
}

// Searches a device's records; the answer is over once no entry has come for a while.
inline QList<Tavrin_RecordInfo> searchRecords(long device, int channel, int64_t begin, int64_t end, int type,
                                              int number, int *result)
{
    HostNotes &notes = HostNotes::instance();
    notes.clear();
    Tavrin_Client_QueryDeviceRecord(device, channel, int(uint32_t(begin)), int(begin >> 32), int(uint32_t(end)),
                                    int(end >> 32), type, number);
    int seen = -1;
    if (!QTest::qWaitFor([&] { return !notes.of(1, 12, int(device)).isEmpty(); }, 30000))
        return {};
    while (seen != notes.of(1, 12, int(device)).size()) {
        seen = int(notes.of(1, 12, int(device)).size());
        QTest::qWait(300);
    }
    QList<Tavrin_RecordInfo> records;
    *result = 0;
    for (const HostNote &n : notes.of(1, 12, int(device))) {
        *result = n.v3;
        if (n.bytes.size() == sizeof(Tavrin_RecordInfo)) {
            Tavrin_RecordInfo r;
            std::memcpy(&r, n.bytes.constData(), sizeof r);
            records.append(r);
        }
    }
    return records;
}

// The library for a playback test: the operator logged in, notices kept with
// the texts they point at, playback windows made.
class PlaybackTestHost
{
public:
    bool start(std::initializer_list<int> windows)
    {
        HostNotes::instance().copyBytes = &copyNoteData;
        m_session = std::make_unique<DeviceAccessSession>();
        if (!m_session->loginOperator())
            return false;
        for (int window : windows)
            if (Tavrin_Client_CreatePlayWindow(window, 0, 1) != 0)
                return false;
        return true;
    }
    void stop()
    {
        Tavrin_Client_StopAllPlayback();
        m_session.reset();
        HostNotes::instance().copyBytes = nullptr;
    }
    DeviceAccessSession &session() { return *m_session; }

    // A device added by address and logged in: its ID, or 0.
    static long addOnline(int port, const char *password, const char *name)
    {
        const long device = Tavrin_Client_AddDeviceByIP("127.0.0.1", port, "admin", password, 0, name, 0, 0, 0, 0);
        if (device <= 0 || !HostNotes::instance().waitFor(1, 3, device))
            return 0;
        return HostNotes::instance().of(1, 3, device).first().v3 == 1 ? device : 0;
    }

private:
    std::unique_ptr<DeviceAccessSession> m_session;
};
