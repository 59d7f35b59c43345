#pragma once

#include <QByteArray>
#include <QString>

namespace tavrin {

// The alarm upload of a live window: one JSON text
//   {"uid":"<cloud serial>","chNo":<channel + 1>,"type":1,"alarm":<value>}
// sent by a CTcpSocket to the server of "Upload/IP" and "Upload/Port" in the
// application's config.ini ("Upload/TimeoutMs" bounds each exchange, 10000
// by default). The upload runs on the caller's thread and its event loop.
class CAlarmUpload
{
public:
    // 1 when an upload was started; 0 when the upload server is not set
    // (the operator is told) or the window shows no device.
    static int start(int windowNo, int alarm);

    static QString messageText(const QByteArray &cloudSerial, int channel, int alarm);
};

} // namespace tavrin
