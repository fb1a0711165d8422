#pragma once
// One element of a loaded XML document.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

// A read-only handle to an element; an empty handle stands for a node that is not there.
class XmlNode {
public:
    // An empty handle.
    XmlNode() = default;
    // A handle to `node` (empty when `node` is empty or not an element).
    explicit XmlNode(pugi::xml_node node)
        : node_(node.type() == pugi::node_element ? node : pugi::xml_node()) {}

    // Whether the handle names an element.
    explicit operator bool() const { return static_cast<bool>(node_); }
    // The element's name; empty for an empty handle.
    std::string Name() const { return node_.name(); }
    // The value of the attribute `name`; nothing when the element or the attribute is missing.
    std::optional<std::string> Attribute(std::string_view name) const;
    // The first child element called `name`; empty when there is none.
    XmlNode Child(std::string_view name) const;
    // The child elements in document order.
    std::vector<XmlNode> Children() const;

private:
    pugi::xml_node node_;
};
