#pragma once

#include <QByteArray>
#include <utility>

namespace tavrin {

// What every per-device channel object (talk, configuration) begins with:
// the owner's device key, the login the channel runs on, the device channel
// and the stream it serves.
class CDeviceChannel
{
public:
    CDeviceChannel(QByteArray deviceKey, int loginHandle, int channel, int stream)
        : m_deviceKey(std::move(deviceKey)), m_loginHandle(loginHandle), m_channel(channel), m_stream(stream)
    {
    }

    const QByteArray &deviceKey() const { return m_deviceKey; }
    int loginHandle() const { return m_loginHandle; }
    int channel() const { return m_channel; }
    int stream() const { return m_stream; }

protected:
    void setLoginHandle(int loginHandle) { m_loginHandle = loginHandle; }

private:
    QByteArray m_deviceKey;
    int m_loginHandle;
    int m_channel;
    int m_stream;
};

} // namespace tavrin
