/*
 * Turns XML text into a pugixml tree and finds elements in it by plain name. Load reads a whole
 * file and hands its text to Parse; SelectSingleNode starts at Root and goes down one Child at a
 * time, so a missing step ends in an empty handle.
 */
#include "platform/storage/XmlDocument.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

XmlDocument::XmlDocument() : document_(std::make_shared<pugi::xml_document>()) {}

XmlDocument XmlDocument::Parse(std::string_view text, const std::string& source) {
    XmlDocument document;
    pugi::xml_parse_result result = document.document_->load_buffer(text.data(), text.size());
    if (!result) {
        throw std::runtime_error("cannot parse " + source + ": " + result.description() + " at byte " +
                                 std::to_string(result.offset));
    }
    return document;
}

XmlDocument XmlDocument::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot open " + path.string());
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path.string());
}

XmlNode XmlDocument::SelectSingleNode(std::string_view path) const {
    if (path.empty() || path.front() != '/') {
        return XmlNode();
    }
    path.remove_prefix(1);
    std::size_t slash = path.find('/');
    XmlNode node = Root();
    if (node.Name() != path.substr(0, slash)) {
        return XmlNode();
    }
    // For "/language/en/START" the root was compared with "language"; each turn cuts the matched
    // name and its "/", and the last name leaves slash at npos.
    while (node && slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        node = node.Child(path.substr(0, slash));
    }
    return node;
}

// The handle points into the tree without keeping it alive, so some copy of the document must
// outlive it.
XmlNode XmlDocument::Root() const {
    return XmlNode(document_->document_element());
}
