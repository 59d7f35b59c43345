#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <array>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace tavrin {

// What the alarm server wants one alarm window to show.
struct AlarmServerEntry
{
    enum State { StateNothing = 0, StateOpen = 1, StateClose = 2 };
    int state = StateNothing;   // 0 nothing, 2 close, other values open
    int kind = 0;               // 0 by cloud serial, other values by address
    int streamType = 0;
    int channel = 0;            // 1-based
    QByteArray serial;
    QByteArray address;         // "host" or "host:port"
    QByteArray userName;
    QByteArray password;
};

// The alarm-link thread's blocking HTTP client. Lives on that thread.
//
// The alarm server's reply (GET <AlarmAddress>alarm/bastrelMnt/<AlarmID>/<AlarmSet>):
// status 200 and at most 64 KiB of JSON:
//
//   {"windows": [
//     {"window": 0, "state": 1, "kind": 1, "stream": 0, "channel": 1,
//      "serial": "", "address": "192.168.1.20:34567", "user": "admin", "password": "..."},
//     {"window": 3, "state": 2}
//   ]}
//
// - "window": the alarm window, 0-63 (0 is the first window handed over);
//   windows not named get state 0 (nothing to do).
// - "state": 0 nothing, 1 open the channel, 2 close the window.
// - "kind": 0 log in by cloud serial ("serial"), 1 by network address
//   ("address", host or IPv4 address with an optional ":port", 34567 by default).
// - "stream": 0 main, 1 sub stream. "channel": 1-256.
// - "user", "password": the device login; each at most 63 bytes.
// The server is not trusted: an open entry whose values are out of range,
// whose texts are too long for the device record or hold other characters
// than a serial or address may, is dropped (and logged without its login);
// a reply that is not of this form is ignored as a whole.
class HttpGet : public QObject
{
    Q_OBJECT

public:
    static constexpr int WindowCount = 64;
    static constexpr int DefaultTimeoutMs = 10000;
    static constexpr qint64 MaxReplyBytes = 64 * 1024;
    static constexpr int MaxChannel = 256;

    enum Result { Ok = 0, RequestFailed = -1, TimedOut = -2, BadReply = -3 };

    explicit HttpGet(QObject *parent = nullptr);
    ~HttpGet() override;

    void setTimeoutMs(int timeoutMs) { m_timeoutMs = timeoutMs > 0 ? timeoutMs : DefaultTimeoutMs; }
    // Blocks (running a local event loop) until the reply is in, the
    // time-out passes or the request fails; then parses the reply.
    int get(const QString &url);

    // Set when the last reply named something to apply; the reader clears it.
    bool isReady() const { return m_ready; }
    void clearReady() { m_ready = false; }
    const AlarmServerEntry &entry(int window) const { return m_entries.at(window); }

    // Parses a reply body into the entries; BadReply (entries cleared) when it is not of the form above.
    int parseReply(const QByteArray &body);
    // Drops the network objects; called on the owning thread before it ends.
    void release();

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
    QNetworkReply *m_reply = nullptr;
    bool m_ready = false;
    int m_timeoutMs = DefaultTimeoutMs;
    std::array<AlarmServerEntry, WindowCount> m_entries;
};

} // namespace tavrin
