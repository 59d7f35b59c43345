#pragma once

#include "CAnnexBPacker.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <mutex>
#include <vector>

namespace rendala {

// What a player built on this decode core keeps per port for Annex-B
// video: the packer of an open stream and the converted copy of an open
// file (removed when the file closes).
class CAnnexBPorts
{
public:
    CAnnexBPorts();
    ~CAnnexBPorts();

    void openStream(int port);
    void closeStream(int port);
    // The block as private-head frames, stamped with the current time;
    // false when no stream is open on the port.
    bool pack(int port, const char *data, int length, QByteArray *framed);
    // Converts source (from its byte skip) and opens the copy on the port.
    bool openConvertedFile(int port, const QString &source, qint64 skip);
    void closeFile(int port);

private:
    struct Port
    {
        std::unique_ptr<CAnnexBPacker> packer;
        QString convertedFile;
    };
    static bool valid(int port);
    void removeConverted(int port);

    std::mutex m_lock;
    std::vector<Port> m_ports;
};

} // namespace rendala
