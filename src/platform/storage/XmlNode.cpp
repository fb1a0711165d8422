/*
 * Finds attributes and child elements of one pugixml node by scanning them in document order.
 * Text, comments and other non-element children are passed over, and an empty handle has nothing
 * to scan, so lookups can be chained without checking each step.
 */
#include "platform/storage/XmlNode.h"

std::optional<std::string> XmlNode::Attribute(std::string_view name) const {
    for (pugi::xml_attribute attribute : node_.attributes()) {
        if (name == attribute.name()) {
            return std::string(attribute.value());
        }
    }
    return std::nullopt;
}

XmlNode XmlNode::Child(std::string_view name) const {
    for (pugi::xml_node child : node_.children()) {
        if (child.type() == pugi::node_element && name == child.name()) {
            return XmlNode(child);
        }
    }
    return XmlNode();
}

std::vector<XmlNode> XmlNode::Children() const {
    std::vector<XmlNode> children;
    for (pugi::xml_node child : node_.children()) {
        if (child.type() == pugi::node_element) {
            children.emplace_back(child);
        }
    }
    return children;
}
