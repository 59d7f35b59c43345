#include "CAnnexBPorts.h"

#include "Rendala.h"

#include <QDateTime>
#include <QFile>

namespace rendala {

CAnnexBPorts::CAnnexBPorts()
    : m_ports(RENDALA_MAX_PORTS)
{
}

CAnnexBPorts::~CAnnexBPorts()
{
    for (Port &port : m_ports)
        if (!port.convertedFile.isEmpty())
            QFile::remove(port.convertedFile);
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
    m_ports[size_t(port)].packer = std::make_unique<CAnnexBPacker>();
}

void CAnnexBPorts::closeStream(int port)
{
    if (!valid(port))
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    m_ports[size_t(port)].packer.reset();
}

bool CAnnexBPorts::pack(int port, const char *data, int length, QByteArray *framed)
{
    if (!valid(port))
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    CAnnexBPacker *packer = m_ports[size_t(port)].packer.get();
    if (!packer)
        return false;
    *framed = packer->pack(QByteArray(data, length), QDateTime::currentSecsSinceEpoch());
    return true;
}

bool CAnnexBPorts::openConvertedFile(int port, const QString &source, qint64 skip)
{
    if (!valid(port))
        return false;
    const QString target = CAnnexBPacker::convertToTemporary(source, skip);
    if (target.isEmpty() || !RENDALA_OpenFile(port, QFile::encodeName(target).constData())) {
        QFile::remove(target);
        return false;
    }
    removeConverted(port);
    std::lock_guard<std::mutex> guard(m_lock);
    m_ports[size_t(port)].convertedFile = target;
    return true;
}

void CAnnexBPorts::closeFile(int port)
{
    if (valid(port))
        removeConverted(port);
}

void CAnnexBPorts::removeConverted(int port)
{
    QString path;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        path = m_ports[size_t(port)].convertedFile;
        m_ports[size_t(port)].convertedFile.clear();
    }
    if (!path.isEmpty())
        QFile::remove(path);
}

} // namespace rendala
