#include "CBenchDevsim.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <csignal>

CBenchDevsim::~CBenchDevsim()
{
    stop();
}

QString CBenchDevsim::programPath()
{
    const QString bin = qEnvironmentVariable("TAVRIN_BIN_DIR");
    return (bin.isEmpty() ? QStringLiteral(TAVRIN_BIN_DIR) : bin) + QStringLiteral("/devsim");
}

bool CBenchDevsim::start(const QStringList &descriptions, QString *error)
{
    QStringList arguments{QStringLiteral("--any-port"), QStringLiteral("--print-ports")};
    for (const QString &description : descriptions)
        arguments << QStringLiteral("--device") << description;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(programPath(), arguments);
    // The ports line comes once every device listens (a while for a thousand).
    while (m_process.state() != QProcess::NotRunning && !m_process.canReadLine())
        m_process.waitForReadyRead(1000);
    const QJsonObject ports = QJsonDocument::fromJson(m_process.readLine()).object();
    for (const QJsonValue device : ports.value(QStringLiteral("devices")).toArray())
        m_ports.push_back(device.toObject().value(QStringLiteral("port")).toInt());
    if (m_ports.empty()) {
        *error = QStringLiteral("devsim did not start: ") + programPath();
        return false;
    }
    return true;
}

bool CBenchDevsim::startLooping(int channels, const QString &videoPath, QString *error)
{
    return start({QStringLiteral("id=bench,channels=%1,main-file=%2").arg(channels).arg(videoPath)}, error);
}

void CBenchDevsim::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(m_process.processId()), SIGTERM);
    if (!m_process.waitForFinished(10000))
        m_process.kill();
    m_process.waitForFinished(-1);
}
