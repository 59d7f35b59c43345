#pragma once

#include <QByteArray>
#include <QString>

namespace onvif {

// Text escaped for an XML element or attribute value.
QByteArray xmlEscape(const QString &text);

// A SOAP 1.2 envelope around one body element; header may be empty.
QByteArray soapEnvelope(const QByteArray &header, const QByteArray &body);

} // namespace onvif
