#include "CCloudXmlPrinter.h"

#include <cctype>
#include <cstdio>
#include <tinyxml2.h>

namespace nimbalink {

std::string CCloudXmlPrinter::print(const tinyxml2::XMLElement &root)
{
    std::string out;
    printElement(root, 0, out);
    out += '\n';
    return out;
}

bool CCloudXmlPrinter::isOnlyText(const tinyxml2::XMLElement &element)
{
    const tinyxml2::XMLNode *child = element.FirstChild();
    return child && child->ToText() && !child->NextSibling();
}

void CCloudXmlPrinter::printElement(const tinyxml2::XMLElement &element, int level, std::string &out)
{
    const std::string indent(size_t(level) * 4, ' ');
    out += indent;
    out += '<';
    out += element.Name();
    for (const tinyxml2::XMLAttribute *a = element.FirstAttribute(); a; a = a->Next()) {
        out += ' ';
        out += a->Name();
        out += "=\"";
        out += escape(a->Value());
        out += '"';
    }
    if (!element.FirstChild()) {
        out += " />";
        return;
    }
    out += '>';
    if (isOnlyText(element)) {
        out += escape(element.FirstChild()->Value());
    } else {
        for (const tinyxml2::XMLElement *c = element.FirstChildElement(); c; c = c->NextSiblingElement()) {
            out += '\n';
            printElement(*c, level + 1, out);
        }
        out += '\n';
        out += indent;
    }
    out += "</";
    out += element.Name();
    out += '>';
}

// Length of a "&#x<hex digits>;" reference starting at at, 0 when there is none.
size_t CCloudXmlPrinter::hexReferenceLength(const char *at)
{
    if (at[0] != '&' || at[1] != '#' || at[2] != 'x')
        return 0;
    size_t i = 3;
    while (std::isxdigit(static_cast<unsigned char>(at[i])))
        ++i;
    return (i > 3 && at[i] == ';') ? i + 1 : 0;
}

std::string CCloudXmlPrinter::escape(const char *text)
{
    std::string out;
    if (!text)
        return out;
    for (const char *p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '&') {
            const size_t reference = hexReferenceLength(p);
            if (reference > 0) {
                out.append(p, reference);
                p += reference - 1;
            } else {
                out += "&amp;";
            }
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"') {
            out += "&quot;";
        } else if (c == '\'') {
            out += "&apos;";
        } else if (c < 0x20 || c == 0x7F) {
            char reference[8];
            std::snprintf(reference, sizeof reference, "&#x%02X;", c);
            out += reference;
        } else {
            out += char(c);
        }
    }
    return out;
}

} // namespace nimbalink
