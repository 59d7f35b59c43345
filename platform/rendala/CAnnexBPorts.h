#pragma once

#include "CAnnexBPacker.h"

#include <QByteArray>
#include <memory>
#include <mutex>
#include <vector>

namespace rendala {

// What a player built on this decode core keeps per port for Annex-B
// video: the packer of an open stream.
class CAnnexBPorts
{
public:
    CAnnexBPorts();

    void openStream(int port);
    void closeStream(int port);
    // The block as private-head frames, stamped with the current time;
    // false when no stream is open on the port.
    bool pack(int port, const char *data, int length, QByteArray *framed);

private:
    static bool valid(int port);

    std::mutex m_lock;
    std::vector<std::unique_ptr<CAnnexBPacker>> m_packers;
};

} // namespace rendala
