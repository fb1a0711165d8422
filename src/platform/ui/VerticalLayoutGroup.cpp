/*
 * Measures and places a column of children. The preferred sizes and Arrange use the same filtered
 * child list, so what is measured matches what is placed. Arrange sets widths, settles heights,
 * shares out spare height and then positions from the top down.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace {
// Keeps child order, which becomes the top-to-bottom order; inactive children and those that
// ignore layout take no space or spacing.
std::vector<RectTransform*> LaidOutChildren(RectTransform& parent) {
    std::vector<RectTransform*> out;
    for (Transform* child : parent.children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (rt && rt->gameObject().activeSelf() && !LayoutUtility::IgnoresLayout(*rt)) out.push_back(rt);
    }
    return out;
}
} // namespace

RectTransform& VerticalLayoutGroup::rect() const {
    return static_cast<RectTransform&>(transform());
}

float VerticalLayoutGroup::preferredHeight() {
    auto children = LaidOutChildren(rect());
    float height = padding_.z + padding_.w;
    for (size_t i = 0; i < children.size(); ++i) {
        height += controlHeight_ ? LayoutUtility::GetPreferredHeight(*children[i]) : children[i]->size().y;
        if (i > 0) height += spacing_;
    }
    return height;
}

float VerticalLayoutGroup::preferredWidth() {
    float width = 0;
    for (RectTransform* child : LaidOutChildren(rect()))
        width = std::max(width, controlWidth_ ? LayoutUtility::GetPreferredWidth(*child) : child->size().x);
    return width + padding_.x + padding_.y;
}

void VerticalLayoutGroup::Arrange() {
    RectTransform& self = rect();
    auto children = LaidOutChildren(self);
    if (children.empty()) return;
    glm::vec2 size = self.size();
    float innerWidth = size.x - padding_.x - padding_.y;

    // Widths go first, so that a preferred height that depends on width is measured at the final
    // one.
    if (controlWidth_)
        for (RectTransform* child : children) {
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, innerWidth);
        }
    std::vector<float> heights;
    // The early return for an empty list keeps the unsigned size() - 1 from wrapping round.
    float total = padding_.z + padding_.w + spacing_ * static_cast<float>(children.size() - 1);
    float flexible = 0;
    for (RectTransform* child : children) {
        heights.push_back(controlHeight_ ? LayoutUtility::GetPreferredHeight(*child) : child->size().y);
        total += heights.back();
        flexible += forceExpandHeight_ ? 1.0f : LayoutUtility::GetFlexibleHeight(*child);
    }
    float spare = size.y - total;
    if (controlHeight_ && spare > 0 && flexible > 0) {
        for (size_t i = 0; i < children.size(); ++i) {
            float share = forceExpandHeight_ ? 1.0f : LayoutUtility::GetFlexibleHeight(*children[i]);
            // With 150 spare and flexible heights 1 and 2, preferred heights 50 and 100 become 100
            // and 200.
            heights[i] += spare * share / flexible;
        }
        spare = 0;
    }
    // An overfull stack has negative spare, taken as 0: it starts at the top padding and runs past
    // the bottom.
    float y = padding_.z + std::max(0.0f, spare) * VerticalFraction(alignment_);
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        child.SetAnchors({0, 1}, {0, 1});
        if (controlHeight_) child.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, heights[i]);
        glm::vec2 childSize = child.size();
        float x = padding_.x + std::max(0.0f, innerWidth - childSize.x) * HorizontalFraction(alignment_);
        glm::vec2 pivot = child.pivot();
        // The position is that of the pivot, measured from the parent's top left corner with y up,
        // hence the minus. A 100 x 40 child with a centred pivot, at x = 10 and y = 20, gets (60,
        // -40).
        child.SetAnchoredPosition({x + pivot.x * childSize.x, -y - (1 - pivot.y) * childSize.y});
        y += heights[i] + spacing_;
    }
}
