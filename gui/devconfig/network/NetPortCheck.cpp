#include "NetPortCheck.h"

#include "NetConfigRecord.h"
#include "RecordField.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QList>

namespace NetPortCheck {

namespace {

// Ports the device uses for its own services.
constexpr int kReservedPorts[] = {34568, 34569, 34570};

struct Port
{
    const char *name;
    int value;
};

} // namespace

QString conflict(const char *record, int length, const char *context)
{
    using namespace NetConfigRecord;
    const auto tr = [context](const char *text) { return QCoreApplication::translate(context, text); };
    QList<Port> ports = {{QT_TRANSLATE_NOOP("CNetTCPIPConfig", "TCP Port"), RecordField::int32At(record, length, kTcpPort)},
                         {QT_TRANSLATE_NOOP("CNetTCPIPConfig", "Http Port"), RecordField::int32At(record, length, kHttpPort)},
                         {QT_TRANSLATE_NOOP("CNetTCPIPConfig", "RTSP Port"), RecordField::int32At(record, length, kRtspPort)}};
    if (RecordField::flagAt(record, length, kHasOnvifPort))
        ports.append({QT_TRANSLATE_NOOP("CNetTCPIPConfig", "Onvif Port"), RecordField::int32At(record, length, kOnvifPort)});
    for (const Port &port : ports)
        for (int reserved : kReservedPorts)
            if (port.value == reserved)
                return tr("Port Conflict");
    for (int first = 0; first < ports.size(); ++first)
        for (int second = first + 1; second < ports.size(); ++second)
            if (ports[first].value == ports[second].value)
                return tr(ports[first].name) + tr(" and ") + tr(ports[second].name) + tr(" Conflict");
    return QString();
}

void clampField(QLineEdit *field, const QString &text)
{
    const qint64 value = text.toLongLong();
    if (value < 1)
        field->setText(QStringLiteral("1"));
    else if (value > kMaxPort)
        field->setText(QString::number(kMaxPort));
}

} // namespace NetPortCheck
