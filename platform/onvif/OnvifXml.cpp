#include "OnvifXml.h"

#include "OnvifNamespaces.h"

namespace onvif {

QByteArray xmlEscape(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&apos;")).toUtf8();
}

QByteArray soapEnvelope(const QByteArray &header, const QByteArray &body)
{
    QByteArray out = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<s:Envelope xmlns:s=\"") + ns::Soap12
                     + "\" xmlns:tt=\"" + ns::Schema + "\">";
    if (!header.isEmpty())
        out += "<s:Header>" + header + "</s:Header>";
    return out + "<s:Body>" + body + "</s:Body></s:Envelope>";
}

} // namespace onvif
