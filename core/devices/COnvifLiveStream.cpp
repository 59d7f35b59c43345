#include "COnvifLiveStream.h"

#include "PrivateFrameHead.h"

#include <QDateTime>

namespace tavrin {

namespace {

constexpr int DataKindStream = 0; // frames led by the private frame head, as the maker SDK delivers them

using Ending = COnvifLiveStream::Ending;

Ending endingOfUriRead(onvif::COnvifClient::Failure failure)
{
    switch (failure) {
    case onvif::COnvifClient::Unreachable: return Ending::Unreachable;
    case onvif::COnvifClient::NotAuthorized: return Ending::WrongPassword;
    default: return Ending::NotPlayable;
    }
}

Ending endingOfOpen(onvif::COnvifStream::OpenFailure failure)
{
    switch (failure) {
    case onvif::COnvifStream::CredentialsRefused: return Ending::WrongPassword;
    case onvif::COnvifStream::ServerUnreachable: return Ending::Unreachable;
    case onvif::COnvifStream::ConnectionRefused: return Ending::ConnectionRefused;
    default: return Ending::NotPlayable;
    }
}

} // namespace

COnvifLiveStream::COnvifLiveStream(long handle, long login, SocketDataCallback onData, void *user)
    : m_handle(handle), m_login(login), m_onData(onData), m_user(user)
{
}

COnvifLiveStream::~COnvifLiveStream()
{
    stop();
}

void COnvifLiveStream::start(UriReader readUri, EndHandler onEnd, int timeoutMs)
{
    m_onEnd = std::move(onEnd);
    m_opener = std::thread([this, readUri = std::move(readUri), timeoutMs] { open(readUri, timeoutMs); });
}

void COnvifLiveStream::requestStop()
{
    m_stopping = true;
    m_source.requestStop();
}

void COnvifLiveStream::stop()
{
    requestStop();
    if (m_opener.joinable())
        m_opener.join();
    m_source.close();
}

void COnvifLiveStream::open(const UriReader &readUri, int timeoutMs)
{
    QString uri;
    QString error;
    const onvif::COnvifClient::Failure uriFailure = readUri(&uri, &error);
    if (uriFailure != onvif::COnvifClient::NoFailure) {
        if (!m_stopping)
            m_onEnd(endingOfUriRead(uriFailure), QStringLiteral("cannot ask for the stream: %1").arg(error));
    } else if (!m_stopping && !m_source.open(uri, timeoutMs, &error)) {
        if (!m_stopping)
            m_onEnd(endingOfOpen(m_source.openFailure()), error);
    } else if (!m_stopping) {
        m_source.start([this](const onvif::COnvifStream::AccessUnit &unit) { deliver(unit); },
                       [this](const QString &reason) { m_onEnd(Ending::Broke, reason); });
    }
    m_openDone = true;
}

void COnvifLiveStream::deliver(const onvif::COnvifStream::AccessUnit &unit)
{
    PrivateFrameHead::Head head;
    head.kind = unit.key ? PrivateFrameHead::KeyFrame : PrivateFrameHead::VideoFrame;
    head.dataLength = uint32_t(unit.size);
    if (unit.key) {
        const QDateTime now = QDateTime::currentDateTime();
        head.encoding = m_source.codec() == onvif::COnvifStream::H265 ? PrivateFrameHead::EncodingH265
                                                                       : PrivateFrameHead::EncodingH264;
        head.frameRate = m_source.frameRate();
        head.width = m_source.width() / 8 * 8;
        head.height = m_source.height() / 8 * 8;
        head.year = now.date().year(), head.month = now.date().month(), head.day = now.date().day();
        head.hour = now.time().hour(), head.minute = now.time().minute(), head.second = now.time().second();
    }
    m_framed = PrivateFrameHead::make(head);
    m_framed.append(reinterpret_cast<const char *>(unit.data), unit.size);
    if (m_onData)
        m_onData(m_handle, DataKindStream, reinterpret_cast<const unsigned char *>(m_framed.constData()),
                 int(m_framed.size()), m_user);
}

} // namespace tavrin
