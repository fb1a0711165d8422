#pragma once
// A parsed XML document with lookups by element path.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/storage/XmlNode.h"

// Holds one parsed document. Paths are walked child element by child element, so a name taken from
// data can only ever select an element of that name; nothing is evaluated as a query.
class XmlDocument {
public:
    // An empty document (every lookup finds nothing).
    XmlDocument();
    // Parses `text`; throws std::runtime_error naming `source` and the place of the first fault.
    static XmlDocument Parse(std::string_view text, const std::string& source);
    // Reads and parses the file at `path`; throws std::runtime_error when it cannot.
    static XmlDocument Load(const std::filesystem::path& path);

    // The element at `path`, e.g. "/language/en/START": names separated by "/", from the root element;
    // empty when any step is missing.
    XmlNode SelectSingleNode(std::string_view path) const;
    // The root element; empty for an empty document.
    XmlNode Root() const;

private:
    std::shared_ptr<pugi::xml_document> document_;
};
