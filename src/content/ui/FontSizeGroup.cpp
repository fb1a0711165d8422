/*
 * Finds the smallest size at which the labels of a group fit and gives it to all of them.
 * LateUpdate compares the texts and the screen's scale with those of the last Fit and repeats it
 * only on a change.
 */
#include "content/ui/FontSizeGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Text.h"

void FontSizeGroup::Add(Text& label) {
    // The design sizes are copied now, because Fit overwrites the label's own.
    members_.push_back(
        {&label, std::max(label.resizeTextMaxSize(), label.fontSize()), label.resizeTextMinSize()});
}

int FontSizeGroup::designSize() const {
    int largest = 0;
    for (const Member& member : members_)
        largest = std::max(largest, member.largest);
    return largest;
}

void FontSizeGroup::Start() {
    Fit();
}

void FontSizeGroup::LateUpdate() {
    // Compared in place: this runs every frame for every row of buttons.
    bool same = lastTexts_.size() == members_.size();
    float scale = 0;
    for (size_t i = 0; i < members_.size() && same; ++i) {
        const Member& member = members_[i];
        static const std::string kNone;
        same = (member.label ? member.label->text() : kNone) == lastTexts_[i];
        if (member.label && scale == 0) scale = 1 / member.label->unitsPerPixel();
    }
    if (same && scale == lastScale_) return;
    Fit();
}

void FontSizeGroup::Fit() {
    lastTexts_.clear();
    lastScale_ = 0;
    // Each label at the size it would take alone...
    float smallest = 0;
    for (const Member& member : members_) {
        lastTexts_.push_back(member.label ? member.label->text() : std::string());
        if (!member.label) continue;
        if (lastScale_ == 0) lastScale_ = 1 / member.label->unitsPerPixel();
        // Back to the design sizes first; measuring from the last shared size would let the group
        // shrink but never grow again.
        member.label->SetResizeTextMinSize(member.smallest);
        member.label->SetResizeTextMaxSize(member.largest);
        member.label->SetFontSize(member.largest);
        // An empty label needs no room, so it has no say in the shared size.
        if (member.label->text().empty()) continue;
        const float shown = member.label->shownFontSize();
        smallest = smallest == 0 ? shown : std::min(smallest, shown);
    }
    if (smallest <= 0) return;
    // ...then all of them at the smallest of those.
    shared_ = std::max(1, static_cast<int>(std::floor(smallest + 0.01f)));
    for (const Member& member : members_) {
        if (!member.label) continue;
        // The least size is lowered too, so it never exceeds the new largest.
        member.label->SetResizeTextMinSize(std::min(member.smallest, shared_));
        member.label->SetResizeTextMaxSize(std::min(member.largest, shared_));
        member.label->SetFontSize(std::min(member.largest, shared_));
    }
}
