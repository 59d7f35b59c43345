#include "HttpGet.h"

#include "CErrorLog.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <json/json.h>

namespace tavrin {

namespace {

constexpr int MaxFieldBytes = 63; // the device record's text fields hold 63 bytes and a NUL

bool readJsonInt(const Json::Value &object, const char *key, int low, int high, int *out)
{
    const Json::Value &value = object[key];
    if (value.isNull()) {
        *out = 0;
        return low <= 0 && 0 <= high;
    }
    if (!value.isInt())
        return false;
    *out = value.asInt();
    return low <= *out && *out <= high;
}

bool readText(const Json::Value &object, const char *key, const QRegularExpression &allowed, QByteArray *out)
{
    const Json::Value &value = object[key];
    if (value.isNull()) {
        out->clear();
        return true;
    }
    if (!value.isString())
        return false;
    *out = QByteArray::fromStdString(value.asString());
    return out->size() <= MaxFieldBytes && (allowed.pattern().isEmpty() ||
                                            allowed.match(QString::fromUtf8(*out)).hasMatch());
}

// An entry the thread may act on: values in range, texts that fit the device
// record, a serial or address of the right characters for its kind.
bool readEntry(const Json::Value &object, int *window, AlarmServerEntry *entry)
{
    static const QRegularExpression serialChars(QStringLiteral("^[A-Za-z0-9]*$"));
    static const QRegularExpression addressChars(QStringLiteral("^[A-Za-z0-9.\\-]*(:[0-9]{1,5})?$"));
    static const QRegularExpression anyText;
    if (!object.isObject() || !object.isMember("window") ||
        !readJsonInt(object, "window", 0, HttpGet::WindowCount - 1, window) ||
        !readJsonInt(object, "state", 0, 2, &entry->state))
        return false;
    if (entry->state != AlarmServerEntry::StateOpen)
        return true;
    if (!readJsonInt(object, "kind", 0, 1, &entry->kind) || !readJsonInt(object, "stream", 0, 1, &entry->streamType) ||
        !readJsonInt(object, "channel", 1, HttpGet::MaxChannel, &entry->channel) ||
        !readText(object, "serial", serialChars, &entry->serial) ||
        !readText(object, "address", addressChars, &entry->address) ||
        !readText(object, "user", anyText, &entry->userName) || !readText(object, "password", anyText, &entry->password))
        return false;
    return entry->kind == 0 ? !entry->serial.isEmpty() : !entry->address.isEmpty();
}

} // namespace

HttpGet::HttpGet(QObject *parent) : QObject(parent)
{
}

HttpGet::~HttpGet() = default;

void HttpGet::release()
{
    m_reply = nullptr;
    m_manager.reset();
}

int HttpGet::get(const QString &url)
{
    if (!m_manager)
        m_manager = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request{QUrl(url)};
    // A redirect could send the thread's logins elsewhere: none is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(m_timeoutMs);
    m_reply = m_manager->get(request);

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    bool tooLarge = false;
    connect(m_reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        if (received > MaxReplyBytes || total > MaxReplyBytes) {
            tooLarge = true;
            m_reply->abort();
        }
    });
    deadline.start(m_timeoutMs);
    if (!m_reply->isFinished())
        loop.exec();
    deadline.stop();

    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(m_reply, [](QNetworkReply *r) { r->deleteLater(); });
    m_reply = nullptr;
    m_ready = false;
    if (timedOut || (reply->error() == QNetworkReply::OperationCanceledError && !tooLarge))
        return TimedOut;
    if (tooLarge)
        return BadReply;
    if (reply->error() != QNetworkReply::NoError)
        return RequestFailed;
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        return BadReply;
    return parseReply(reply->read(MaxReplyBytes));
}

int HttpGet::parseReply(const QByteArray &body)
{
    m_entries.fill(AlarmServerEntry());
    m_ready = false;
    Json::Value root;
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!reader->parse(body.constData(), body.constData() + body.size(), &root, &errors) || !root.isObject() ||
        !root["windows"].isArray())
        return BadReply;
    bool anything = false;
    for (const Json::Value &object : root["windows"]) {
        int window = 0;
        AlarmServerEntry entry;
        if (!readEntry(object, &window, &entry)) {
            // Only the window and state: the login the entry names stays out of the log.
            CErrorLog::Instance()->write(QStringLiteral("alarm link: the alarm server's entry for window %1 is refused")
                                             .arg(object.isObject() && object["window"].isInt() ? object["window"].asInt() : -1));
            continue;
        }
        m_entries[window] = entry;
        anything = anything || entry.state != AlarmServerEntry::StateNothing;
    }
    m_ready = anything;
    return Ok;
}

} // namespace tavrin
