#include "CAlarmUpload.h"

#include "AppPaths.h"
#include "CDataCenter.h"
#include "CErrorLog.h"
#include "CIniFile.h"
#include "CMessageBox.h"
#include "CPlayWindowManager.h"
#include "CTcpSocket.h"
#include "TextField.h"

#include <QApplication>
#include <json/json.h>

namespace tavrin {

QString CAlarmUpload::messageText(const QByteArray &cloudSerial, int channel, int alarm)
{
    // JsonCpp quotes and escapes the serial (to plain ASCII); the keys keep
    // the order the upload server reads them in.
    const std::string uid = Json::valueToQuotedString(cloudSerial.constData());
    return QStringLiteral("{\"uid\":%1,\"chNo\":%2,\"type\":%3,\"alarm\":%4}")
        .arg(QString::fromLatin1(uid.c_str()))
        .arg(channel + 1)
        .arg(1)
        .arg(alarm);
}

int CAlarmUpload::start(int windowNo, int alarm)
{
    CPlayWindow *window = windowNo >= 0 && windowNo < CPlayWindowManager::LiveWindowCount
                              ? CPlayWindowManager::Instance()->getWindow(windowNo)
                              : nullptr;
    Tavrin_DeviceInfo device;
    if (!window || !CDataCenter::Instance()->copyDevice(window->getDeviceId(), &device)) {
        CErrorLog::Instance()->write(QStringLiteral("alarm upload: window %1 shows no known device").arg(windowNo));
        return 0;
    }
    const CIniFile ini(AppPaths::globalConfigPath());
    const QString host = ini.value(QStringLiteral("Upload/IP"));
    const QString port = ini.value(QStringLiteral("Upload/Port"));
    if (host.isEmpty() || port.isEmpty()) {
        CMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Prompt"),
                             QStringLiteral("Please set ip or port !"), QStringLiteral("Yes"), QStringLiteral("No"));
        return 0;
    }
    const QString text = messageText(TextField::readBytes(device.CloudID, sizeof device.CloudID),
                                     window->getChannel(), alarm);
    auto *socket = new CTcpSocket(host, port, text);
    socket->setTimeoutMs(ini.intValue(QStringLiteral("Upload/TimeoutMs"), CTcpSocket::DefaultTimeoutMs));
    QObject::connect(socket, &CTcpSocket::finished, socket, &QObject::deleteLater);
    socket->connectToServer();
    return 1;
}

} // namespace tavrin
