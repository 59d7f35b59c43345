#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

namespace onvif {

// Reads a SOAP 1.2 reply. Elements are found by local name, whatever prefix
// the device chose. A fault or a missing field becomes a clear error text.
class COnvifSoapReader
{
public:
    COnvifSoapReader();
    ~COnvifSoapReader();

    // False with *error for text that is not a SOAP envelope, or a fault.
    bool parse(const QByteArray &reply, QString *error);
    bool isFault() const { return m_fault; }
    // True when the fault's subcode says the credentials were refused.
    bool isAuthFault() const { return m_authFault; }

    // The first element at a slash-separated path of local names below Body.
    const tinyxml2::XMLElement *find(const QString &path) const;
    QList<const tinyxml2::XMLElement *> findAll(const QString &path) const;
    // The path's text, or false with *error naming the missing field.
    bool text(const QString &path, QString *out, QString *error) const;
    QString textOr(const QString &path, const QString &fallback = {}) const;

    static const tinyxml2::XMLElement *child(const tinyxml2::XMLElement *parent, const QString &localName);
    static QString localName(const tinyxml2::XMLElement *element);
    static QString elementText(const tinyxml2::XMLElement *element);

private:
    void readFault(const tinyxml2::XMLElement *fault, QString *error);

    std::unique_ptr<tinyxml2::XMLDocument> m_doc;
    const tinyxml2::XMLElement *m_body = nullptr;
    bool m_fault = false;
    bool m_authFault = false;
};

} // namespace onvif
