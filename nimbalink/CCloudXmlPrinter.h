#pragma once

#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace nimbalink {

// Prints a request document the way the cloud server reads it: no declaration,
// four spaces per level, a leaf's text on its own line, one line feed after the
// root, and the escaping below.
class CCloudXmlPrinter
{
public:
    static std::string print(const tinyxml2::XMLElement &root);
    // "&" (unless it starts a "&#x..;" reference), "<", ">", quotes and the
    // control bytes become references; every other byte is copied unchanged.
    static std::string escape(const char *text);

private:
    static void printElement(const tinyxml2::XMLElement &element, int level, std::string &out);
    static bool isOnlyText(const tinyxml2::XMLElement &element);
    static size_t hexReferenceLength(const char *at);
};

} // namespace nimbalink
