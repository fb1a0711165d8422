#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/text/TextAnchor.h"

class RectTransform;

// Stacks the active children of an object from top to bottom (lists, menus). It can size the children to
// the group's width and to their preferred heights; children it does not size keep their own size.
class VerticalLayoutGroup : public Component {
public:
    // Inner margins: left, right, top, bottom.
    glm::vec4 padding() const { return padding_; }
    // Sets the inner margins (left, right, top, bottom).
    void SetPadding(glm::vec4 padding) { padding_ = padding; }
    // Gap between two children.
    float spacing() const { return spacing_; }
    // Sets the gap between children.
    void SetSpacing(float spacing) { spacing_ = spacing; }
    // Where the stack sits when it is smaller than the group.
    TextAnchor childAlignment() const { return alignment_; }
    // Sets where the stack sits.
    void SetChildAlignment(TextAnchor alignment) { alignment_ = alignment; }
    // Whether children get the group's inner width.
    bool childControlWidth() const { return controlWidth_; }
    // Makes children as wide as the group's inner width, or leaves their widths.
    void SetChildControlWidth(bool value) { controlWidth_ = value; }
    // Whether children get their preferred heights.
    bool childControlHeight() const { return controlHeight_; }
    // Gives children their preferred heights, or leaves their heights.
    void SetChildControlHeight(bool value) { controlHeight_ = value; }
    // Whether spare height is shared out among all children (when heights are controlled).
    bool childForceExpandHeight() const { return forceExpandHeight_; }
    // Shares spare height among all children, or only among flexible ones.
    void SetChildForceExpandHeight(bool value) { forceExpandHeight_ = value; }

    // Height of the stack with its padding.
    float preferredHeight();
    // Width of the widest child with the padding.
    float preferredWidth();
    // Engine use: places the children (called by the interface layout every frame).
    void Arrange();

private:
    RectTransform& rect() const;
    glm::vec4 padding_{0.0f};
    float spacing_ = 0;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool controlWidth_ = true;
    bool controlHeight_ = true;
    bool forceExpandHeight_ = false;
};
