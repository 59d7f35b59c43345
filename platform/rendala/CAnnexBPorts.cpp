#include "CAnnexBPorts.h"

#include "Rendala.h"

#include <QDateTime>

namespace rendala {

CAnnexBPorts::CAnnexBPorts()
    : m_packers(RENDALA_MAX_PORTS)
{
}

bool CAnnexBPorts::valid(int port)
{
    return port >= 0 && port < RENDALA_MAX_PORTS;
}

void CAnnexBPorts::openStream(int port)
{
    if (!valid(port))
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    m_packers[size_t(port)] = std::make_unique<CAnnexBPacker>();
}

void CAnnexBPorts::closeStream(int port)
{
    if (!valid(port))
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    m_packers[size_t(port)].reset();
}

bool CAnnexBPorts::pack(int port, const char *data, int length, QByteArray *framed)
{
    if (!valid(port))
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    CAnnexBPacker *packer = m_packers[size_t(port)].get();
    if (!packer)
        return false;
    *framed = packer->pack(QByteArray(data, length), QDateTime::currentSecsSinceEpoch());
    return true;
}

} // namespace rendala
