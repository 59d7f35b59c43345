#pragma once

#include "COnvifClient.h"
#include "COnvifStream.h"
#include "ISocketInterFace.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

namespace tavrin {

// One live stream of an ONVIF camera. The stream URI is asked and the RTSP
// stream opened on a thread of the stream's own, so that a slow or
// unreachable camera (GetStreamUri and the open may take seconds each) holds
// up no other window's open on the live module thread. Access units reach
// onData led by the maker's private frame head.
class COnvifLiveStream
{
public:
    // How the stream ended: a stream that broke while it ran and a camera
    // that cannot be reached are losses of the camera; the other kinds are
    // this stream's failed open, and the camera stays logged in.
    enum class Ending { Broke, Unreachable, WrongPassword, ConnectionRefused, NotPlayable };
    // Reads the URI to open (it holds the password: never logged); on failure
    // the client's failure, with *error.
    using UriReader = std::function<onvif::COnvifClient::Failure(QString *uri, QString *error)>;
    // The stream could not be opened, or broke; called once, on the stream's threads.
    using EndHandler = std::function<void(Ending ending, const QString &reason)>;

    COnvifLiveStream(long handle, long login, SocketDataCallback onData, void *user);
    ~COnvifLiveStream();
    COnvifLiveStream(const COnvifLiveStream &) = delete;
    COnvifLiveStream &operator=(const COnvifLiveStream &) = delete;

    void start(UriReader readUri, EndHandler onEnd, int timeoutMs);
    // Asks an open or a read in progress to end; returns at once.
    void requestStop();
    // Whether the opening thread is done, so that stop() will not wait on the camera.
    bool opened() const { return m_openDone.load(); }
    // Ends the stream; no data arrives after it returns.
    void stop();

    long handle() const { return m_handle; }
    long login() const { return m_login; }

private:
    void open(const UriReader &readUri, int timeoutMs);
    void deliver(const onvif::COnvifStream::AccessUnit &unit);

    const long m_handle;
    const long m_login;
    const SocketDataCallback m_onData;
    void *const m_user;
    EndHandler m_onEnd;
    onvif::COnvifStream m_source;
    QByteArray m_framed;
    std::thread m_opener;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_openDone{false};
};

} // namespace tavrin
