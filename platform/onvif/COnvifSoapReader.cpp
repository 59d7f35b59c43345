#include "COnvifSoapReader.h"

#include <tinyxml2.h>

namespace onvif {

COnvifSoapReader::COnvifSoapReader() : m_doc(std::make_unique<tinyxml2::XMLDocument>()) {}
COnvifSoapReader::~COnvifSoapReader() = default;

QString COnvifSoapReader::localName(const tinyxml2::XMLElement *element)
{
    const QString name = QString::fromUtf8(element->Name());
    return name.mid(name.indexOf(QLatin1Char(':')) + 1);
}

QString COnvifSoapReader::elementText(const tinyxml2::XMLElement *element)
{
    const char *text = element ? element->GetText() : nullptr;
    return text ? QString::fromUtf8(text).trimmed() : QString();
}

const tinyxml2::XMLElement *COnvifSoapReader::child(const tinyxml2::XMLElement *parent, const QString &name)
{
    for (auto *e = parent ? parent->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
        if (localName(e) == name)
            return e;
    }
    return nullptr;
}

bool COnvifSoapReader::parse(const QByteArray &reply, QString *error)
{
    m_body = nullptr;
    m_fault = m_authFault = false;
    if (m_doc->Parse(reply.constData(), size_t(reply.size())) != tinyxml2::XML_SUCCESS) {
        *error = QStringLiteral("reply is not XML: %1").arg(QString::fromUtf8(m_doc->ErrorStr()));
        return false;
    }
    const tinyxml2::XMLElement *root = m_doc->RootElement();
    if (!root || localName(root) != QLatin1String("Envelope") || !(m_body = child(root, QStringLiteral("Body")))) {
        *error = QStringLiteral("reply is not a SOAP envelope");
        return false;
    }
    if (const auto *fault = child(m_body, QStringLiteral("Fault"))) {
        readFault(fault, error);
        return false;
    }
    return true;
}

void COnvifSoapReader::readFault(const tinyxml2::XMLElement *fault, QString *error)
{
    m_fault = true;
    QString subcodes;
    for (auto *code = child(fault, QStringLiteral("Code")); code; code = child(code, QStringLiteral("Subcode")))
        subcodes += elementText(child(code, QStringLiteral("Value"))) + QLatin1Char(' ');
    m_authFault = subcodes.contains(QLatin1String("NotAuthorized")) || subcodes.contains(QLatin1String("FailedAuthentication"));
    const QString reason = elementText(child(child(fault, QStringLiteral("Reason")), QStringLiteral("Text")));
    *error = QStringLiteral("device fault %1: %2").arg(subcodes.trimmed(), reason);
}

QList<const tinyxml2::XMLElement *> COnvifSoapReader::findAll(const QString &path) const
{
    QList<const tinyxml2::XMLElement *> level{m_body};
    for (const QString &step : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QList<const tinyxml2::XMLElement *> next;
        for (const auto *parent : level) {
            for (auto *e = parent ? parent->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
                if (localName(e) == step)
                    next.append(e);
            }
        }
        level = next;
    }
    return m_body ? level : QList<const tinyxml2::XMLElement *>{};
}

const tinyxml2::XMLElement *COnvifSoapReader::find(const QString &path) const
{
    const auto all = findAll(path);
    return all.isEmpty() ? nullptr : all.first();
}

bool COnvifSoapReader::text(const QString &path, QString *out, QString *error) const
{
    const auto *e = find(path);
    if (!e) {
        *error = QStringLiteral("reply lacks %1").arg(path);
        return false;
    }
    *out = elementText(e);
    return true;
}

QString COnvifSoapReader::textOr(const QString &path, const QString &fallback) const
{
    const auto *e = find(path);
    return e ? elementText(e) : fallback;
}

} // namespace onvif
